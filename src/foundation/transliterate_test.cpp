#include "foundation/transliterate.h"

#include <gtest/gtest.h>

#include "foundation/latin_folding.h"

namespace {

struct Case {
  const char* page;
  char32_t character;
  std::optional<std::string> spelling;
};

const Case kCases[] = {
    {"CP850", U'œ', "oe"},         {"CP850", U'Œ', "OE"},        {"CP850", U'„', "\""},
    {"CP850", U'“', "\""},         {"CP850", U'”', "\""},        {"CP850", U'–', "-"},
    {"CP850", U'—', "-"},          {"CP850", U'’', "'"},         {"CP850", U'ł', "l"},
    {"CP850", U'ß', "ß"},          {"ISO-8859-5", U'ß', "ss"},   {"ISO-8859-5", U'é', "e"},
    {"CP852", U'ł', "ł"},          {"CP866", U'д', "д"},         {"CP1252", U'œ', "œ"},
    // Other scripts are never romanised.
    {"CP850", U'ж', std::nullopt}, {"ISO-8859-2", U'Ж', std::nullopt}, {"CP850", U'α', std::nullopt},
    {"CP850", U'中', std::nullopt},
    // A spelling with a comma would split a translation in two.
    {"CP850", U'，', std::nullopt}, {"CP850", U'‚', "'"},
    // Digits above or below the line, in formulas.
    {"ISO-8859-1", U'₂', "2"},     {"ISO-8859-15", U'⁹', "9"},
};

TEST(Transliterate, SpellsMissingCharactersInThePageOrRefuses) {
  for (const Case& c : kCases) {
    const auto page = CodePage::Open(c.page);
    ASSERT_TRUE(page) << c.page;
    EXPECT_EQ(transliterate(c.character, *page), c.spelling) << c.page << " U+" << std::hex << int(c.character);
  }
}

TEST(Transliterate, NeverSpellsAMissingCharacterWithACommaOrNothing) {
  const auto page = CodePage::Open("CP437");
  for (char32_t c = 0xA0; c < 0x3000; ++c) {
    if (page->fromUnicode(c)) continue;
    if (const auto spelling = transliterate(c, *page)) {
      EXPECT_FALSE(spelling->empty()) << std::hex << int(c);
      EXPECT_EQ(spelling->find(','), std::string::npos) << std::hex << int(c);
    }
  }
}

// The characters whose folding is built in fold as ICU's transliterator folds
// them: a newer ICU that spells one otherwise shows here.
TEST(Transliterate, BuiltInFoldingIsIcus) {
  for (char32_t c = 0x80; c < 0x10000; ++c) {
    if (const std::optional<std::u32string_view> folding = builtInFolding(c)) {
      EXPECT_EQ(*folding, foldingThroughIcu(c)) << std::hex << int(c);
    }
  }
  // Latin letters, the phonetic alphabet, punctuation, symbols and the scripts
  // of the FreeDict pairs need no ICU.
  for (const char32_t c : {U'é', U'ł', U'ṭ', U'ɪ', U'ˈ', U'ə', U'ʊ', U'…', U'€', U'\u0085', U'ж',
                           U'α', U'ἀ', U'अ', U'ש', U'ا', U'か', U'中', U'한'})
    EXPECT_TRUE(builtInFolding(c)) << std::hex << int(c);
}

}  // namespace
