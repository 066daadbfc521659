#include "foundation/case_folding.h"

#include <gtest/gtest.h>

namespace {

// Texts that differ only in case fold alike, through the ICU loaded on the
// first call; others do not.
TEST(CaseFolding, FoldsAsUnicodeDoes) {
  struct Pair {
    const char* a;
    const char* b;
    bool alike;
  };
  const Pair kPairs[] = {
      {"Haus", "HAUS", true},           {"Straße", "STRASSE", true}, {"ΣΟΦΙΑ", "σοφια", true},
      {"Éclair", "éclair", true},       {"Haus", "Maus", false},     {"", "", true},
  };
  for (const Pair& p : kPairs)
    EXPECT_EQ(foldedCase(p.a) == foldedCase(p.b), p.alike) << p.a << " / " << p.b;
  EXPECT_EQ(foldedCase("HAUS"), u"haus");
  EXPECT_EQ(foldedCase("a\xFF"), u"a\uFFFD");  // an invalid byte
}

}  // namespace
