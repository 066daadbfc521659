#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "kit/pal.h"
#include "kit/testing.h"
#include "palmtop/mydl3.h"

namespace {

namespace kt = kit::testing;

class FilePicker : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lexaro-pick-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    kt::StopScreen();
    std::system(("rm -rf '" + dir_ + "'").c_str());
  }
  void Touch(const std::string& name) { std::ofstream(dir_ + "/" + name) << "x"; }
  // The DOS-style pattern for the directory.
  std::string Pattern(const char* names) { return dir_ + "\\" + names; }

  std::string dir_;
};

TEST_F(FilePicker, NothingMatchingGivesNothingAtOnce) {
  Touch("notes.txt");
  kt::StartScreen();
  EXPECT_EQ(FilePickList2(Pattern("*.ini").c_str(), 8, 50, 50), nullptr);
  EXPECT_TRUE(kt::ScreenAtKeys().empty());
}

TEST_F(FilePicker, OffersOnlyMatchingOrdinaryFiles) {
  Touch("en-fr.ini");
  Touch(".hidden.ini");
  Touch("notes.txt");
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

TEST_F(FilePicker, ReturnedNameOpensTheFileOnACaseSensitiveFileSystem) {
  Touch("WORDS.INI");
  kt::StartScreen("<Enter>");
  char* picked = FilePickList2(Pattern("w?rds.*").c_str(), 8, 50, 50);
  ASSERT_NE(picked, nullptr);
  EXPECT_TRUE(std::ifstream(dir_ + "/" + picked).good()) << picked;
  PalFree(picked);
}

}  // namespace
