#include "dictwrite/language_codes.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <string>

namespace {

std::string icuLanguage(std::string_view code) {
    return icu::Locale::createCanonical(std::string(code).c_str()).getLanguage();
}

// The table stands in for ICU: each code, and each subtag given as a code
// itself, must come out as ICU would canonicalise it.
TEST(LanguageCodes, AgreeWithIcu) {
    for (size_t i = 0; i < kLanguageCodeCount; ++i) {
        const LanguageCode& known = kLanguageCodes[i];
        EXPECT_EQ(icuLanguage(known.code), known.language) << known.code;
        EXPECT_EQ(icuLanguage(known.language), known.language) << known.language;
        EXPECT_EQ(knownLanguage(known.code), known.language) << known.code;
        EXPECT_EQ(knownLanguage(known.language), known.language) << known.language;
        for (const std::string_view code : {known.code, known.language}) {
            const icu::Locale canonical = icu::Locale::createCanonical(std::string(code).c_str());
            EXPECT_EQ(canonicalLocale(std::string(code)), canonical) << code;
        }
    }
}

TEST(LanguageCodes, LeavesUnknownCodesToIcu) {
    EXPECT_EQ(knownLanguage("heb"), std::nullopt);
    EXPECT_EQ(knownLanguage("iw"), std::nullopt);  // a withdrawn code ICU renames
}

}  // namespace
