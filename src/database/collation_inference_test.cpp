/*
 * Tests the collation probe on small hand-built word lists and on random words sorted by a hidden
 * dictionary charset. Each case fills a CharsetSurvey with records in file order and runs
 * plainCollation or inferCollation with options spelled like command-line flags. It then checks
 * the groups, constraints, conflicts, and skipped and recommended bytes. The round-trip suite
 * closes the loop: words sorted under one charset are surveyed, and probedCharset builds a charset
 * from the inferred collation. A file loaded with that charset must find no neighbouring pair out
 * of order.
 */
#include "database/collation_inference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "database/file.h"
#include "database/letters.h"
#include "database/probed_charset.h"

namespace {

// One record of a survey: the word, whose neighbours give the order, and a translation whose bytes
// only count as occurring.
struct Entry {
    std::string word;
    std::string translation;
};

// Records are numbered in list order, so a constraint's record is the index of the earlier word of
// its pair.
void survey(CharsetSurvey& into, const std::vector<std::string>& words) {
    for (const std::string& w : words) into.add(w, "");
}

// The words sorted the way a dictionary maker's charset sorts them.
std::vector<std::string> sortedUnder(std::vector<std::string> words, const std::string& input,
                                     const std::string& sort) {
    file collating;
    // The output charset is the input itself; only the sort string differs.
    collating.LoadCharSet(input, input, sort);
    // Stable, so words the charset ranks equal keep their generated order.
    std::stable_sort(words.begin(), words.end(),
                     [&](const std::string& a, const std::string& b) { return collating.compare(a, b) < 0; });
    return words;
}

// Neighbouring words that the charset puts in the wrong order.
std::vector<std::string> misordered(const std::vector<std::string>& words, const CharsetStrings& charset) {
    file collating;
    collating.LoadCharSet(charset.input, charset.output, charset.sort);
    std::vector<std::string> wrong;
    for (size_t i = 1; i < words.size(); ++i) {
        // Only a strictly greater comparison counts: bytes of one group rank equal, so equal
        // neighbours are in order.
        if (collating.compare(words[i - 1], words[i]) > 0) wrong.push_back(words[i - 1] + " > " + words[i]);
    }
    return wrong;
}

std::vector<std::string> randomWords(const std::string& alphabet, size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::string> words;
    for (size_t i = 0; i < count; ++i) {
        std::string w;
        // Lengths run from 1 to 6, each byte drawn from the alphabet with replacement; the
        // caller's seed makes every run produce the same words.
        const size_t length = 1 + random() % 6;
        for (size_t k = 0; k < length; ++k) w += alphabet[random() % alphabet.size()];
        words.push_back(w);
    }
    return words;
}

// Options as the command line spells them: "s", "V", "S", "a".
ProbeOptions options(const std::string& flags, const std::string& exclude = "") {
    ProbeOptions o;
    o.smart = true;
    // "S" also turns on vague, so strong probing always merges groups that constrain each other
    // both ways as well.
    o.vague = flags.find_first_of("VS") != std::string::npos;
    o.strong = flags.find('S') != std::string::npos;
    o.autoexclude = flags.find('a') != std::string::npos;
    o.exclude = exclude;
    return o;
}

const std::array<unsigned char, 256> kIdentity = letters::displayForms(false);

// SIZE_MAX for a byte in no group, which is how a skipped byte shows.
size_t groupOf(const Collation& collation, char c) {
    for (size_t g = 0; g < collation.groups.size(); ++g) {
        if (collation.groups[g].find(c) != std::string::npos) return g;
    }
    return SIZE_MAX;
}

TEST(PlainCollation, ListsEveryWritableByteOfWordsAndTranslationsInCodeOrder) {
    CharsetSurvey s;
    // "\r" is unwritable and dropped; 0xE9 comes last because plain groups follow byte values.
    s.add("b-a", "x\ry");
    s.add("ab", "\xE9");
    const Collation c = plainCollation(s);
    const std::vector<std::string> expected{"-", "a", "b", "x", "y", "\xE9"};
    EXPECT_EQ(c.groups, expected);
    EXPECT_TRUE(c.skipped.empty());
    EXPECT_TRUE(c.conflicts.empty());
}

TEST(InferCollation, FollowsAnOrderUnlikeTheCodeOrder) {
    CharsetSurvey s;
    // (cb, ca) gives b<a at record 1 and (ca, b) gives c<b at record 2; (ba, a) repeats b<a and
    // adds nothing.
    survey(s, {"c", "cb", "ca", "b", "ba", "a"});
    const Collation c = inferCollation(s, options(""));
    EXPECT_TRUE(c.conflicts.empty());
    const std::vector<std::string> expected{"c", "b", "a"};
    EXPECT_EQ(c.groups, expected);
    ASSERT_EQ(c.constraints.size(), 2u);
    EXPECT_EQ(c.constraints[0].before, 'b');
    EXPECT_EQ(c.constraints[0].after, 'a');
    EXPECT_EQ(c.constraints[0].record, 1);
    EXPECT_EQ(c.constraints[1].before, 'c');
    EXPECT_EQ(c.constraints[1].record, 2);
}

TEST(InferCollation, CycleIsAConflictNamingItsRecordsUnlessVague) {
    // Capital and small letter interleaved: the file sorts them as one.
    CharsetSurvey s;
    // (Ab, ac) gives A<a at record 0 and (ac, Ad) gives a<A at record 1; the walk starts at 'A',
    // the lower byte, so A<a comes first and the conflict takes record 0.
    survey(s, {"Ab", "ac", "Ad", "b"});
    const Collation strict = inferCollation(s, options(""));
    ASSERT_EQ(strict.conflicts.size(), 1u);
    const Conflict& cycle = strict.conflicts[0];
    ASSERT_EQ(cycle.cycle.size(), 2u);
    EXPECT_EQ(cycle.record, 0);
    EXPECT_EQ(cycle.cycle[0].before, 'A');
    EXPECT_EQ(cycle.cycle[0].after, 'a');
    EXPECT_EQ(cycle.cycle[0].record, 0);
    EXPECT_EQ(cycle.cycle[1].before, 'a');
    EXPECT_EQ(cycle.cycle[1].record, 1);

    const Collation vague = inferCollation(s, options("V"));
    EXPECT_TRUE(vague.conflicts.empty());
    EXPECT_EQ(groupOf(vague, 'A'), groupOf(vague, 'a'));
    EXPECT_LT(groupOf(vague, 'a'), groupOf(vague, 'b'));
}

TEST(InferCollation, WordFollowedByItsOwnPrefixIsAConflict) {
    CharsetSurvey s;
    // After "ab" the later word ends first, so the pair (abc, ab) is a prefix conflict named by
    // record 1.
    survey(s, {"a", "abc", "ab", "b"});
    for (const char* flags : {"", "V"}) {
        const Collation c = inferCollation(s, options(flags));
        ASSERT_EQ(c.conflicts.size(), 1u);
        EXPECT_TRUE(c.conflicts[0].cycle.empty());
        EXPECT_EQ(c.conflicts[0].record, 1);
    }
}

// Sorted with the hyphen and full stop skipped: "a-c" sorts as "ac".
const std::vector<std::string> kSkippedPunctuation{"a-a", "ab", "a-b", "a-c", "ac", "a.d", "ad", "b", "b.", "bc"};

TEST(InferCollation, RecommendsSkippingThePunctuationBehindConflicts) {
    CharsetSurvey s;
    survey(s, kSkippedPunctuation);
    const Collation c = inferCollation(s, options("V"));
    // Without autoexclude, skipping is only recommended, so the conflicts stay.
    EXPECT_FALSE(c.conflicts.empty());
    EXPECT_NE(c.recommended.find('-'), std::string::npos);
    EXPECT_NE(c.recommended.find('.'), std::string::npos);
    EXPECT_TRUE(c.skipped.empty());  // only recommended
}

TEST(InferCollation, ExcludedAndAutomaticallyExcludedCharactersAreSkipped) {
    CharsetSurvey s;
    survey(s, kSkippedPunctuation);
    struct Case {
        ProbeOptions options;
        std::string skipped;
    };
    // The third case names only '-' and gets '.' from autoexclude, which works without vague
    // because a recommendation is computed on every probe.
    for (const Case& k : std::vector<Case>{{options("", "-."), "-."},
                                           {options("Va"), "-."},
                                           {options("a", "-"), "-."}}) {
        const Collation c = inferCollation(s, k.options);
        EXPECT_TRUE(c.conflicts.empty()) << k.options.exclude;
        std::string skipped = c.skipped;
        std::sort(skipped.begin(), skipped.end());
        EXPECT_EQ(skipped, k.skipped);
        EXPECT_EQ(groupOf(c, '-'), SIZE_MAX);
        EXPECT_TRUE(misordered(kSkippedPunctuation, probedCharset(c, kIdentity)).empty());
    }
}

TEST(InferCollation, ExcludedCharactersAbsentFromTheFileStillJoinTheCharset) {
    CharsetSurvey s;
    survey(s, {"a", "b"});
    // The newline is unwritable and dropped; the apostrophe and hyphen never occur in the words,
    // yet both are still skipped.
    const Collation c = inferCollation(s, options("", "'-\n"));
    EXPECT_EQ(c.skipped, "'-");
}

TEST(InferCollation, StrongGroupsLetterVariantsUnlessTheFileOrdersThemApart) {
    CharsetSurvey s;
    // Case and accent never interleave here, so plain vague probing keeps
    // them apart; "e" < "\xE9" (é) is ordered by the file: é stays its own.
    survey(s, {"Ab", "ab", "b", "B", "ea", "\xE9", "\xE9" "a"});
    // Under strong, merging b with B is kept, since b and B then compare equal. Merging e with é
    // makes "ea" come before "é", a proper prefix of it, which adds a prefix conflict, so that
    // merge is refused.
    const Collation vague = inferCollation(s, options("V"));
    EXPECT_NE(groupOf(vague, 'A'), groupOf(vague, 'a'));
    const Collation strong = inferCollation(s, options("S"));
    EXPECT_TRUE(strong.conflicts.empty());
    EXPECT_EQ(groupOf(strong, 'A'), groupOf(strong, 'a'));
    EXPECT_EQ(groupOf(strong, 'B'), groupOf(strong, 'b'));
    EXPECT_NE(groupOf(strong, 'e'), groupOf(strong, '\xE9'));
}

TEST(InferCollation, UnconstrainedCharactersGoBesideTheirKin) {
    struct Case {
        std::vector<Entry> records;  // translation bytes carry no order
        std::vector<std::string> groups;
    };
    const std::vector<Case> cases{
        {{{"a", ""}, {"d", "\xE9 E 5"}, {"e", ""}, {"f", ""}}, {" ", "5", "a", "d", "E", "e", "\xE9", "f"}},
        // Digits after letters: 0 joins the digits, the hyphen goes first.
        {{{"a", "0-"}, {"b", ""}, {"1", ""}, {"2", ""}}, {"-", "a", "b", "0", "1", "2"}},
        // ... unless a character of its kind is placed: then beside that one.
        {{{"a", "0-"}, {"b", ""}, {"1", ""}, {"2", ""}, {"'", ""}}, {"a", "b", "0", "1", "2", "'", "-"}},
    };
    for (const Case& k : cases) {
        CharsetSurvey s;
        for (const Entry& e : k.records) s.add(e.word, e.translation);
        // Only the words are constrained; every translation byte is loose and is placed by the kin
        // rules of the order step.
        EXPECT_EQ(inferCollation(s, options("")).groups, k.groups);
    }
}

// A charset the probe has never seen, words sorted under it, and what the
// probe needs to be told.
struct Hidden {
    const char* name;
    std::string input;
    std::string sort;
    std::string alphabet;  // of the generated words
    ProbeOptions options;
};

// Lets gtest name a parameter by its name field.
void PrintTo(const Hidden& hidden, std::ostream* os) { *os << hidden.name; }

class ProbeRecoversHiddenOrder : public ::testing::TestWithParam<Hidden> {};

TEST_P(ProbeRecoversHiddenOrder, ProbedCharsetSortsTheFile) {
    const Hidden& h = GetParam();
    // 3000 words with seed 7, sorted under the hidden charset before the probe sees them.
    const std::vector<std::string> words = sortedUnder(randomWords(h.alphabet, 3000, 7), h.input, h.sort);
    CharsetSurvey s;
    survey(s, words);
    const Collation c = inferCollation(s, h.options);
    EXPECT_TRUE(c.conflicts.empty());
    // The round trip builds its charset with displayForms(true), whereas the fixed-list test uses
    // kIdentity.
    const CharsetStrings charset = probedCharset(c, letters::displayForms(true));
    EXPECT_EQ(misordered(words, charset), std::vector<std::string>{});
    // Every byte of the file is valid under the probed charset.
    for (const char b : h.alphabet) EXPECT_NE(charset.input.find(b), std::string::npos) << b;
}

// Each hidden charset comes with the flags it needs: V to fold case, S to fold accents, a or an
// explicit exclusion for skipped punctuation, and none when the order is only unusual.
INSTANTIATE_TEST_SUITE_P(
    Charsets, ProbeRecoversHiddenOrder,
    ::testing::Values(
        Hidden{"CaseFolding", "AaBbCcDdEe", "aabbccddee", "ABCDEabcde", options("V")},
        Hidden{"AccentFolding", "aA\xE0\xC0" "bB" "e\xE9\xE8" "E\xC9",
               "aaaa" "bb" "eee" "ee", "aA\xE0\xC0" "bBe\xE9\xE8" "E\xC9",
               options("S")},
        Hidden{"SkippedPunctuation", "'-.abcd", "???abcd", "'-.abcd", options("Va")},
        Hidden{"SkippedPunctuationNamed", "'-.abcd", "???abcd", "'-.abcd",
               options("", "'-.")},
        Hidden{"DigitsAfterLetters", "abcdef0123456789", "abcdef0123456789", "abcdef0123456789",
               options("")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
