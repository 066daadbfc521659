/*
 * Reads "word|translation" lines into entries and builds the reverse list from them. isUtf8Text
 * tells UTF-8 text from 8-bit text.
 */
#include "builder/word_list.h"

#include <set>
#include <utility>

#include "foundation/str.h"
#include "foundation/utf8.h"

bool isUtf8Text(std::string_view text) {
    bool wide = false;
    while (!text.empty()) {
        // Pure ASCII gives false. For example, "caf\xc3\xa9" is UTF-8, "caf\xe9" fails at the lone
        // byte, and "cafe" has nothing above 127.
        wide = wide || static_cast<unsigned char>(text.front()) >= 0x80;
        if (!takeUtf8(text)) return false;
    }
    return wide;
}

std::vector<Entry> readEntries(std::istream& in, Report& report) {
    std::vector<Entry> entries;
    std::string text;
    // The counter advances on every line, blank or not, so entry line numbers match the file.
    for (long line = 1; std::getline(in, text); ++line) {
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        const size_t bar = text.find('|');
        if (bar == std::string::npos) {
            report.error(line, "no \"|\" between word and translation");
            continue;
        }
        // The split is at the first bar only. A carriage return at the end of the line stays in
        // the translation.
        entries.push_back({text.substr(0, bar), text.substr(bar + 1), line});
    }
    return entries;
}

std::vector<Entry> backwardEntries(const std::vector<Entry>& forward) {
    std::vector<Entry> backward;
    std::set<std::pair<std::string, std::string>> seen;
    for (const Entry& entry : forward) {
        for (std::string meaning : split(entry.translation, ",", -1)) {
            while (!meaning.empty() && isspace2(meaning.back())) meaning.pop_back();
            // seen is keyed on the meaning and the word, so a repeated pair keeps the line of its
            // first occurrence.
            if (meaning.empty() || !seen.emplace(meaning, entry.word).second) continue;
            backward.push_back({meaning, entry.word, entry.line});
        }
    }
    return backward;
}
