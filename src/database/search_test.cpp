#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "database/file.h"
#include "database/testing/record_file.h"

namespace {

using testdata::charsetConfig;
using testdata::Record;

// Sorted under the default charset; "beta" fills the middle three records,
// where a binary search over six records lands first.
const std::vector<Record> kWords = {
    {"alpha", "a1"}, {"beta", "b1"},  {"beta", "b2"},
    {"beta", "b3"},  {"gamma", "g1"}, {"zeta", "z1"},
};

class Search : public ::testing::Test {
protected:
    // Opens a new database on the records, chained behind the last one opened.
    file& add(const std::vector<Record>& records, CConfig config = {}, bool translate = false) {
        auto* db = new file;
        testdata::openRecords(*db, dir.file("db" + std::to_string(count++) + ".wb"), records,
                              config, translate);
        if (last == nullptr) {
            master.reset(db);
        } else {
            last->setSlave(db);
        }
        last = db;
        return *db;
    }

    // Looks word up in the master; returns what was printed if it was refused.
    std::string refusal(const std::string& word, std::string& result) {
        ::testing::internal::CaptureStdout();
        EXPECT_THROW(master->search(word, result), int);
        return ::testing::internal::GetCapturedStdout();
    }

    testdata::TempDir dir;
    std::unique_ptr<file> master;
    file* last = nullptr;
    int count = 0;
};

TEST_F(Search, FindsEveryEqualRecordInFileOrder) {
    add(kWords);
    const std::pair<std::string, std::string> cases[] = {
        {"alpha", "a1"},       {"zeta", "z1"}, {"beta", "b1, b2, b3"}, {"gamma", "g1"},
        {"delta", ""},         {"bet", ""},    {"betas", ""},          {"", ""},
        {"aardvark", ""},      {"zulu", ""},
    };
    for (const auto& [word, translations] : cases) {
        std::string result = "before";
        const int32_t found = master->search(word, result);
        EXPECT_EQ(found, translations.empty() ? 0 : 1) << word;
        EXPECT_EQ(result, translations) << word;
    }
}

TEST_F(Search, DoSearchLeavesTheResultAloneOnAMiss) {
    add(kWords);
    std::string result = "before";
    EXPECT_EQ(master->do_search("delta", result), 0);
    EXPECT_EQ(result, "before");
    EXPECT_EQ(master->do_search("gamma", result), 1);
    EXPECT_EQ(result, "g1");
}

TEST_F(Search, WalksTheChainMasterFirst) {
    add(kWords);
    add({{"beta", "s1"}, {"omega", "o1"}});
    add({{"beta", "t1"}, {"beta", "t2"}});
    const std::pair<std::string, std::string> cases[] = {
        {"beta", "b1, b2, b3, s1, t1, t2"},
        {"omega", "o1"},
        {"alpha", "a1"},
        {"delta", ""},
    };
    for (const auto& [word, translations] : cases) {
        std::string result;
        EXPECT_EQ(master->search(word, result), translations.empty() ? 0 : 1) << word;
        EXPECT_EQ(result, translations) << word;
    }
}

TEST_F(Search, EmptyDatabaseFindsNothingButItsSlaveStillAnswers) {
    add({});
    std::string result = "before";
    EXPECT_EQ(master->search("beta", result), 0);
    EXPECT_EQ(result, "");
    add(kWords);
    EXPECT_EQ(master->search("beta", result), 1);
    EXPECT_EQ(result, "b1, b2, b3");
}

TEST_F(Search, EqualityFollowsTheCollation) {
    // Case folds and full stops are skipped; a word without significant
    // characters is what the empty word finds.
    add({{"..", "BB"}, {"aB", "ab"}, {"b.a", "ba"}}, charsetConfig("AaBb.", "", "aabb?"));
    const std::pair<std::string, std::string> cases[] = {
        {"", "BB"}, {"Ab", "ab"}, {"a.b.", "ab"}, {"BA", "ba"}, {"a", ""},
    };
    for (const auto& [word, translations] : cases) {
        std::string result;
        master->search(word, result);
        EXPECT_EQ(result, translations) << word;
    }
}

TEST_F(Search, TranslatesBetweenDisplayAndFileBytes) {
    add({{"ab", "ba"}, {"b", "a, b"}}, charsetConfig("ab", "xy", "ab"), true);
    std::string result;
    EXPECT_EQ(master->search("xy", result), 1);
    EXPECT_EQ(result, "yx");
    EXPECT_EQ(master->search("y", result), 1);
    EXPECT_EQ(result, "x, y");
}

TEST_F(Search, RefusesAWordWithACharacterOutsideTheCharset) {
    std::string result = "before";
    add(kWords);
    EXPECT_EQ(refusal("be#ta", result), "Invalid character # in input string be#ta.\n");
    EXPECT_EQ(result, "before");

    master.reset();
    last = nullptr;
    add(kWords, charsetConfig("ab", "xy", "ab"), true);
    EXPECT_EQ(refusal("a", result), "Invalid character a in input string a.\n")
        << "a file byte is not a display byte";
}

// Comma, blank, apostrophe and hyphen are valid in every record whether or
// not "input" lists them, so a word holding them can be typed and found,
// translated or not.
TEST_F(Search, FindsWordsWithSeparatorsTheCharsetDoesNotList) {
    const std::vector<Record> records = {{"a b", "a"}, {"ab-a", "b"}, {"b'a", "aa"}, {"b,b", "bb"}};
    for (const bool translate : {false, true}) {
        master.reset();
        last = nullptr;
        add(records, charsetConfig("ab", translate ? "xy" : "", "ab"), translate);
        // Display forms when translating: a shows as x, b as y.
        const auto shown = [translate](std::string text) {
            if (translate)
                for (char& c : text) c = c == 'a' ? 'x' : c == 'b' ? 'y' : c;
            return text;
        };
        for (const Record& record : records) {
            std::string result;
            EXPECT_EQ(master->search(shown(record.source), result), 1) << record.source << " " << translate;
            EXPECT_EQ(result, shown(record.target)) << record.source;
        }
    }
}

TEST_F(Search, InvalidRecordAbandonsTheWholeLookUp) {
    add(kWords);
    add({{"beta", "s1"}, {"bet#", "bad"}});
    std::string result = "before";
    const std::string printed = refusal("beta", result);
    EXPECT_EQ(printed.rfind("Invalid character '#' (35) in source[3] for database ", 0), 0u)
        << printed;
    EXPECT_EQ(result, "before") << "the master's translations are not delivered";
}

TEST_F(Search, FindsEveryWordOfALargeFileAgainAndAgain) {
    // Enough records that the search goes below the words it keeps, with
    // runs of one to three records and one long run, looked up while the kept
    // words fill and once they are all there.
    std::vector<Record> records;
    std::map<std::string, std::string> expected;
    for (int group = 0; group < 9000; ++group) {
        char word[8];
        std::snprintf(word, sizeof word, "w%05d", group);
        const int size = group == 4321 ? 70 : 1 + group % 3;
        for (int k = 0; k < size; ++k) {
            const std::string target = "t" + std::to_string(records.size());
            records.push_back({word, target});
            expected[word] += (k == 0 ? "" : ", ") + target;
        }
    }
    add(records);
    for (int round = 0; round < 2; ++round) {
        for (const auto& [word, translations] : expected) {
            std::string result;
            ASSERT_EQ(master->search(word, result), 1) << word;
            ASSERT_EQ(result, translations) << word;
            ASSERT_EQ(master->search(word + "0", result), 0) << word;
        }
    }
}

TEST_F(Search, TellsTheRecordsItIsAboutToReadBeforeItReadsThem) {
    // Runs of one to three records, enough of them that the search reads a
    // stretch of the file at the end: the stretch told holds the run found,
    // and the record told matched is one of the run.
    std::vector<Record> records;
    for (int group = 0; group < 3000; ++group) {
        char word[8];
        std::snprintf(word, sizeof word, "w%05d", group);
        for (int k = 0; k <= group % 3; ++k) records.push_back({word, "t"});
    }
    file& db = add(records);
    for (int group = 0; group < 3000; group += 7) {
        char word[8];
        std::snprintf(word, sizeof word, "w%05d", group);
        std::vector<std::pair<int32_t, int32_t>> told;
        std::vector<int32_t> matched;
        FoundRun run;
        run.nearing = [&](int32_t first, int32_t last) { told.emplace_back(first, last); };
        run.matched = [&](int32_t record) { matched.push_back(record); };
        ASSERT_TRUE(db.findRun(word, run)) << word;
        ASSERT_EQ(matched.size(), 1u) << word;
        EXPECT_GE(matched[0], run.first) << word;
        EXPECT_LT(matched[0], run.first + run.count) << word;
        ASSERT_FALSE(told.empty()) << word;
        const auto [first, last] = told.back();
        EXPECT_LE(first, run.first) << word;
        EXPECT_GE(last, run.first + static_cast<int32_t>(run.targets.size()) - 1) << word;
        EXPECT_LT(last, db.length()) << word;
        EXPECT_EQ(run.count, group % 3 + 1) << word;
        EXPECT_EQ(run.targets.size(), static_cast<size_t>(run.count)) << word;
    }
}

TEST_F(Search, FindsTheSameRunWithoutKeepingItsTargets) {
    std::vector<Record> records;
    for (int group = 0; group < 500; ++group) {
        char word[8];
        std::snprintf(word, sizeof word, "w%05d", group);
        for (int k = 0; k <= group % 4; ++k) records.push_back({word, "t" + std::to_string(k)});
    }
    file& db = add(records);
    for (int group = 0; group < 500; group += 3) {
        char word[8];
        std::snprintf(word, sizeof word, "w%05d", group);
        FoundRun kept, counted;
        counted.keepTargets = false;
        ASSERT_TRUE(db.findRun(word, kept)) << word;
        ASSERT_TRUE(db.findRun(word, counted)) << word;
        EXPECT_EQ(counted.first, kept.first) << word;
        EXPECT_EQ(counted.count, group % 4 + 1) << word;
        EXPECT_TRUE(counted.targets.empty()) << word;
    }
}

TEST_F(Search, ReportsOnlyTheRecordsTheSearchComesTo) {
    // Records near the ones looked at are read together with them, but a bad
    // one among them is reported only when the search reaches it.
    add({{"alpha", "a1"}, {"beta", "b1"}, {"gamma", "g1"}, {"zeta", "z1"}, {"zz#", "bad"}});
    std::string result;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(master->search("alpha", result), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(result, "a1");
    EXPECT_EQ(refusal("zz", result).rfind("Invalid character '#' (35) in source[2]", 0), 0u);
}

TEST_F(Search, FollowsTheFileAsLearningGrowsIt) {
    file& db = add({{"ant", "fourmi"}, {"dog", "chien"}});
    std::string result;
    ASSERT_EQ(db.search("dog", result), 1);
    db.addDef("cat", "chat");
    db.addDef("bee", "abeille");
    const std::pair<std::string, std::string> cases[] = {
        {"ant", "fourmi"}, {"bee", "abeille"}, {"cat", "chat"}, {"dog", "chien"}};
    for (const auto& [word, translation] : cases) {
        EXPECT_EQ(db.search(word, result), 1) << word;
        EXPECT_EQ(result, translation) << word;
    }
}

}  // namespace
