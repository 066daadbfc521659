// The language subtags of the codes dictionaries are commonly named by,
// known without asking ICU: canonicalising a code through ICU loads its alias
// tables, a noticeable part of importing a small dictionary.
#pragma once

#include <unicode/locid.h>

#include <optional>
#include <string>
#include <string_view>

// The subtag ICU canonicalises a lower-case code to ("deu" and "de" both
// give "de"); nothing when the code is not in the table.
std::optional<std::string_view> knownLanguage(std::string_view code);

// The locale ICU canonicalises the code to, from the table where it can.
icu::Locale canonicalLocale(const std::string& code);

struct LanguageCode {
    std::string_view code;      // ISO 639-2/3: "deu"
    std::string_view language;  // what ICU gives for it: "de"
};

// The whole table, for checking it against ICU.
extern const LanguageCode kLanguageCodes[];
extern const size_t kLanguageCodeCount;
