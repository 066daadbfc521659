/*
 * Finds the Hunspell dictionary files for a language code and writes a section naming them for
 * both sides of a dictionary. hunspellDictionary turns the code into a locale and fills in its
 * likely country. It then tries paths in order: language_COUNTRY, the bare language, then every
 * other language_* pair in the directory, sorted. The first path whose .aff and .dic both exist,
 * and whose words give stems, wins. hunspellSection runs this for the from and to codes, adds
 * englishForms to any English side, and returns an empty string when neither side found anything.
 */
#include "import/hunspell_dictionaries.h"

#include <unicode/locid.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "database/stemmer.h"
#include "dictwrite/language_codes.h"

namespace fs = std::filesystem;

namespace {

// Both files must exist. The error_code overload makes an unreadable path count as not installed
// instead of throwing.
bool installed(const fs::path& name) {
    std::error_code error;
    return fs::is_regular_file(name.string() + ".aff", error) &&
           fs::is_regular_file(name.string() + ".dic", error);
}

// Whether some word of the dictionary takes an affix ("word/FLAGS") or names
// its stem ("word st:stem"). A plain list of forms (Debian's el_GR: 828,000
// words, 64 MB once read) gives every form as its own stem, so it would cost
// each miss its reading and never find a stem.
bool givesStems(const fs::path& name) {
    std::ifstream dic(name.string() + ".dic", std::ios::binary);
    std::string line;
    // Skipped because the first line holds the word count, not a word.
    std::getline(dic, line);  // the word count
    while (std::getline(dic, line)) {
        const std::string_view word(line);
        // The first word with an affix or stem is enough, so reading stops there. A plain list of
        // forms is read to its end.
        if (word.find('/') != std::string_view::npos || word.find("st:") != std::string_view::npos)
            return true;
    }
    return false;
}

}  // namespace

std::string hunspellDictionary(const std::string& code, const std::string& directory) {
    icu::Locale likely = canonicalLocale(code);
    UErrorCode status = U_ZERO_ERROR;
    // Fills in the country, e.g. "pl" becomes pl_Latn_PL, so "pl_PL" is tried first.
    likely.addLikelySubtags(status);
    const std::string language = likely.getLanguage();
    if (language.empty()) return "";
    std::vector<fs::path> choices;
    // A country path is tried only when the subtags were found and a country is set.
    if (U_SUCCESS(status) && *likely.getCountry() != '\0')
        choices.push_back(fs::path(directory) / (language + "_" + likely.getCountry()));
    choices.push_back(fs::path(directory) / language);
    std::vector<fs::path> others;
    std::error_code error;
    // With the error_code, a missing directory adds no other paths instead of throwing.
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
        const std::string stem = entry.path().stem().string();
        if (entry.path().extension() == ".aff" && stem.starts_with(language + "_"))
            others.push_back(entry.path().parent_path() / stem);
    }
    // Sorted so the choice does not depend on the order the directory lists its files in.
    std::sort(others.begin(), others.end());
    choices.insert(choices.end(), others.begin(), others.end());
    for (const fs::path& choice : choices)
        if (installed(choice) && givesStems(choice)) return choice.string();
    return "";
}

bool isEnglish(const std::string& code) {
    return std::string(canonicalLocale(code).getLanguage()) == "en";
}

std::string hunspellSection(const std::string& from, const std::string& to,
                            const std::string& englishForms, const std::string& directory) {
    const auto dictionaries = [&](const std::string& code) {
        std::string names = hunspellDictionary(code, directory);
        if (englishForms.empty() || !isEnglish(code)) return names;
        // Hunspell names are kept first and joined with a comma; englishForms alone stands when no
        // Hunspell dictionary was found.
        return names.empty() ? englishForms : names + "," + englishForms;
    };
    const std::string fromDictionary = dictionaries(from);
    const std::string toDictionary = dictionaries(to);
    // An empty section tells the caller to write nothing.
    if (fromDictionary.empty() && toDictionary.empty()) return "";
    std::string section = "[" + std::string(kHunspellSection) + "]\n";
    if (!fromDictionary.empty()) section += "from=" + fromDictionary + "\n";
    if (!toDictionary.empty()) section += "to=" + toDictionary + "\n";
    return section;
}
