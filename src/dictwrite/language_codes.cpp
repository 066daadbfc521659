/*
 * Canonicalises ISO 639 codes from a fixed table of three-letter codes and the subtags ICU gives
 * for them, so a listed language needs no call into ICU's alias tables; any other code goes to
 * ICU's createCanonical.
 */
#include "dictwrite/language_codes.h"

#include <iterator>

// The languages of the FreeDict dictionaries Debian packages.
constexpr LanguageCode kLanguageCodes[] = {
    {"afr", "af"},  {"ara", "ar"},   {"ast", "ast"}, {"bre", "br"},   {"bul", "bg"},
    {"cat", "ca"},  {"ces", "cs"},   {"ckb", "ckb"}, {"cym", "cy"},   {"dan", "da"},
    {"deu", "de"},  {"ell", "el"},   {"eng", "en"},  {"epo", "eo"},   {"fin", "fi"},
    {"fra", "fr"},  {"gla", "gd"},   {"gle", "ga"},  {"hin", "hi"},   {"hrv", "hr"},
    {"hun", "hu"},  {"ind", "id"},   {"isl", "is"},  {"ita", "it"},   {"jpn", "ja"},
    {"kha", "kha"}, {"kmr", "ku"},   {"kur", "ku"},  {"lat", "la"},   {"lit", "lt"},
    {"mkd", "mk"},  {"nld", "nl"},   {"nno", "nn"},  {"nob", "nb"},   {"nor", "no"},
    {"oci", "oc"},  {"pol", "pl"},   {"por", "pt"},  {"rom", "rom"},  {"rus", "ru"},
    {"san", "sa"},  {"slk", "sk"},   {"slv", "sl"},  {"spa", "es"},   {"srp", "sr"},
    {"swe", "sv"},  {"swh", "sw"},   {"tur", "tr"},  {"wol", "wo"},
};
// The array is declared extern without a size in the header, so its length is exported separately.
constexpr size_t kLanguageCodeCount = std::size(kLanguageCodes);

std::optional<std::string_view> knownLanguage(std::string_view code) {
    for (const LanguageCode& known : kLanguageCodes)
        if (known.code == code || known.language == code) return known.language;
    return std::nullopt;
}

icu::Locale canonicalLocale(const std::string& code) {
    if (const auto known = knownLanguage(code)) return icu::Locale(std::string(*known).c_str());
    return icu::Locale::createCanonical(code.c_str());
}
