// lexaro-import as a dictionary maker uses it: the real program on dictd
// databases the tests write, the dictionary it makes checked by the real
// lexaro and looked up through the library.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "config/config.h"
#include "database/factory.h"
#include "database/file.h"
#include "database/testing/record_file.h"
#include "import/testing/dictd_fixture.h"
#include "program_run.h"

namespace {

namespace fs = std::filesystem;

using testdata::DictdEntry;
using testdata::TempDir;
using testing::HasSubstr;
using testing::Not;
using Lines = std::vector<std::string>;

// Puts the import program's path in front of the caller's arguments and runs it from dir. Callers
// pass only options and database names. The memory, file-size and output tests pass their own
// limits; every other caller gets a default-constructed ProgramLimits.
ProgramResult lexaroImport(const std::string& dir, Lines args, ProgramLimits limits = {}) {
    args.insert(args.begin(), LEXARO_IMPORT_BINARY);
    return runProgram(dir, args, limits);
}

ProgramResult lexaroLookup(const std::string& dir, Lines args) {
    // All three go in front, in this order: env, the locale setting it applies, then the lookup
    // binary. The lookup program therefore sees the same LC_ALL whatever the test runner's
    // environment holds, so its UTF-8 output, such as "cœur", can be compared byte for byte.
    args.insert(args.begin(), {"/usr/bin/env", "LC_ALL=C.UTF-8", LEXARO_LOOKUP_BINARY});
    return runProgram(dir, args);
}

// Used only with -C here. Every caller treats a pass as status 0, and most also require empty
// standard output.
ProgramResult lexaro(const std::string& dir, Lines args) {
    args.insert(args.begin(), LEXARO_BINARY);
    return runProgram(dir, args);
}

// Every file under dir with its contents, to show that a failed run left a
// directory exactly as it was.
std::map<std::string, std::string> snapshot(const std::string& dir) {
    // A std::map keeps its keys sorted, so two snapshots compare equal with == exactly when they
    // hold the same paths with the same contents, whatever order the directory iterator visits
    // them in.
    std::map<std::string, std::string> files;
    // The recursive iterator walks every subdirectory. A directory is recorded as "<dir>", so an
    // empty hidden directory left by a failed run still makes the snapshot differ.
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        files[entry.path().string()] = entry.is_regular_file() ? readFile(entry.path()) : "<dir>";
    return files;
}

// An English-French pair laid out as FreeDict's are.
const std::vector<DictdEntry> kEnglishFrench = {
    {{"cat"}, "cat /kæt/\n1. chat\n2. matou\n"},
    {{"heart"}, "heart /hɑːt/\ncœur <masc>\n"},
    {{"quote"}, "quote /kwəʊt/ <n>\n„citation“ – extrait, ‚mot‘\n"},
    {{" ago"}, "... ago /əɡəʊ/\nil y a ...\n"},
    {{"smiley"},
     "smiley /smaɪli/ (:-))\n [comp.] émoticône, frimousse\n   Synonym: {emoticon}\n"
     " see: {face}\n"},
    {{"go"},
     "go /ɡəʊ/\n1. aller, se rendre, partir, s'en aller, marcher, circuler, fonctionner\n"
     "2. devenir\n"},
    {{"how do you do"}, "how do you do /haʊ/\nenchanté\n"},
    {{"the longest headword of them all, cut"}, "the longest headword of them all, cut /x/\nun\n"},
    {{"the longest headword of them all, too"}, "the longest headword of them all, too /x/\ndeux\n"},
};

// The backward database the tests can give. "coeur" is spelled "cœur" in its entry text. The
// quoted example under "été" and its translation "a fine summer" are there so a test can check
// that example lines never become headwords.
const std::vector<DictdEntry> kFrenchEnglish = {
    {{"chat"}, "chat /ʃa/ <n, masc>\ncat\n"},
    {{"coeur"}, "cœur /kœʀ/ <n, masc>\nheart\n"},
    {{"ete"}, "été /ete/ <n, masc>\n1. summer\n      \"un bel été\"\n a fine summer\n"},
};

// The dictionary an import made, opened through the library as lexaro opens
// it, for look-ups in the data files' own bytes.
class Imported {
public:
    // Loads the .ini the import wrote and calls InitFactory before open reaches CreateDatabase.
    // Both directions are opened here, so every look-up afterwards works on open databases.
    explicit Imported(const std::string& dir, const std::string& name) : dir_(dir) {
        config_.Load(dir + "/" + name + ".ini", nullptr);
        InitFactory();
        // The forward direction is opened with the "source charset" key and the backward one with
        // "destination charset", the same pairing openDirection uses for the FreeDict tests.
        forward_ = open("forward", "source charset");
        backward_ = open("backward", "destination charset");
    }

    // Returns the raw bytes stored in the data files' charset, not UTF-8. That is why tests
    // compare against escapes such as "enchant\xE9".
    std::string forward(const std::string& word) { return lookUp(*forward_, word); }
    std::string backward(const std::string& word) { return lookUp(*backward_, word); }
    // The returned reference points into config_ and is valid only while this Imported lives.
    const std::string& value(const std::string& section, const std::string& key) {
        return config_[section][key];
    }

private:
    // A direction with its user file behind it.
    std::unique_ptr<file> open(const std::string& direction, const std::string& charset) {
        // Ends up holding the [files] database, which has the [user] database behind it as its
        // slave. The returned database is therefore the one whose search also reaches the user's
        // own words, as in the "kitten" checks.
        std::unique_ptr<file> db;
        // The order matters. The user file is opened first so that it already exists when the main
        // file needs a slave.
        for (const char* section : {"user", "files"}) {
            const std::string path = dir_ + "/" + config_[section][direction];
            std::unique_ptr<file> opened(CreateDatabase(path));
            opened->open(path, config_, charset, false, false);
            // On the first pass db is empty and no slave is set. On the second pass, release()
            // hands ownership of the user file to the main file, and then db takes the main file.
            if (db) opened->setSlave(db.release());
            db = std::move(opened);
        }
        return db;
    }

    // search fills result. The tests treat an empty result as "not found", as with "comp" or "a
    // fine summer".
    static std::string lookUp(file& db, const std::string& word) {
        std::string result;
        db.search(word, result);
        return result;
    }

    std::string dir_;
    CConfig config_;
    // These are declared after config_, so they are destroyed before the configuration they were
    // opened with.
    std::unique_ptr<file> forward_, backward_;
};

// Each test gets its own pair of temporary directories: in holds the dictd databases the test
// writes, and out is where the import writes the dictionary.
class ImportTest : public testing::Test {
protected:
    // Writes both databases into in, with compressed data files by default and plain ones when
    // compressed is false. It returns the forward database's path with no extension, which the
    // import accepts as FORWARD (BadInput uses it as good).
    std::string writePair(bool compressed = true) {
        testdata::writeDictd(in.path(), "freedict-eng-fra", kEnglishFrench, {.compressed = compressed});
        testdata::writeDictd(in.path(), "freedict-fra-eng", kFrenchEnglish, {.compressed = compressed});
        return in.file("freedict-eng-fra");
    }

    TempDir in, out;
};

// The data files of these dictionaries are in ISO-8859-1: look-ups give
// and take their bytes.
TEST_F(ImportTest, APairOfDatabasesMakesAWholeDictionaryThatLexaroChecks) {
    // Compressed and plain data files must give the same dictionary. Each pass imports into a
    // fresh target, because a second import into the same one would be refused without --force.
    for (const bool compressed : {true, false}) {
        const TempDir target;
        writePair(compressed);
        // The forward database is named bare and the backward one by its .index path, so one run
        // checks that both spellings are accepted.
        const ProgramResult r = lexaroImport(in.path(), {"-o", target.path(), "freedict-eng-fra",
                                                         in.file("freedict-fra-eng.index")});
        ASSERT_EQ(r.status, 0) << r.err;
        // The dictionary's directory takes its name from the language codes in the database name:
        // "freedict-eng-fra" gives "eng-fra".
        const std::string dir = target.file("eng-fra");
        Lines names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        // directory_iterator gives no fixed order, so the names are sorted before they are
        // compared.
        std::sort(names.begin(), names.end());
        // This is in byte order: "eng-fra-user.sdx" comes before "eng-fra.entries" because '-'
        // (0x2D) sorts below '.' (0x2E).
        Lines expected{"eng-fra-user.sdx", "eng-fra-user.wb", "eng-fra.entries", "eng-fra.ini",
                       "eng-fra.sdx",      "eng-fra.wb",      "fra-eng-user.sdx", "fra-eng-user.wb",
                       "fra-eng.entries",  "fra-eng.sdx",     "fra-eng.wb"};
        // English's irregular forms come with it where WordNet's lists are installed.
        if (fs::exists("/usr/share/wordnet/verb.exc")) {
            // Position 6 is after "eng-fra.wb" and before "fra-eng-user.sdx". "english-…" sorts
            // there because '-' < 'l' puts every "eng-fra" name first, and 'e' < 'f' puts it
            // before the French names.
            expected.insert(expected.begin() + 6, {"english-irregular.aff", "english-irregular.dic"});
        }
        EXPECT_EQ(names, expected);
        // The user file starts empty. The main .wb holds only whole records, so its size divides
        // by kRecordSize.
        EXPECT_EQ(fs::file_size(dir + "/eng-fra-user.wb"), 0u);
        EXPECT_EQ(fs::file_size(dir + "/eng-fra.wb") % kRecordSize, 0u);

        const ProgramResult check = lexaro(dir, {"-C", "eng-fra.ini"});
        EXPECT_EQ(check.status, 0) << check.out << check.err;
        EXPECT_EQ(check.out, "");

        Imported dict(dir, "eng-fra");
        EXPECT_EQ(dict.value("languages", "from"), "English");
        EXPECT_EQ(dict.value("languages", "to"), "French");
        // The display code page the import chose for an English-French pair, checked through the
        // configuration lexaro reads.
        EXPECT_EQ(dict.value("display", "codepage"), "CP850");
        // The sense numbers "1." and "2." are not part of the translations. The two senses are
        // joined as one comma-separated answer.
        EXPECT_EQ(dict.forward("cat"), "chat, matou");
        // "cœur <masc>" is stored as "coeur". The grammar marker is left out of the translation,
        // and œ, which the data charset cannot hold, is written as "oe".
        EXPECT_EQ(dict.forward("heart"), "coeur");
        EXPECT_EQ(dict.forward("how do you do"), "enchant\xE9");
        EXPECT_EQ(dict.backward("coeur"), "heart");
        EXPECT_EQ(dict.backward("\xC9T\xC9"), "summer") << "case and accents fold";
        EXPECT_EQ(dict.backward("ete"), "summer");
        // The example's translation "a fine summer" does not become a backward headword.
        EXPECT_EQ(dict.backward("a fine summer"), "") << "an example's translation is dropped";
    }
}

// Only the forward database is given, so every backward result below is derived from the
// English-French entries.
TEST_F(ImportTest, EntryLayoutBecomesRecords) {
    writePair();
    const ProgramResult r = lexaroImport(in.path(), {"-o", out.path(), "freedict-eng-fra"});
    ASSERT_EQ(r.status, 0) << r.err;
    Imported dict(out.file("eng-fra"), "eng-fra");
    // Alternative forms are headwords; labels stay with their translation.
    EXPECT_EQ(dict.forward(":-)"), "[comp.] \xE9motic\xF4ne, frimousse");
    EXPECT_EQ(dict.forward("smiley"), "[comp.] \xE9motic\xF4ne, frimousse");
    // A leading ellipsis is not part of what is typed.
    EXPECT_EQ(dict.forward("ago"), "il y a ...");
    // Transliterated, and never into a comma: the low quote that looks like
    // one is an apostrophe, so the translations stay two.
    EXPECT_EQ(dict.forward("quote"), "\"citation\" - extrait, 'mot'");
    // Derived backward: each translation a headword, its labels after.
    EXPECT_EQ(dict.backward("frimousse"), "[comp.] smiley");
    // Each derived headword carries its label after it, so "émoticône" and "frimousse" both give
    // "[comp.] smiley".
    EXPECT_EQ(dict.backward("\xE9motic\xF4ne"), "[comp.] smiley");
    EXPECT_EQ(dict.backward("chat"), "cat");
    EXPECT_EQ(dict.backward("coeur"), "heart");
    // The label text "comp" is not turned into a headword of its own.
    EXPECT_EQ(dict.backward("comp"), "");
}

// Uses the pair from writePair, but only the forward database is given to the import.
TEST_F(ImportTest, LongTextContinuesOrIsCutAndTheSummarySaysSo) {
    writePair();
    const ProgramResult r = lexaroImport(in.path(), {"-o", out.path(), "freedict-eng-fra"});
    ASSERT_EQ(r.status, 0) << r.err;
    Imported dict(out.file("eng-fra"), "eng-fra");
    // Split between records at a comma, shown whole.
    EXPECT_EQ(dict.forward("go"),
              "aller, se rendre, partir, s'en aller, marcher, circuler, fonctionner, devenir");
    // Cut to the word field, where two long headwords meet.
    EXPECT_EQ(dict.forward("the longest headword of them al"), "un, deux");
    EXPECT_THAT(r.out, HasSubstr("Imported freedict-eng-fra into " + out.file("eng-fra") + "\n"));
    // There are nine entries in kEnglishFrench, one per DictdEntry.
    EXPECT_THAT(r.out, HasSubstr("  entries read: 9\n"));
    // The summary names the stored cut form and then every original headword that was cut to it.
    EXPECT_THAT(r.out, HasSubstr("English to French: 11 records; 2 headwords cut to 31 bytes "
                                 "(1 now equal to another)\n"
                                 "    stored as \"the longest headword of them al\": "
                                 "\"the longest headword of them all, cut\" "
                                 "\"the longest headword of them all, too\"\n"));
    // The two dropped lines are "Synonym: {emoticon}" and "see: {face}" under "smiley".
    EXPECT_THAT(r.out, HasSubstr("  lines dropped: 2 (1 \"see:\" references, 1 synonyms)\n"));
    EXPECT_THAT(r.out, HasSubstr("characters transliterated: "));
    EXPECT_THAT(r.out, HasSubstr("œ as oe "));
    // Counted as written: the derived direction writes the text again.
    EXPECT_THAT(r.out, HasSubstr("– as - 2"));
    EXPECT_THAT(r.out, HasSubstr("„ as \" 2"));
    EXPECT_THAT(r.out, HasSubstr("Open it with: lexaro " + out.file("eng-fra/eng-fra.ini") + "\n"));
}

TEST_F(ImportTest, AnExistingDictionaryIsReplacedOnlyWhenForcedKeepingItsUserFiles) {
    writePair();
    ASSERT_EQ(lexaroImport(in.path(), {"-o", out.path(), "freedict-eng-fra"}).status, 0);
    const std::string dir = out.file("eng-fra");
    // The user's words are written before the refused run, so the snapshot includes them and the
    // refusal must leave them byte for byte.
    testdata::writeRecords(dir + "/eng-fra-user.wb", {{"kitten", "chaton"}});
    const auto before = snapshot(out.path());

    // The same command as before, without --force.
    const ProgramResult refused = lexaroImport(in.path(), {"-o", out.path(), "freedict-eng-fra"});
    EXPECT_EQ(refused.status, 1);
    // The whole standard error is compared: the reason, then a second line stating the directory
    // is unchanged.
    EXPECT_EQ(refused.err, "lexaro-import: " + dir + ": already exists; --force replaces it\n"
                           "lexaro-import: " + dir + " is unchanged\n");
    EXPECT_EQ(snapshot(out.path()), before);

    const ProgramResult forced = lexaroImport(
        in.path(), {"--force", "-o", out.path(), "freedict-eng-fra", "freedict-fra-eng"});
    ASSERT_EQ(forced.status, 0) << forced.err;
    Imported dict(dir, "eng-fra");
    EXPECT_EQ(dict.forward("kitten"), "chaton") << "the user's words survive";
    EXPECT_EQ(dict.backward("ete"), "summer") << "the new backward database is in";
    // Same number of paths as before the replacement: no temporary or old directory is left next
    // to the dictionary.
    EXPECT_EQ(snapshot(out.path()).size(), before.size()) << "nothing left beside it";
}

// Whatever the new import calls the user files, the words the old
// configuration's user files hold are kept: carried into the new ones, or,
// in another charset, kept beside them and said so.
TEST_F(ImportTest, ReplacingKeepsTheWordsOfEveryUserFileTheOldConfigurationNames) {
    // One case for each way the old user file can relate to the new import. Where the words are
    // checked depends on whether they could be carried over.
    struct Case {
        const char* what;
        Lines reimport;                // options of the second import
        std::string renamedForward;    // the user's own name for the forward user file
        std::string forward;           // where the words are looked up afterwards
        std::string keptBeside;        // the old file kept as it was, when not carried over
    };
    // With -l en-fr the new user file is named by those codes. With a renamed file, the import
    // reads "mine.wb" from the old .ini and still writes eng-fra-user.wb. With KOI8-R the old
    // bytes are not carried over, and the file is kept as ".kept".
    const std::vector<Case> cases = {
        {"other languages", {"-l", "en-fr"}, "", "en-fr-user.wb", ""},
        {"renamed user file", {}, "mine.wb", "eng-fra-user.wb", ""},
        {"another charset", {"--charset", "KOI8-R"}, "", "", "eng-fra-user.wb.kept"},
    };
    for (const Case& c : cases) {
        TempDir fresh;
        writePair();
        ASSERT_EQ(lexaroImport(in.path(), {"-o", fresh.path(), "freedict-eng-fra"}).status, 0);
        const std::string dir = fresh.file("eng-fra");
        std::string forwardFile = dir + "/eng-fra-user.wb";
        // Rewrites the old .ini so that its [user] forward entry names the user's own file. The
        // import must then find the words through the configuration rather than the default name.
        if (!c.renamedForward.empty()) {
            CConfig config;
            config.Load(dir + "/eng-fra.ini", nullptr);
            config["user"]["forward"] = c.renamedForward;
            testdata::writeIni(dir + "/eng-fra.ini", config);
            forwardFile = dir + "/" + c.renamedForward;
        }
        testdata::writeRecords(forwardFile, {{"kitten", "chaton"}});
        testdata::writeRecords(dir + "/fra-eng-user.wb", {{"chaton", "kitten"}});
        // The exact bytes are kept, so a later comparison shows the records were carried over
        // unchanged.
        const std::string forwardWords = readFile(forwardFile);

        // Always forced, because the first import already made "eng-fra". The case's options go
        // between -o and the database name.
        Lines args = {"--force", "-o", fresh.path()};
        args.insert(args.end(), c.reimport.begin(), c.reimport.end());
        args.push_back("freedict-eng-fra");
        const ProgramResult r = lexaroImport(in.path(), args);
        ASSERT_EQ(r.status, 0) << c.what << r.err;
        if (c.keptBeside.empty()) {
            // Same charset, so the carried file must equal the old one byte for byte.
            EXPECT_EQ(readFile(dir + "/" + c.forward), forwardWords) << c.what;
            Imported dict(dir, "eng-fra");
            EXPECT_EQ(dict.forward("kitten"), "chaton") << c.what;
            EXPECT_EQ(dict.backward("chaton"), "kitten") << c.what;
        } else {
            // In another charset the old file is kept as it was under the new name, and standard
            // output reports the move.
            EXPECT_EQ(readFile(dir + "/" + c.keptBeside), forwardWords) << c.what;
            EXPECT_THAT(r.out, HasSubstr("Kept " + forwardFile + " as " + dir + "/" + c.keptBeside))
                << c.what;
        }
    }
}

// A database's name that would make the dictionary the output directory, its
// parent or a hidden directory is refused before anything is touched. The
// output directory lies two levels inside the test's own, so that a program
// that took ".." would replace nothing outside it.
TEST_F(ImportTest, NamesThatAreNotAPlainDirectoryAreRefused) {
    writePair();
    // The output directory is two levels under out, so any replacement of ".." would stay inside
    // the test's own directory.
    const std::string data = out.file("data/lexaro");
    ASSERT_EQ(lexaroImport(in.path(), {"-o", data, "freedict-eng-fra"}).status, 0);
    const auto before = snapshot(out.path());
    // The cases are: an empty name after the prefix, "." and "..", and a hidden name shaped like
    // the import's temporary directories. -l eng-fra supplies the languages, so only the
    // dictionary name is under test.
    for (const std::string name : {"freedict-", "freedict-.", "freedict-..", ".eng-fra.abcdef"}) {
        testdata::writeDictd(in.path(), name, kEnglishFrench);
        const ProgramResult r = lexaroImport(in.path(), {"--force", "-l", "eng-fra", "-o", data, name});
        EXPECT_EQ(r.status, 1) << name;
        EXPECT_THAT(r.err, HasSubstr("which is not a plain directory name")) << name;
        // ASSERT stops at the first name that changed anything, so later names are never tried in
        // a directory that has already changed.
        ASSERT_EQ(snapshot(out.path()), before) << name;
    }
}

// An import stopped by SIGKILL leaves its hidden directory; the next import
// of the same dictionary removes those no running import holds.
TEST_F(ImportTest, DirectoriesOfKilledImportsAreRemovedByTheNextImport) {
    writePair();
    // Hidden names of the form ".eng-fra." plus six characters, optionally ending in ".old". None
    // of them is locked, so the import removes them.
    const Lines left = {".eng-fra.AbC123", ".eng-fra.XyZ789.old"};
    // Kept: one that is locked, one for another dictionary name, one whose suffix is not six
    // characters long, and one that is not hidden.
    const Lines kept = {".eng-fra.Run123", ".eng-fr.AbC123", ".eng-fra.toolong1", "eng-fra.AbC123"};
    for (const std::string& name : left) {
        fs::create_directory(out.file(name));
        // Each leftover directory gets a file, so removing it means removing its contents as well.
        testdata::writeBytes(out.file(name) + "/eng-fra.wb", std::string(840, 'x'));
    }
    for (const std::string& name : kept) fs::create_directory(out.file(name));
    // An import still running holds its directory locked.
    const int running = open(out.file(".eng-fra.Run123").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_EQ(flock(running, LOCK_EX), 0);

    const ProgramResult r = lexaroImport(in.path(), {"-o", out.path(), "freedict-eng-fra"});
    // The descriptor is closed only after the import has run, so the lock is held for the whole of
    // it.
    close(running);
    ASSERT_EQ(r.status, 0) << r.err;
    for (const std::string& name : left) {
        EXPECT_FALSE(fs::exists(out.file(name))) << name;
        // Each removal is reported on standard error even though the run succeeds.
        EXPECT_THAT(r.err, HasSubstr("removed " + out.file(name) + ", left by an import"));
    }
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(out.file(name))) << name;
}

// The dictionary's directory is made as the umask allows, as its files are;
// a replaced one keeps its permissions.
TEST_F(ImportTest, TheDirectoryFollowsTheUmask) {
    writePair();
    // With umask 022 the directory is made as 0777 & ~022 = 0755. The previous mask is restored at
    // once, so later tests see their own mask.
    const mode_t previous = umask(022);
    const ProgramResult made = lexaroImport(in.path(), {"-o", out.path(), "freedict-eng-fra"});
    umask(previous);
    ASSERT_EQ(made.status, 0) << made.err;
    const auto permissions = [&] {
        return fs::status(out.file("eng-fra")).permissions() & fs::perms::mask;
    };
    EXPECT_EQ(permissions(), fs::perms(0755));
    // Set to 0750 by hand. The forced replacement must keep this mode instead of applying the
    // umask's 0755 again.
    fs::permissions(out.file("eng-fra"), fs::perms(0750));
    ASSERT_EQ(lexaroImport(in.path(), {"-o", out.path(), "--force", "freedict-eng-fra"}).status, 0);
    EXPECT_EQ(permissions(), fs::perms(0750));
}

TEST_F(ImportTest, EntriesAreKeptWholeAndLookUpShowsThem) {
    writePair();
    ASSERT_EQ(lexaroImport(in.path(), {"-o", out.path(), "freedict-eng-fra"}).status, 0);
    const std::string dir = out.file("eng-fra");
    Imported dict(dir, "eng-fra");
    // The [entries] section names one entry file per direction.
    EXPECT_EQ(dict.value("entries", "forward"), "eng-fra.entries");
    EXPECT_EQ(dict.value("entries", "backward"), "fra-eng.entries");

    // Nothing lost to the data files' charset.
    const ProgramResult quote = lexaroLookup(dir, {"--entry", "eng-fra.ini", "quote"});
    EXPECT_EQ(quote.status, 0) << quote.err;
    EXPECT_THAT(quote.out, HasSubstr("„citation“ – extrait, ‚mot‘"));
    // The derived direction names the entry each word came from.
    const ProgramResult derived = lexaroLookup(dir, {"--entry", "-b", "eng-fra.ini", "frimousse"});
    EXPECT_THAT(derived.out, HasSubstr("frimousse\n"));
    EXPECT_THAT(derived.out, HasSubstr("  [comp.] smiley\n"));
    // With -j, the translation and its grammar come out as separate JSON arrays.
    const ProgramResult json = lexaroLookup(dir, {"--entry", "-j", "eng-fra.ini", "heart"});
    EXPECT_THAT(json.out, HasSubstr(",\"entries\":[{\"headword\":\"heart\","));
    EXPECT_THAT(json.out, HasSubstr("\"translations\":[\"cœur\"],\"translation_grammar\":[\"masc\"]"));
    // A translation's grammar follows it on the page.
    const ProgramResult heart = lexaroLookup(dir, {"--entry", "eng-fra.ini", "heart"});
    EXPECT_THAT(heart.out, HasSubstr("heart /hɑːt/\n  cœur <masc>\n"));

    // Two headwords cut alike: the whole phrase picks its own; the cut one
    // still finds both.
    const ProgramResult whole =
        lexaroLookup(dir, {"eng-fra.ini", "the longest headword of them all, too",
                           "the longest headword of them al"});
    EXPECT_EQ(whole.out, "the longest headword of them all, too\tdeux\n"
                         "the longest headword of them al\tun\n"
                         "the longest headword of them al\tdeux\n");
    const ProgramResult page =
        lexaroLookup(dir, {"--entry", "eng-fra.ini", "the longest headword of them all, cut"});
    EXPECT_THAT(page.out, HasSubstr("the longest headword of them all, cut"));
    // The page for the "cut" headword shows only its own entry, not the other one that was cut to
    // the same form.
    EXPECT_THAT(page.out, Not(HasSubstr("deux")));

    // Re-imported by force, the entries come from the new databases.
    ASSERT_EQ(lexaroImport(in.path(), {"--force", "-o", out.path(), "freedict-eng-fra",
                                       "freedict-fra-eng"}).status, 0);
    // "été" comes from the new fra-eng database, whose entries replaced the derived ones.
    const ProgramResult ete = lexaroLookup(dir, {"--entry", "-b", "eng-fra.ini", "ete"});
    EXPECT_THAT(ete.out, HasSubstr("été"));
    EXPECT_THAT(ete.out, HasSubstr("summer"));
}

// A dictionary without entry files answers --entry as it answers without it,
// and says once that it has none.
TEST_F(ImportTest, WithoutEntryFilesLookUpAnswersAsBefore) {
    writePair();
    ASSERT_EQ(lexaroImport(in.path(), {"-o", out.path(), "freedict-eng-fra"}).status, 0);
    const std::string dir = out.file("eng-fra");
    std::string ini = readFile(dir + "/eng-fra.ini");
    // The [entries] section is assumed to end at a blank line.
    const size_t entries = ini.find("[entries]");
    ASSERT_NE(entries, std::string::npos);
    // Erases from the '[' through both newlines of the blank line that follows. The length is the
    // blank line's position + 2 − the section's start.
    ini.erase(entries, ini.find("\n\n", entries) + 2 - entries);
    // Written as old.ini beside the real one, so the entry files still exist but no configuration
    // names them.
    testdata::writeBytes(dir + "/old.ini", ini);

    // Three runs: plain, JSON and backward. In each, the answers must be the same with and without
    // --entry.
    for (const Lines& options : {Lines{}, Lines{"-j"}, Lines{"-b"}}) {
        // Both runs use the same words, including "nothing", which is in neither direction, so the
        // status for a missing word is compared too.
        Lines plain = options, entry = options;
        plain.insert(plain.end(), {"old.ini", "cat", "heart", "nothing"});
        entry.insert(entry.begin(), "--entry");
        entry.insert(entry.end(), {"old.ini", "cat", "heart", "nothing"});
        const ProgramResult before = lexaroLookup(dir, plain);
        const ProgramResult asked = lexaroLookup(dir, entry);
        EXPECT_EQ(asked.out, before.out);
        EXPECT_EQ(asked.status, before.status);
        EXPECT_EQ(before.err, "");
        // The notice is printed once per run, not once for each of the three words.
        EXPECT_EQ(asked.err, "lexaro-lookup: old.ini has no entries, only translations "
                             "(lexaro-import keeps whole entries)\n");
    }
}

TEST_F(ImportTest, TheUsersDataDirectoryIsTheDefault) {
    writePair();
    // Run without -o and with XDG_DATA_HOME pointing at out, so the default output must be
    // $XDG_DATA_HOME/lexaro.
    const ProgramResult r = runProgram(
        in.path(), {"/usr/bin/env", "XDG_DATA_HOME=" + out.path(), LEXARO_IMPORT_BINARY,
                    "freedict-eng-fra"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(out.file("lexaro/eng-fra/eng-fra.ini")));
    // Because the dictionary is in the default location, the printed command gives its bare name
    // instead of a path.
    EXPECT_THAT(r.out, HasSubstr("Open it with: lexaro eng-fra\n")) << "found by its name";
}

TEST_F(ImportTest, BadInputEndsWithItsPlaceAndLeavesNothingBehind) {
    // good stays the same path while each case damages the files behind it.
    const std::string good = writePair();
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string message;
    };
    const std::string base = in.file("freedict-eng-fra");
    // Each case damages a freshly rewritten pair, so the cases do not depend on each other.
    const std::vector<Case> cases = {
        {"missing database", [&] { fs::remove(base + ".index"); },
         base + ".index: not found (a dictd database is NAME.index"},
        {"index line of two fields",
         [&] { testdata::writeBytes(base + ".index", "00databaseutf8\tA\tB\ncat\tC\n"); },
         base + ".index:2: expected three tab-separated fields"},
        {"offset past the end",
         [&] { testdata::writeBytes(base + ".index", "00databaseutf8\tA\tB\ncat\t////\tB\n"); },
         base + ".index:2: the entry (offset 16777215, length 1) lies past the end of " + base +
             ".dict.dz"},
        {"corrupt gzip",
         [&] {
             std::string bytes = readFile(base + ".dict.dz");
             // XORs every seventh byte from byte 20 up to 8 bytes before the end, leaving the
             // start and gzip's 8-byte trailer alone, so the damage falls in the compressed data.
             for (size_t i = 20; i < bytes.size() - 8; i += 7) bytes[i] ^= 0x5A;
             testdata::writeBytes(base + ".dict.dz", bytes);
         },
         base + ".dict.dz: is damaged"},
        {"no entries",
         [&] { testdata::writeDictd(in.path(), "freedict-eng-fra", {}); },
         base + ".index: holds no entries"},
        {"no entry with a translation",
         [&] { testdata::writeDictd(in.path(), "freedict-eng-fra", {{{"x"}, "x /x/\n  \"ex\"\n"}}); },
         base + ".index: holds no entry with a headword and a translation"},
    };
    // Taken once before the loop. Every failed case must leave out exactly as it was then.
    const auto before = snapshot(out.path());
    for (const Case& c : cases) {
        writePair();
        c.damage();
        const ProgramResult r = lexaroImport(in.path(), {"-o", out.path(), good});
        EXPECT_EQ(r.status, 1) << c.what;
        EXPECT_THAT(r.err, HasSubstr("lexaro-import: " + c.message)) << c.what;
        EXPECT_EQ(r.out, "") << c.what;
        EXPECT_EQ(snapshot(out.path()), before) << c.what;
    }
}

TEST_F(ImportTest, AFailedWriteLeavesNothingBehind) {
    writePair();
    const ProgramResult r =
        lexaroImport(in.path(), {"-o", out.path(), "freedict-eng-fra"}, {.fileSize = 500});
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr("lexaro-import: "));
    EXPECT_THAT(r.err, HasSubstr("eng-fra.wb: File too large; make room and import again\n"));
    EXPECT_THAT(r.err, HasSubstr(out.file("eng-fra") + " was not made\n"));
    // Not even a hidden temporary directory may be left behind.
    EXPECT_TRUE(fs::is_empty(out.path())) << "no temporary directory is left";
}

TEST_F(ImportTest, ASummaryThatCannotBeWrittenFails) {
    writePair();
    // Standard output goes to /dev/full, where every write fails with ENOSPC. Printing the summary
    // is the step that must fail.
    const ProgramResult r = lexaroImport(in.path(), {"-o", out.path(), "freedict-eng-fra"},
                                         {.output = "/dev/full"});
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr("Could not write standard output: No space left on device"));
}

// A headword of punctuation only sorts by an empty key: first in the
// database, and first in the derived direction (a translation "!").
TEST_F(ImportTest, AFirstHeadwordWithAnEmptySortKeyIsImported) {
    // "-" is made entirely of punctuation, and "bang" translates to "!". Each gives an empty sort
    // key, in one direction each.
    testdata::writeDictd(in.path(), "freedict-eng-fra",
                         {{{"-"}, "- /x/\ntiret\n"},
                          {{"bang"}, "bang /x/\n!\n"},
                          {{"cat"}, "cat /x/\nchat\n"}});
    const ProgramResult r = lexaroImport(in.path(), {"-o", out.path(), "freedict-eng-fra"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(lexaro(out.file("eng-fra"), {"-C", "eng-fra.ini"}).status, 0);
    Imported dict(out.file("eng-fra"), "eng-fra");
    EXPECT_EQ(dict.forward("cat"), "chat");
    EXPECT_EQ(dict.backward("chat"), "cat");
    // Exactly one entry in out: the dictionary's directory, with nothing left next to it.
    EXPECT_EQ(std::distance(fs::directory_iterator(out.path()), fs::directory_iterator()), 1)
        << "nothing left beside the dictionary";
}

// Hostile databases under an address-space limit far below what they would
// take read whole: memory follows the work, not what the data inflates to.
class BoundedMemoryTest : public ImportTest {
protected:
#ifdef __SANITIZE_ADDRESS__
    // The address sanitizer's shadow memory needs terabytes of address space:
    // under it the programs run unlimited, their outcome still checked.
    static constexpr bool kLimited = false;
    // No limit; the outcome of each program is still checked.
    static constexpr rlim_t kMemoryLimit = RLIM_INFINITY;
#else
    static constexpr bool kLimited = true;
    // 512 MiB (512 << 20), half the gibibyte of zeros the first two tests' data holds.
    static constexpr rlim_t kMemoryLimit = rlim_t{512} << 20;
#endif

    // NAME.index and its data: `zeros` zero bytes first, compressed as a
    // bomb is (a gzip member for each 64 MiB), then the entries.
    std::string writeDatabase(uint64_t zeros, const std::string& zeroIndexLine,
                              const std::vector<DictdEntry>& entries, bool compressed = true) {
        const std::string base = in.file("freedict-eng-fra");
        // The index starts with its header line, then the caller's line for the zero bytes. Every
        // entry's offset is zeros plus its position in text, because text follows the zeros in the
        // data.
        std::string index = "00databaseutf8\t" + testdata::dictdNumber(zeros) + "\tB\n" + zeroIndexLine;
        // text starts with a newline, so the first entry sits at zeros + 1. With kWords and zeros
        // = 2^30, "cat" is at 2^30 + 1 with length 13 and "dog" at 2^30 + 14 with length 14. The
        // plain file is 2^30 + 28 = 1073741852 bytes.
        std::string text = "\n";
        for (const DictdEntry& entry : entries) {
            index += entry.headwords[0] + "\t" + testdata::dictdNumber(zeros + text.size()) + "\t" +
                     testdata::dictdNumber(entry.text.size()) + "\n";
            text += entry.text;
        }
        testdata::writeBytes(base + ".index", index);
        if (!compressed) {
            testdata::writeBytes(base + ".dict", "");
            fs::resize_file(base + ".dict", zeros);  // sparse: no disk taken
            std::ofstream(base + ".dict", std::ios::binary | std::ios::app) << text;
            return base;
        }
        // One 64 MiB member of zeros is compressed once and repeated ceil(zeros / member) times,
        // 16 for a gibibyte. Offsets are right only when zeros is 0 or a multiple of member. With
        // 0, the loop adds nothing and only the text member is written.
        const uint64_t member = uint64_t{64} << 20;
        testdata::writeGzip(in.file("zeros.gz"), std::string(member, '\0'));
        testdata::writeGzip(in.file("text.gz"), text);
        std::string bytes;
        for (uint64_t done = 0; done < zeros; done += member) bytes += readFile(in.file("zeros.gz"));
        // Concatenated gzip members decompress as one stream, so the entries follow all the zeros.
        testdata::writeBytes(base + ".dict.dz", bytes + readFile(in.file("text.gz")));
        return base;
    }

    const std::vector<DictdEntry> kWords = {{{"cat"}, "cat /x/\nchat\n"},
                                            {{"dog"}, "dog /x/\nchien\n"}};
};

TEST_F(BoundedMemoryTest, AnEntryInflatingToAGibibyteIsSkippedAndReported) {
    const uint64_t gibibyte = uint64_t{1} << 30;
    // The "zero" entry covers the whole gibibyte, far more than the 1 MiB an entry may take, so it
    // is skipped while "cat" and "dog" are still imported.
    writeDatabase(gibibyte, "zero\tA\t" + testdata::dictdNumber(gibibyte) + "\n", kWords);
    const ProgramResult r = lexaroImport(in.path(), {"-o", out.path(), "freedict-eng-fra"},
                                         {.memory = kMemoryLimit});
    ASSERT_EQ(r.status, 0) << r.err << r.out;
    // The skipped entry is named by its index line, which is 2 after the header.
    EXPECT_THAT(r.out, HasSubstr("  entries larger than 1 MiB skipped: 1 (freedict-eng-fra.index:2)\n"));
    Imported dict(out.file("eng-fra"), "eng-fra");
    EXPECT_EQ(dict.forward("dog"), "chien");
}

// A plain data file's size is known before reading: an entry past it is
// refused at once, not after reading the gibibyte before it.
TEST_F(BoundedMemoryTest, AnEntryPastTheEndOfTheDataIsRefusedBeforeReading) {
    const uint64_t gibibyte = uint64_t{1} << 30;
    // Plain, not compressed. The entry asks for 2 GiB from offset 0, past the 1073741852-byte
    // file, so the size check refuses it without reading anything.
    writeDatabase(gibibyte, "zero\tA\t" + testdata::dictdNumber(2 * gibibyte) + "\n", kWords, false);
    const ProgramResult r = lexaroImport(in.path(), {"-o", out.path(), "freedict-eng-fra"},
                                         {.memory = kMemoryLimit});
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr("freedict-eng-fra.index:2: the entry (offset 0, length 2147483648) "
                                 "lies past the end of freedict-eng-fra.dict (1073741852 bytes)"));
    // The refusal comes before any output is made.
    EXPECT_TRUE(fs::is_empty(out.path()));
}

// Work that needs more memory than the limit ends as a failure of its own:
// said on standard error, status 1, and nothing left behind.
TEST_F(BoundedMemoryTest, RunningOutOfMemoryLeavesNothingBehind) {
    // The test depends on an address-space limit, so it cannot run without one.
    if (!kLimited) GTEST_SKIP() << "no address-space limit under the address sanitizer";
    std::string many;
    // 340,000 × 3 = 1,020,000 bytes plus "y\n", under the 1,048,576 bytes of 1 MiB, so no entry is
    // skipped as too large.
    for (int i = 0; i < 340000; ++i) many += "x, ";  // just under 1 MiB
    many += "y\n";
    std::vector<DictdEntry> entries;
    // Sixteen such entries, about 16 MB of text with 340,001 translations each, imported under a
    // 160 MiB limit.
    for (int i = 0; i < 16; ++i)
        entries.push_back({{"w" + std::to_string(i)}, "w" + std::to_string(i) + " /x/\n" + many});
    writeDatabase(0, "", entries);
    const ProgramResult r = lexaroImport(in.path(), {"-o", out.path(), "freedict-eng-fra"},
                                         {.memory = rlim_t{160} << 20});
    EXPECT_EQ(r.status, 1);
    EXPECT_THAT(r.err, HasSubstr("lexaro-import: out of memory: "));
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(fs::is_empty(out.path())) << "no hidden directory is left";
}

TEST(ImportOptions, UsageAndLanguages) {
    TempDir in, out;
    testdata::writeDictd(in.path(), "words", kEnglishFrench);
    struct Case {
        Lines args;
        int status;
        std::string err;
    };
    // Status 2 means the command line itself was wrong. Status 1 means options that parse but name
    // something unusable, such as a code that is not a language or a charset that does not exist.
    const std::vector<Case> cases = {
        {{}, 2, "lexaro-import: expected FORWARD and at most one BACKWARD\n"},
        {{"a", "b", "c"}, 2, "lexaro-import: expected FORWARD and at most one BACKWARD\n"},
        {{"--bogus", "words"}, 2, "unknown option or missing argument"},
        {{"-l", "english", "words"}, 2, "--languages takes two ISO 639 codes"},
        {{"words"}, 2, "the languages of \"words\" cannot be told from its name"},
        {{"-l", "x1-fr", "words"}, 1, "\"x1\" is not a language code"},
        {{"-l", "en-fr", "--charset", "NO-SUCH-CHARSET", "words"}, 1, "NO-SUCH-CHARSET"},
    };
    for (const Case& c : cases) {
        Lines args = {"-o", out.path()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const ProgramResult r = lexaroImport(in.path(), args);
        EXPECT_EQ(r.status, c.status) << c.err;
        EXPECT_THAT(r.err, HasSubstr(c.err));
    }
    // None of the failing commands created anything in out.
    EXPECT_TRUE(fs::is_empty(out.path()));

    const ProgramResult help = lexaroImport(in.path(), {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, HasSubstr("Usage: lexaro-import [-o DIR] [OPTION]... FORWARD [BACKWARD]"));
    const ProgramResult version = lexaroImport(in.path(), {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_THAT(version.out, HasSubstr("lexaro-import "));

    // The dictionary's directory and .ini take the database's name, "words", while the data files
    // are named from the -l codes in both directions.
    const ProgramResult named = lexaroImport(in.path(), {"-o", out.path(), "-l", "en-fr", "words"});
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_TRUE(fs::exists(out.file("words/words.ini")));
    EXPECT_TRUE(fs::exists(out.file("words/en-fr.wb")));
    EXPECT_TRUE(fs::exists(out.file("words/fr-en.wb")));
}

TEST(ImportCharsets, CyrillicGetsItsOwnCharsetAndCodePage) {
    TempDir in, out;
    testdata::writeDictd(in.path(), "freedict-eng-rus",
                         {{{"house"}, "house /haʊs/\nдом\n"},
                          {{"yes"}, "yes /jes/\nда, ладно\n"}});
    const ProgramResult r = lexaroImport(in.path(), {"-o", out.path(), "freedict-eng-rus"});
    ASSERT_EQ(r.status, 0) << r.err;
    Imported dict(out.file("eng-rus"), "eng-rus");
    // The display code page for Cyrillic, CP866, instead of the CP850 used for English-French.
    EXPECT_EQ(dict.value("display", "codepage"), "CP866");
    // The forward translation is stored in the data charset the import chose (the test names it as
    // ISO-8859-5), and the backward look-up takes the same bytes.
    EXPECT_EQ(dict.forward("house"), "\xD4\xDE\xDC") << "ISO-8859-5";
    EXPECT_EQ(dict.backward("\xD4\xDE\xDC"), "house");
    EXPECT_EQ(lexaro(out.file("eng-rus"), {"-C", "eng-rus.ini"}).status, 0);

    // --charset overrides the charset chosen for the languages. --force is needed because eng-rus
    // already exists.
    const ProgramResult forced = lexaroImport(
        in.path(), {"-o", out.path(), "--force", "--charset", "KOI8-R", "freedict-eng-rus"});
    ASSERT_EQ(forced.status, 0) << forced.err;
    Imported koi8(out.file("eng-rus"), "eng-rus");
    // The same word, now stored in the KOI8-R bytes the option asked for.
    EXPECT_EQ(koi8.forward("house"), "\xC4\xCF\xCD") << "KOI8-R";
}

}  // namespace
