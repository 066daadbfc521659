/*
 * Runs file::addDef against real record files in a temporary directory and checks the bytes on
 * disk: where new records fall in sort order, how definitions are packed into target fields,
 * charset conversion, index rebuilds, and how sessions and processes that learn at the same time
 * keep each other's words under the file lock. Refusals show up as a thrown int, and fatal
 * failures, in death tests, as exit code 255 with the printed message.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <optional>

#include "database/file.h"
#include "database/testing/record_file.h"
#include "foundation/file_lock.h"

namespace testdata {

// Equality and PrintTo live in Record's namespace so gtest finds them by argument-dependent lookup
// when it compares and prints record vectors.
bool operator==(const Record& a, const Record& b) {
    return a.source == b.source && a.target == b.target;
}

void PrintTo(const Record& r, std::ostream* out) { *out << '{' << r.source << " | " << r.target << '}'; }

}  // namespace testdata

namespace {

using testdata::Record;
using testdata::TempDir;
using Words = std::vector<std::string>;

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Everything from the first NUL on is dropped, so a padded field compares equal to its text.
std::string cutAtNul(const std::string& field) { return field.substr(0, field.find('\0')); }

std::vector<Record> recordsOf(const std::string& path) {
    std::string bytes = fileBytes(path);
    // A length that is not a whole number of records fails here; the loop then reads only whole
    // records.
    EXPECT_EQ(bytes.size() % kRecordSize, 0u) << path;
    std::vector<Record> records;
    for (size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize)
        records.push_back({cutAtNul(bytes.substr(at, kSourceWidth)),
                           cutAtNul(bytes.substr(at + kSourceWidth, kTargetWidth))});
    return records;
}

Words targetsOf(const std::vector<Record>& records) {
    Words out;
    for (const Record& r : records) out.push_back(r.target);
    return out;
}

class AddDefTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("user.wb");
    CConfig config;

    // Writes the records and opens them as a user database (default charset).
    std::unique_ptr<file> userDatabase(const std::vector<Record>& records,
                                       bool translate = false) {
        testdata::writeRecords(path, records);
        auto db = std::make_unique<file>();
        db->open(path, config, "source charset", translate, false);
        return db;
    }

    // A leftover temporary file or a newly built index would raise this count above one.
    size_t entriesInDirectory() const {
        return size_t(std::distance(std::filesystem::directory_iterator(dir.path()),
                                    std::filesystem::directory_iterator()));
    }
};

TEST_F(AddDefTest, InsertsAfterEveryEqualOrSmallerWord) {
    auto db = userDatabase({});
    db->addDef("cat", "chat");
    EXPECT_EQ(recordsOf(path), (std::vector<Record>{{"cat", "chat"}}));

    db = userDatabase({{"ant", "fourmi"}, {"dog", "chien"}});
    db->addDef("cat", "chat");
    // The second cat goes after the first because insertion follows every equal word, so chat
    // stays first.
    db->addDef("cat", "matou");
    db->addDef("zebra", "zebre");
    db->addDef("aardvark", "oryctope");
    EXPECT_EQ(recordsOf(path), (std::vector<Record>{{"aardvark", "oryctope"},
                                                    {"ant", "fourmi"},
                                                    {"cat", "chat"},
                                                    {"cat", "matou"},
                                                    {"dog", "chien"},
                                                    {"zebra", "zebre"}}));
    EXPECT_EQ(db->length(), 6);
    // The reopened file is what later look-ups read.
    std::string found;
    ASSERT_EQ(db->search("cat", found), 1);
    EXPECT_EQ(found, "chat, matou");
    // Only the data file is left behind: no temporary, no index.
    EXPECT_EQ(entriesInDirectory(), 1u);
}

struct Packing {
    const char* name;
    std::string definitions;
    Words targets;
};

class PackingTest : public AddDefTest, public ::testing::WithParamInterface<Packing> {};

TEST_P(PackingTest, JoinsDefinitionsWhileTheyFitOneField) {
    // ant and zoo bracket the new word, so every record between them is its own, in order.
    auto db = userDatabase({{"ant", "fourmi"}, {"zoo", "zoo"}});
    db->addDef("word", GetParam().definitions);
    std::vector<Record> records = recordsOf(path);
    ASSERT_EQ(records.size(), GetParam().targets.size() + 2);
    for (size_t i = 1; i + 1 < records.size(); ++i) EXPECT_EQ(records[i].source, "word");
    Words targets = targetsOf({records.begin() + 1, records.end() - 1});
    EXPECT_EQ(targets, GetParam().targets);
    EXPECT_EQ(db->length(), int32_t(records.size()));
}

const std::string k10 = "abcdefghij";
const std::string k25(25, 'x');
const std::string k26(26, 'y');
// Longer than one field: it stands alone, and only its first 53 bytes are kept.
const std::string k60 = std::string(53, 'l') + "0123456";

// TwoFillOneField joins 25 + 2 + 25 = 52 bytes into one field while OneTooMany, at 25 + 2 + 26 =
// 53, splits, so a joined text must stay under 53; TenOfTen packs four parts (4 × 10 + 3 × 2 = 46,
// a fifth would make 58), then four more, then the last two.
INSTANTIATE_TEST_SUITE_P(
    Table, PackingTest,
    ::testing::Values(
        Packing{"TwoShort", "chat, f\xE9lin", {"chat, f\xE9lin"}},
        Packing{"TenOfTen",
                k10 + ", " + k10 + ", " + k10 + ", " + k10 + ", " + k10 + ", " + k10 + ", " +
                    k10 + ", " + k10 + ", " + k10 + ", " + k10,
                {k10 + ", " + k10 + ", " + k10 + ", " + k10, k10 + ", " + k10 + ", " + k10 +
                                                                  ", " + k10,
                 k10 + ", " + k10}},
        Packing{"TwoFillOneField", k25 + ", " + k25, {k25 + ", " + k25}},
        Packing{"OneTooMany", k25 + ", " + k26, {k25, k26}},
        Packing{"LongOneIsCut", k60, {k60.substr(0, 53)}},
        Packing{"LongOneStandsAlone", "a, " + k60 + ", b", {"a", k60.substr(0, 53), "b"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(AddDefTest, LongWordKeepsItsFirst31Characters) {
    auto db = userDatabase({});
    std::string word(40, 'w');
    db->addDef(word, "mot");
    EXPECT_EQ(recordsOf(path), (std::vector<Record>{{word.substr(0, 31), "mot"}}));
}

TEST_F(AddDefTest, NormalisesBlanksInTheWordAsLookUpDoes) {
    auto db = userDatabase({});
    // Tidied as a typed look-up is: leading blanks dropped and the inner run cut to one, so search
    // finds it.
    db->addDef("  ice   cream", "glace");
    EXPECT_EQ(recordsOf(path), (std::vector<Record>{{"ice cream", "glace"}}));
    std::string found;
    EXPECT_EQ(db->search("ice cream", found), 1);
}

// A word of blanks would become an empty source word that no look-up can
// reach; it is refused with a message and nothing is written.
TEST_F(AddDefTest, BlankWordIsRefusedAndNothingChanges) {
    for (const std::string& blank : Words{"", " ", "   ", "\t \t", "\xFF "}) {
        auto db = userDatabase({{"ant", "fourmi"}});
        testing::internal::CaptureStdout();
        // The refusal prints to stdout and throws an int before the lock is taken, so the file and
        // the count stay as they were.
        EXPECT_THROW(db->addDef(blank, "rien"), int) << '"' << blank << '"';
        EXPECT_NE(testing::internal::GetCapturedStdout().find("the word is blank"),
                  std::string::npos);
        EXPECT_EQ(recordsOf(path), (std::vector<Record>{{"ant", "fourmi"}}));
        EXPECT_EQ(db->length(), 1);
    }
}

TEST_F(AddDefTest, NoDefinitionsStoresNothing) {
    auto db = userDatabase({{"ant", "fourmi"}});
    // No definitions give no parts, so addDef returns before locking or writing.
    db->addDef("cat", "");
    EXPECT_EQ(recordsOf(path), (std::vector<Record>{{"ant", "fourmi"}}));
    EXPECT_EQ(db->length(), 1);
}

TEST_F(AddDefTest, StoresTextInTheFileCharset) {
    // The display shows e-acute as byte 0x82; the file holds it as 0xE9.
    config["source charset"] = {{"input", "abcdefghijklmnopqrstuvwxyz\xE9"},
                                {"output", "abcdefghijklmnopqrstuvwxyz\x82"},
                                {"sort", "abcdefghijklmnopqrstuvwxyze"}};
    // With translation on, typed bytes are in the output set, and addDef turns them back into the
    // file's input bytes before storing.
    auto db = userDatabase({}, true);
    db->addDef("caf\x82", "chat, f\x82lin");
    EXPECT_EQ(recordsOf(path), (std::vector<Record>{{"caf\xE9", "chat, f\xE9lin"}}));

    // A byte the display charset lacks abandons the addition before writing.
    testing::internal::CaptureStdout();
    // This byte is absent from the output set, so turning it back fails and the int is thrown
    // before anything is written.
    EXPECT_THROW(db->addDef("caf\xE9", "chat"), int);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Invalid word"), std::string::npos);
    EXPECT_EQ(db->length(), 1);
    EXPECT_EQ(recordsOf(path).size(), 1u);
}

TEST_F(AddDefTest, RebuildsAnExistingIndexSoTheWordIsOffered) {
    auto db = userDatabase({{"Robert", "Robert"}});
    // An existing user.sdx is what makes addDef rebuild the index afterwards.
    db->create_soundex();
    testing::internal::CaptureStderr();
    db->addDef("Rupert", "Rupert");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Creating " + dir.file("user.sdx")),
              std::string::npos);
    EXPECT_EQ(db->candidates("Rupret"), (Words{"Rupert"}));
}

TEST_F(AddDefTest, LearnedWordFollowsTheMainTranslations) {
    testdata::writeRecords(dir.file("main.wb"), {{"cat", "chat"}, {"dog", "chien"}});
    file main;
    main.open(dir.file("main.wb"), config, "source charset", false, false);
    main.setSlave(userDatabase({}).release());
    main.getSlave()->addDef("cat", "matou, minet");
    std::string found;
    ASSERT_EQ(main.search("cat", found), 1);
    // The slave's definitions follow the main file's, joined by the same separator.
    EXPECT_EQ(found, "chat, matou, minet");
}

TEST_F(AddDefTest, KeepsTheDataFilePermissions) {
    auto db = userDatabase({{"ant", "fourmi"}});
    // The replacement is a new file, so 0640 survives only if addDef carries the mode over.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    db->addDef("cat", "chat");
    struct stat status;
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

Words sourcesOf(const std::vector<Record>& records) {
    Words out;
    for (const Record& r : records) out.push_back(r.source);
    return out;
}

// Runs learn in a child process; its exit status (1 when the library
// abandoned the work).
pid_t inChild(const std::function<void()>& learn) {
    const pid_t child = fork();
    if (child != 0) return child;
    try {
        learn();
    } catch (int) {
        _exit(1);
    }
    _exit(0);
}

int statusOf(pid_t child) {
    int status = -1;
    waitpid(child, &status, 0);
    // A child killed by a signal reports 128 plus its number, never 0 or 1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Two sessions open the same user file; each learns in turn, and neither may
// drop the words the other saved since it opened the file.
TEST_F(AddDefTest, SessionsLearningInTurnKeepEachOthersWords) {
    // second opens before any addition, so each later addDef finds the other session has replaced
    // the file.
    auto first = userDatabase({{"ant", "fourmi"}});
    file second;
    second.open(path, config, "source charset", false, false);
    first->addDef("cat", "chat");
    second.addDef("dog", "chien");
    first->addDef("bee", "abeille");
    second.addDef("eel", "anguille");
    // Nothing is lost because each addDef locks, reopens the file if it was replaced, and inserts
    // into the file as it is now.
    EXPECT_EQ(sourcesOf(recordsOf(path)), (Words{"ant", "bee", "cat", "dog", "eel"}));
    EXPECT_EQ(second.length(), 5);
    std::string found;
    // first last reopened after adding bee, when dog was already there, so it finds dog.
    EXPECT_EQ(first->search("dog", found), 1);
}

// An index rebuilt by a session whose copy of the file another one has
// replaced describes the file on disk, not the stale copy.
TEST_F(AddDefTest, IndexIsMadeFromTheFileAnotherSessionReplaced) {
    auto first = userDatabase({{"ant", "fourmi"}});
    file second;
    second.open(path, config, "source charset", false, false);
    second.addDef("cat", "chat");
    // first still holds the file second replaced; create_soundex must read the one on disk.
    first->create_soundex();
    const std::string index = fileBytes(dir.file("user.sdx"));
    file fresh;
    fresh.open(path, config, "source charset", false, false);
    fresh.create_soundex();
    EXPECT_EQ(index, fileBytes(dir.file("user.sdx")));
    // first's count is two, so the index build reopened the file.
    EXPECT_EQ(first->length(), 2);
}

TEST_F(AddDefTest, ProcessesLearningAtOnceKeepEveryWord) {
    userDatabase({});
    constexpr int kWords = 30;
    auto learner = [&](char letter) {
        // Each learner has its own process and open file, so only the file lock orders their
        // additions.
        return inChild([&, letter] {
            file db;
            db.open(path, config, "source charset", false, false);
            for (int i = 0; i < kWords; ++i)
                db.addDef(std::string(1, letter) + std::to_string(100 + i), "x");
        });
    };
    const pid_t a = learner('a'), b = learner('b');
    ASSERT_EQ(statusOf(a), 0);
    ASSERT_EQ(statusOf(b), 0);
    Words expected;
    for (char letter : {'a', 'b'})
        for (int i = 0; i < kWords; ++i) expected.push_back(std::string(1, letter) + std::to_string(100 + i));
    // All sixty words are kept, in sort order: a100 to a129, then b100 to b129.
    EXPECT_EQ(sourcesOf(recordsOf(path)), expected);
}

// A re-import exchanges the dictionary's directory under the lock while a
// session started inside it, naming its files relative to it, waits to
// learn: the word goes into the new directory's user file, beside what that
// file holds.
TEST_F(AddDefTest, WordLearnedWhileTheDirectoryIsReplacedGoesIntoTheNewOne) {
    const std::string dictionary = dir.file("dict");
    std::filesystem::create_directory(dictionary);
    testdata::writeRecords(dictionary + "/user.wb", {{"ant", "fourmi"}});
    // The session opens the dictionary first; the lock is taken after the
    // fork, which would otherwise hand the session a share of it.
    int opened[2], locked[2];
    // The child writes to opened once its database is open, then waits on locked until the parent
    // holds the lock.
    ASSERT_EQ(pipe(opened), 0);
    ASSERT_EQ(pipe(locked), 0);
    char byte;
    const pid_t session = inChild([&] {
        if (chdir(dictionary.c_str()) != 0) _exit(2);
        file db;
        db.open("user.wb", config, "source charset", false, false);
        if (write(opened[1], "", 1) != 1 || read(locked[0], &byte, 1) != 1) _exit(2);
        // addDef blocks on the lock until the parent has exchanged the directories.
        db.addDef("cat", "chat");
    });
    ASSERT_EQ(read(opened[0], &byte, 1), 1);
    std::optional<FileLock> importing(std::in_place, dictionary + "/user.wb");
    ASSERT_EQ(write(locked[1], "", 1), 1);
    const std::string replacement = dir.file(".dict.new");
    std::filesystem::create_directory(replacement);
    testdata::writeRecords(replacement + "/user.wb", {{"ant", "fourmi"}, {"dog", "chien"}});
    std::filesystem::rename(dictionary, dir.file(".dict.old"));
    std::filesystem::rename(replacement, dictionary);
    std::filesystem::remove_all(dir.file(".dict.old"));
    importing.reset();
    ASSERT_EQ(statusOf(session), 0);
    // The word joins the replacement's records, not the removed file's.
    EXPECT_EQ(sourcesOf(recordsOf(dictionary + "/user.wb")), (Words{"ant", "cat", "dog"}));
    for (int end : {opened[0], opened[1], locked[0], locked[1]}) close(end);
}

using AddDefDeathTest = AddDefTest;

TEST_F(AddDefDeathTest, NoRoomForTheTemporaryFileEndsTheProgram) {
    auto db = userDatabase({{"ant", "fourmi"}});
    // With the directory gone there is nowhere to create the temporary file, so the create step
    // fails with the fopen message.
    EXPECT_EXIT(
        {
            std::filesystem::remove_all(dir.path());
            db->addDef("cat", "chat");
        },
        ::testing::ExitedWithCode(255), "fopen: .*Can't open .*user\\.wb.* for write");
}

TEST_F(AddDefDeathTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
    auto db = userDatabase({{"ant", "fourmi"}, {"dog", "chien"}});
    const std::string before = fileBytes(path);
    // The new file may not grow past the old one: its writing fails.
    auto addWithoutRoom = [&] {
        // Ignored, SIGXFSZ no longer kills the process; an over-limit write fails with an error
        // instead.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit is the old file's size, and the copy must hold one record more, so writing it
        // fails.
        const rlimit limit = {rlim_t(before.size()), rlim_t(before.size())};
        setrlimit(RLIMIT_FSIZE, &limit);
        db->addDef("cat", "chat");
    };
    // The death test runs the statement in a child, so the limit never reaches this process.
    EXPECT_EXIT(addWithoutRoom(),
        ::testing::ExitedWithCode(255), "Can't write .*user\\.wb is unchanged");
    EXPECT_EQ(fileBytes(path), before);
    // One entry left: the temporary was removed and the old file kept.
    EXPECT_EQ(entriesInDirectory(), 1u);
}

}  // namespace
