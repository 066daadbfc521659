/*
 * Checks CodePage in several ways: known letters of several pages in both directions, the round
 * trip of every defined byte, characters a page lacks, names it refuses, agreement of each
 * built-in page with iconv's, and whole texts turned into UTF-8.
 */
#include "foundation/codepage.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "foundation/codepage_tables.h"

namespace {

// One row serves both directions: the byte must give the character, and the character must give
// the byte back.
struct Mapping {
  const char* page;
  unsigned char byte;
  char32_t character;
};

// Letters the dictionaries of several languages rely on, in the pages their
// files and screens use.
constexpr Mapping kMappings[] = {
    {"CP850", 0x82, U'é'},       {"CP850", 0x9E, U'×'},      {"CP850", 0xA4, U'ñ'},
    {"CP437", 0x9E, U'₧'},       {"CP866", 0xA4, U'д'},      {"CP866", 0xAE, U'о'},
    {"CP866", 0xAC, U'м'},       {"CP866", 0x80, U'А'},      {"KOI8-R", 0xC4, U'д'},
    {"KOI8-R", 0xCF, U'о'},      {"KOI8-R", 0xA3, U'ё'},     {"ISO-8859-5", 0xD4, U'д'},
    {"ISO-8859-5", 0xDC, U'м'},  {"CP852", 0x88, U'ł'},      {"CP852", 0xA5, U'ą'},
    {"CP852", 0xBE, U'ż'},       {"ISO-8859-2", 0xB3, U'ł'}, {"ISO-8859-2", 0xBF, U'ż'},
    {"ISO-8859-15", 0xA4, U'€'}, {"CP1252", 0x80, U'€'},     {"CP1252", 0x93, U'“'},
    {"ISO-8859-1", 0xE9, U'é'},  {"CP737", 0x80, U'Α'},      {"CP850", 'a', U'a'},
    {"CP850", '\n', U'\n'},
};

TEST(CodePage, MapsBytesAndCharactersBothWays) {
  for (const Mapping& m : kMappings) {
    const auto page = CodePage::Open(m.page);
    ASSERT_TRUE(page) << m.page;
    EXPECT_EQ(page->name(), m.page);
    EXPECT_EQ(page->toUnicode(m.byte), m.character) << m.page << " " << int(m.byte);
    EXPECT_EQ(page->fromUnicode(m.character), m.byte) << m.page << " " << int(m.byte);
  }
}

TEST(CodePage, EveryDefinedByteComesBackFromItsCharacter) {
  for (const char* name : {"CP850", "CP437", "CP866", "CP852", "KOI8-R", "ISO-8859-5", "CP1252"}) {
    const auto page = CodePage::Open(name);
    ASSERT_TRUE(page) << name;
    for (int byte = 0; byte < 256; ++byte) {
      // Undefined bytes are skipped, since fromUnicode gives nothing for U+FFFD.
      if (page->toUnicode(byte) == U'\uFFFD') continue;
      // A shared character maps back only to its lower byte, so this also requires the listed
      // pages to have no character twice.
      EXPECT_EQ(page->fromUnicode(page->toUnicode(byte)), byte) << name << byte;
    }
  }
}

TEST(CodePage, LacksWhatThePageDoesNotHave) {
  const auto cp850 = CodePage::Open("CP850");
  EXPECT_EQ(cp850->fromUnicode(U'€'), std::nullopt);
  EXPECT_EQ(cp850->fromUnicode(U'ж'), std::nullopt);
  EXPECT_EQ(cp850->fromUnicode(U'œ'), std::nullopt);
  const auto cp1252 = CodePage::Open("CP1252");
  EXPECT_EQ(cp1252->toUnicode(0x81), U'\uFFFD');  // undefined in the page
  EXPECT_EQ(cp1252->fromUnicode(U'\uFFFD'), std::nullopt);
}

TEST(CodePage, RefusesUnknownAndMultiByteNames) {
  EXPECT_FALSE(CodePage::Open("NO-SUCH-PAGE"));
  EXPECT_FALSE(CodePage::Open(""));
  // iconv knows UTF-8, but each byte 128-255 alone is invalid, so the check for 128 undefined
  // bytes refuses it.
  EXPECT_FALSE(CodePage::Open("UTF-8"));
}

// The pages opened without iconv hold exactly what iconv gives, under each
// name they answer to.
TEST(CodePage, BuiltInPagesAreIconvsPages) {
  for (const std::string& name : builtInCodePages()) {
    SCOPED_TRACE(name);
    const auto builtIn = CodePage::Open(name);
    // OpenThroughIconv skips the built-in tables and gives the reference page.
    const auto iconvs = CodePage::OpenThroughIconv(name);
    ASSERT_TRUE(builtIn && iconvs);
    EXPECT_EQ(builtIn->name(), name);
    for (int byte = 0; byte < 256; ++byte) {
      const char32_t c = iconvs->toUnicode(static_cast<unsigned char>(byte));
      EXPECT_EQ(builtIn->toUnicode(static_cast<unsigned char>(byte)), c) << byte;
      // Comparing the way back too makes both agree on which byte a shared character gets.
      EXPECT_EQ(builtIn->fromUnicode(c), iconvs->fromUnicode(c)) << byte;
    }
  }
}

TEST(CodePage, ConvertsWholeTextsToUtf8) {
  EXPECT_EQ(CodePage::Open("CP866")->toUtf8("\xA4\xAE\xAC"), "дом");
  // 0x82 is é in CP850; the ASCII letters and the newline pass through unchanged.
  EXPECT_EQ(CodePage::Open("CP850")->toUtf8("m\x82t\x82o\n"), "météo\n");
  // The undefined byte 0x81 comes out as U+FFFD in UTF-8.
  EXPECT_EQ(CodePage::Open("CP1252")->toUtf8("a\x81"), "a\uFFFD");
  EXPECT_EQ(CodePage::Open("CP850")->toUtf8(""), "");
}

}  // namespace
