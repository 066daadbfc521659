/*
 * Creates a fresh temporary directory for each test, fills it with files and checks what FindFiles
 * returns for several patterns. Find also checks the null terminator and that freeing resets the
 * count to zero.
 */
#include "kit/files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using ::testing::UnorderedElementsAre;

class FindingFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the Xs in place, so the array must be writable.
    char pattern[] = "/tmp/lexaro-find-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::system(("rm -rf '" + dir_ + "'").c_str()); }
  void Touch(const std::string& name) { std::ofstream(dir_ + "/" + name) << "x"; }
  std::vector<std::string> Find(const std::string& pattern) {
    FoundFiles found = FindFiles((dir_ + pattern).c_str());
    std::vector<std::string> names(found.names, found.names + found.count);
    EXPECT_EQ(found.names[found.count], nullptr);
    FreeFoundFiles(found);
    EXPECT_EQ(found.count, 0);
    return names;
  }
  std::string dir_;
};

TEST_F(FindingFiles, MatchesWildcardsInEitherCaseAndOnlyOrdinaryVisibleFiles) {
  for (const char* name : {"en-fr.ini", "Words.INI", "de.ini.bak", ".hidden.ini", "a.ini"}) Touch(name);
  ASSERT_EQ(mkdir((dir_ + "/backup.ini").c_str(), 0755), 0);
  ASSERT_EQ(symlink("en-fr.ini", (dir_ + "/link.ini").c_str()), 0);
  // The backslash works as a separator here. The link counts because it points to an ordinary
  // file, while the directory, the dot file and "de.ini.bak" are left out.
  EXPECT_THAT(Find("\\*.ini"), UnorderedElementsAre("en-fr.ini", "Words.INI", "a.ini", "link.ini"));
  EXPECT_THAT(Find("/?.ini"), UnorderedElementsAre("a.ini"));
  EXPECT_THAT(Find("\\*.txt"), UnorderedElementsAre());
  // A missing directory still gives an allocated empty list, which must be freed.
  FoundFiles none = FindFiles("/no/such/dir/*.ini");
  EXPECT_EQ(none.count, 0);
  FreeFoundFiles(none);
}

TEST_F(FindingFiles, NamesTakeTheDosCaseWhenThatStillNamesTheFile) {
  Touch("Words.ini");
  Touch("NOTES.INI");  // "Notes.ini" is another name here: kept as it is
  EXPECT_THAT(Find("\\*.ini"), UnorderedElementsAre("Words.ini", "NOTES.INI"));
}

TEST_F(FindingFiles, StopsAtTheLimit) {
  // Creates 517 matching files and expects exactly 512 names back.
  for (int i = 0; i < kMaxFoundFiles + 5; ++i) Touch("f" + std::to_string(i) + ".ini");
  EXPECT_EQ(Find("/*.ini").size(), static_cast<size_t>(kMaxFoundFiles));
}

}  // namespace
