/*
 * Tests the file and dictionary pickers against real files in a fresh temporary directory. It
 * covers which files match and are offered, how each dictionary title is read in its file's own
 * code page, and that the returned name opens the file when the pattern's case differs. It also
 * checks how the dictionary picker merges and orders the current, user and installed dictionaries.
 * SetUp makes the directory; TearDown stops the screen and removes the directory. Tests that
 * change the working directory restore it before asserting, so a failure cannot leave it changed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "config/dictionary_places.h"
#include "kit/pal.h"
#include "kit/testing.h"
#include "palmtop/mydl3.h"

namespace {

namespace kt = kit::testing;

class FilePicker : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the trailing XXXXXX in place, so the array must be writable and then names
    // the new directory.
    char pattern[] = "/tmp/lexaro-pick-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    kt::StopScreen();
    // The quotes keep the path one word for the shell while rm -rf removes everything the test
    // made.
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  // Writes one character, so each file exists and is not empty.
  void Touch(const std::string& name) { std::ofstream(dir_ + "/" + name) << "x"; }
  // The DOS-style pattern for the directory.
  std::string Pattern(const char* names) { return dir_ + "\\" + names; }

  std::string dir_;
};

TEST_F(FilePicker, NothingMatchingGivesNothingAtOnce) {
  Touch("notes.txt");
  kt::StartScreen();
  EXPECT_EQ(FilePickList2(Pattern("*.ini").c_str(), 8, 50, 50), nullptr);
  // Nothing matched, so no menu was drawn and no screen was captured at a key.
  EXPECT_TRUE(kt::ScreenAtKeys().empty());
}

TEST_F(FilePicker, OffersOnlyMatchingOrdinaryFiles) {
  Touch("en-fr.ini");
  Touch(".hidden.ini");
  Touch("notes.txt");
  // A directory whose name matches the pattern must still not be offered.
  ASSERT_EQ(mkdir((dir_ + "/backup.ini").c_str(), 0755), 0);
  kt::StartScreen("<Down><Enter>");
  char* picked = FilePickList2(Pattern("*.ini").c_str(), 8, 50, 50);
  ASSERT_NE(picked, nullptr);
  EXPECT_STREQ(picked, "en-fr.ini") << "the only choice, so Down wraps to it";
  PalFree(picked);
  const std::string& menu = kt::ScreenAtKeys().at(0);
  EXPECT_THAT(menu, ::testing::Not(::testing::HasSubstr("Backup")));
  EXPECT_THAT(menu, ::testing::Not(::testing::HasSubstr("hidden")));
  EXPECT_THAT(menu, ::testing::Not(::testing::HasSubstr("Notes")));
}

// Each title is read in its own dictionary's code page, whatever the page of
// the dictionary in use; files that are no dictionary show their name alone.
TEST_F(FilePicker, ShowsEachDictionarysTitleInItsOwnCodePage) {
  // The from value is raw bytes in the code page that [display] names, and the menu must show it
  // decoded.
  std::ofstream(dir_ + "/ru-en.ini") << "[languages]\nfrom=\x90\xe3\xe1\xe1\xaa\xa8\xa9\nto=English\n"
                                        "[display]\ncodepage=CP866\n";
  // fr-en.ini names no code page in its file.
  std::ofstream(dir_ + "/fr-en.ini") << "[languages]\nfrom=Fran\x87" "ais\nto=English\n";
  // The line without an equals sign makes this file no dictionary, so it gets no title and
  // "Deutsch" never shows.
  std::ofstream(dir_ + "/broken.ini") << "[languages]\nfrom=Deutsch\nno equals sign here\n";
  Touch("notes.ini");
  kt::StartScreen("<Esc>");
  EXPECT_EQ(FilePickList2(Pattern("*.ini").c_str(), 8, 50, 50), nullptr);
  const std::string& menu = kt::ScreenAtKeys().at(0);
  EXPECT_THAT(menu, ::testing::ContainsRegex("ru-en.ini +Русский to English dictionary"));
  EXPECT_THAT(menu, ::testing::ContainsRegex("fr-en.ini +Français to English dictionary"));
  // Only spaces between the name and the frame bar: no title is shown.
  EXPECT_THAT(menu, ::testing::ContainsRegex("broken.ini +│"));
  EXPECT_THAT(menu, ::testing::ContainsRegex("notes.ini +│"));
  EXPECT_THAT(menu, ::testing::Not(::testing::HasSubstr("Deutsch")));
}

TEST_F(FilePicker, ReturnedNameOpensTheFileOnACaseSensitiveFileSystem) {
  Touch("WORDS.INI");
  kt::StartScreen("<Enter>");
  // The pattern is lower case while the file is WORDS.INI; opening the returned name proves it is
  // the name on disk.
  char* picked = FilePickList2(Pattern("w?rds.*").c_str(), 8, 50, 50);
  ASSERT_NE(picked, nullptr);
  EXPECT_TRUE(std::ifstream(dir_ + "/" + picked).good()) << picked;
  PalFree(picked);
}

// en-fr.ini sits under both user/de and installed/sample but is offered once. The menu therefore
// holds three names, and End picks the last of them.
TEST_F(FilePicker, DictionariesOfTheDictionaryDirectoriesFollowThoseOfTheCurrentOne) {
  for (const char* sub : {"/here", "/user", "/user/de", "/installed", "/installed/sample"})
    ASSERT_EQ(mkdir((dir_ + sub).c_str(), 0755), 0);
  Touch("here/words.ini");
  Touch("user/de/de-en.ini");
  Touch("user/de/en-fr.ini");
  Touch("installed/sample/en-fr.ini");
  Touch("installed/sample/notes.txt");
  const std::filesystem::path previous = std::filesystem::current_path();
  // The current directory is "here", so the ".\*.ini" pattern finds words.ini first.
  std::filesystem::current_path(dir_ + "/here");

  kt::StartScreen("<End><Enter>");
  char* picked = DictionaryPickList({dir_ + "/user", dir_ + "/installed"}, 8, 50, 50);
  // Restored before any assertion can end the test.
  std::filesystem::current_path(previous);
  ASSERT_NE(picked, nullptr);
  EXPECT_STREQ(picked, "en-fr.ini") << "the last of three names: en-fr.ini is offered once";
  PalFree(picked);
  const std::string& menu = kt::ScreenAtKeys().at(0);
  EXPECT_THAT(menu, ::testing::HasSubstr("words.ini"));
  EXPECT_THAT(menu, ::testing::HasSubstr("de-en.ini"));
  EXPECT_THAT(menu, ::testing::Not(::testing::HasSubstr("notes")));
}

// The title comes from the file the name opens: the first one found.
TEST_F(FilePicker, DictionaryTitlesComeFromTheFileEachNameOpens) {
  for (const char* sub : {"/here", "/user", "/user/ru", "/installed", "/installed/ru"})
    ASSERT_EQ(mkdir((dir_ + sub).c_str(), 0755), 0);
  // Both groups hold en-ru.ini. The user's copy is found first, so its title shows and the
  // installed copy's "Old" does not.
  std::ofstream(dir_ + "/user/ru/en-ru.ini") << "[languages]\nfrom=English\nto=\x90\xe3\xe1\xe1\xaa\xa8\xa9\n"
                                                "[display]\ncodepage=CP866\n";
  std::ofstream(dir_ + "/installed/ru/en-ru.ini") << "[languages]\nfrom=Old\nto=Russian\n";
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir_ + "/here");
  kt::StartScreen("<Esc>");
  EXPECT_EQ(DictionaryPickList({dir_ + "/user", dir_ + "/installed"}, 8, 50, 50), nullptr);
  std::filesystem::current_path(previous);
  const std::string& menu = kt::ScreenAtKeys().at(0);
  EXPECT_THAT(menu, ::testing::ContainsRegex("en-ru.ini +English to Русский dictionary"));
  EXPECT_THAT(menu, ::testing::Not(::testing::HasSubstr("Old")));
}

// The user's dictionaries sorted by name, whatever directory holds each (the
// sample's en-fr.ini among imported pairs), then the installed ones; the
// current directory's come first as the directory lists them.
TEST_F(FilePicker, DictionariesAreSortedByNameTheUsersOwnFirst) {
  // User directories are made out of name order, and installed a/zzz.ini and b/abc.ini must still
  // sort as abc before zzz. En-fr.ini lives in both groups.
  for (const char* sub : {"/here", "/user", "/installed"}) ASSERT_EQ(mkdir((dir_ + sub).c_str(), 0755), 0);
  for (const char* name : {"spa-eng", "eng-rus", "ces-eng", "pol-eng"}) {
    ASSERT_EQ(mkdir((dir_ + "/user/" + name).c_str(), 0755), 0);
    Touch(std::string("user/") + name + "/" + name + ".ini");
  }
  for (const char* sub : {"/user/sample", "/installed/sample", "/installed/b", "/installed/a"})
    ASSERT_EQ(mkdir((dir_ + sub).c_str(), 0755), 0);
  Touch("user/sample/En-fr.ini");
  Touch("installed/sample/En-fr.ini");
  Touch("installed/a/zzz.ini");
  Touch("installed/b/abc.ini");
  Touch("here/words.ini");
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir_ + "/here");
  kt::StartScreen("<Esc>");
  EXPECT_EQ(DictionaryPickList({dir_ + "/user", dir_ + "/installed"}, 8, 50, 50), nullptr);
  std::filesystem::current_path(previous);

  const std::string& menu = kt::ScreenAtKeys().at(0);
  std::vector<std::pair<size_t, std::string>> shown;
  for (const char* name : {"words.ini", "ces-eng.ini", "En-fr.ini", "eng-rus.ini", "pol-eng.ini",
                           "spa-eng.ini", "abc.ini", "zzz.ini"}) {
    // Each name must appear exactly once; sorting by position then gives the menu order.
    const size_t at = menu.find(name);
    ASSERT_NE(at, std::string::npos) << name << " is not offered:\n" << menu;
    EXPECT_EQ(menu.find(name, at + 1), std::string::npos) << name << " is offered twice";
    shown.emplace_back(at, name);
  }
  std::sort(shown.begin(), shown.end());
  std::vector<std::string> order;
  for (const auto& [at, name] : shown) order.push_back(name);
  // The comparison ignores case: "en-" against "eng" compares '-' with 'g', so En-fr.ini precedes
  // eng-rus.ini.
  EXPECT_THAT(order, ::testing::ElementsAre("words.ini", "ces-eng.ini", "En-fr.ini", "eng-rus.ini",
                                            "pol-eng.ini", "spa-eng.ini", "abc.ini", "zzz.ini"));
}

}  // namespace
