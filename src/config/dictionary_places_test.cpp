/*
 * Tests name resolution in a scratch tree that is also the current directory, so relative names
 * exercise the rule that a file present here wins. Places switches into the tree in SetUp and back
 * in TearDown, and points the user and installed places at two subdirectories of the tree. write
 * creates any missing parent directories before writing the file, so one call lays out a whole
 * dictionary directory.
 */
#include "config/dictionary_places.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "database/testing/record_file.h"

namespace {

namespace fs = std::filesystem;

std::string contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A scratch tree that is also the current directory:
//   user/<dictionaries>, installed/<dictionaries>, and whatever a test adds.
class Places : public testing::Test {
protected:
    void SetUp() override
    {
        // The saved directory is restored in TearDown; later tests in the same process would
        // otherwise resolve relative paths inside a removed scratch tree.
        previous = fs::current_path();
        fs::current_path(dir.path());
        // The two places need not exist yet; each test's writes create them.
        places = {dir.file("user"), dir.file("installed")};
    }
    void TearDown() override { fs::current_path(previous); }

    void write(const std::string& name, const std::string& text = "x")
    {
        fs::create_directories(fs::path(dir.file(name)).parent_path());
        testdata::writeBytes(dir.file(name), text);
    }

    testdata::TempDir dir;
    fs::path previous;
    DictionaryPlaces places;
};

TEST(ConfigurationFileName, AddsTheExtensionOnlyToANameWithoutAnyDot)
{
    EXPECT_EQ(configurationFileName("words"), "words.ini");
    EXPECT_EQ(configurationFileName("words.cfg"), "words.cfg");
    EXPECT_EQ(configurationFileName("../words"), "../words");
    // The dot in "dict.d" is enough to stop ".ini" being added.
    EXPECT_EQ(configurationFileName("dict.d/words"), "dict.d/words");
}

TEST_F(Places, AGivenPathWinsThenTheUsersDictionariesThenTheInstalledOnes)
{
    write("user/b-first/de-en.ini");
    write("user/a-first/fr-en.ini");
    write("installed/sample/fr-en.ini");
    write("installed/sample/en-fr.ini");
    write("installed/de/de-en.ini");
    write("de-en.ini");

    // "de-en.ini" exists in the current directory, so the dictionary copies are never looked at.
    EXPECT_EQ(findConfiguration("de-en.ini", places), "de-en.ini") << "present here";
    // user/a-first sorts before user/b-first, and the user place comes before installed/sample.
    EXPECT_EQ(findConfiguration("fr-en.ini", places), dir.file("user/a-first/fr-en.ini"));
    EXPECT_EQ(findConfiguration("en-fr.ini", places), dir.file("installed/sample/en-fr.ini"));
    EXPECT_EQ(findConfiguration("nowhere.ini", places), "nowhere.ini");
    EXPECT_EQ(findConfiguration("sub/fr-en.ini", places), "sub/fr-en.ini")
        << "a name with a directory is a path, not a dictionary name";
    // With both places empty, there is nothing to search.
    EXPECT_EQ(findConfiguration("fr-en.ini", {"", ""}), "fr-en.ini");
}

TEST_F(Places, DirectoriesListsUserThenInstalledDictionariesInNameOrder)
{
    write("user/zz/z.ini");
    write("user/aa/a.ini");
    // A file directly inside user is not a dictionary directory, so it is not listed.
    write("user/not-a-dictionary.ini");
    write("installed/sample/en-fr.ini");
    EXPECT_EQ(places.directories(),
              (std::vector<std::string>{dir.file("user/aa"), dir.file("user/zz"),
                                        dir.file("installed/sample")}));
    // A place that does not exist gives no directories instead of an error.
    EXPECT_TRUE((DictionaryPlaces{dir.file("none"), ""}).directories().empty());
}

TEST_F(Places, ConfigurationsAreEveryDictionaryOnceAsANameFindsIt)
{
    write("user/zz/z.ini");
    write("user/zz/z.wb");
    write("user/aa/b.ini");
    write("user/aa/a.ini");
    write("user/en-fr/en-fr.ini");     // the user's copy of the installed sample
    write("installed/sample/en-fr.ini");
    write("installed/sample/notes.ini.txt");
    // z.wb is not a configuration. The user's en-fr/en-fr.ini hides installed/sample/en-fr.ini,
    // and notes.ini.txt is excluded.
    EXPECT_EQ(places.configurations(),
              (std::vector<std::string>{dir.file("user/aa/a.ini"), dir.file("user/aa/b.ini"),
                                        dir.file("user/en-fr/en-fr.ini"), dir.file("user/zz/z.ini")}));
    // Without a user place, the installed sample is listed itself.
    EXPECT_EQ((DictionaryPlaces{"", dir.file("installed")}).configurations(),
              (std::vector<std::string>{dir.file("installed/sample/en-fr.ini")}));
}

TEST_F(Places, AnInstalledDictionaryIsWorkedOnInACopyMadeOnceAndNeverOverwritten)
{
    write("installed/sample/en-fr.ini", "config");
    write("installed/sample/en-fr.wb", "records");
    write("installed/sample/en-fr-user.wb", "");
    // The installed user file is read-only; the test checks that its copy is still writable.
    chmod(dir.file("installed/sample/en-fr-user.wb").c_str(), 0444);

    const std::string copy = dir.file("user/sample/en-fr.ini");
    ASSERT_EQ(findWorkingConfiguration("en-fr.ini", places), copy);
    EXPECT_EQ(contents(copy), "config");
    EXPECT_EQ(contents(dir.file("user/sample/en-fr.wb")), "records");
    EXPECT_EQ(access(dir.file("user/sample/en-fr-user.wb").c_str(), W_OK), 0)
        << "learning writes the user file";

    // From then on the copy is the user's dictionary: found first, and what
    // was learnt in it stays even when the installed one changes.
    testdata::writeBytes(dir.file("user/sample/en-fr-user.wb"), "learnt");
    write("installed/sample/en-fr.ini", "newer config");
    write("installed/sample/en-fr-user.wb", "");
    // The second call finds user/sample first, so nothing is copied again and the newer installed
    // files are not taken.
    EXPECT_EQ(findWorkingConfiguration("en-fr.ini", places), copy);
    EXPECT_EQ(contents(dir.file("user/sample/en-fr-user.wb")), "learnt");
    EXPECT_EQ(contents(copy), "config");
}

TEST_F(Places, OnlyAnInstalledDictionaryFoundByNameIsCopied)
{
    write("installed/sample/en-fr.ini");
    write("user/mine/de-en.ini");
    const std::string installed = dir.file("installed/sample/en-fr.ini");
    // An absolute path contains "/", so it returns unchanged and is not copied.
    EXPECT_EQ(findWorkingConfiguration(installed, places), installed) << "a given path wins";
    EXPECT_EQ(findWorkingConfiguration("de-en.ini", places), dir.file("user/mine/de-en.ini"));
    // With an empty user place there is nowhere to copy to, so the installed path is returned.
    EXPECT_EQ(findWorkingConfiguration("en-fr.ini", {"", places.installed}), installed)
        << "nowhere to copy to";
    // Proves that none of the three calls above made a copy.
    EXPECT_FALSE(fs::exists(dir.file("user/sample")));
}

TEST_F(Places, UserPlaceFollowsXdgDataHomeThenHome)
{
    struct Case {
        const char* xdg;  // null: unset
        const char* home;
        std::string expected;
    };
    // An absolute XDG_DATA_HOME is used. An unset, relative or empty one falls back to HOME. An
    // empty HOME with no XDG_DATA_HOME gives no user place.
    const Case cases[] = {
        {"/data", "/home/ann", "/data/lexaro"},
        {nullptr, "/home/ann", "/home/ann/.local/share/lexaro"},
        {"relative", "/home/ann", "/home/ann/.local/share/lexaro"},
        {"", "/home/ann", "/home/ann/.local/share/lexaro"},
        {nullptr, "", ""},
    };
    // HOME is restored after the cases, and XDG_DATA_HOME is left unset.
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const Case& c : cases) {
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1); else unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(DictionaryPlaces::fromEnvironment().user, c.expected)
            << (c.xdg ? c.xdg : "(unset)") << " " << c.home;
    }
    setenv("HOME", savedHome.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
}

TEST_F(Places, DataFilesAreTakenFromHereThenBesideTheConfiguration)
{
    write("dict/words.ini");
    write("dict/en-de.wb");
    write("dict/both.wb");
    write("both.wb");
    const std::string config = dir.file("dict/words.ini");
    // en-de.wb is missing from the current directory, so it is taken beside the configuration.
    EXPECT_EQ(dataFilePath("en-de.wb", config), dir.file("dict/en-de.wb"));
    // A relative configuration path gives a relative result.
    EXPECT_EQ(dataFilePath("en-de.wb", "dict/words.ini"), "dict/en-de.wb");
    // A file present in the current directory wins over one beside the configuration.
    EXPECT_EQ(dataFilePath("both.wb", config), "both.wb") << "here wins";
    EXPECT_EQ(dataFilePath("missing.wb", config), "missing.wb") << "named as configured";
    EXPECT_EQ(dataFilePath("/abs/en-de.wb", config), "/abs/en-de.wb");
    EXPECT_EQ(dataFilePath("", config), "");
    // "words.ini" has no directory part, so there is nowhere beside it to look.
    EXPECT_EQ(dataFilePath("en-de.wb", "words.ini"), "en-de.wb");
}

}  // namespace
