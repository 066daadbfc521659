#include "builder/record_set.h"

#include <algorithm>
#include <cstdio>

#include "builder/continuation.h"
#include "builder/file_output.h"
#include "foundation/str.h"

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Cuts text to width, warning once, and drops the trailing white space that
// reading the record would drop.
void fit(std::string& text, int32_t width, const char* field, long line, Report& report) {
    if (text.size() > static_cast<size_t>(width)) {
        report.warning(line,
                       std::string(field) + " " + quoted(text) + " is " +
                           std::to_string(text.size()) + " bytes long; cut to " +
                           std::to_string(width) + ": " + quoted(text.substr(0, width)),
                       std::string(field) + "s cut to " + std::to_string(width) + " bytes");
        text.resize(width);
    }
    while (!text.empty() && isspace2(text.back())) text.pop_back();
}

void checkBytes(const std::string& text, const char* field, const file& charset,
                const std::string& section, long line, Report& report) {
    const int32_t p = charset.invalidChar(text);
    if (p < 0) return;
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02x", static_cast<unsigned char>(text[p]));
    report.error(line, std::string("byte ") + byte + " at position " + std::to_string(p) +
                           " of the " + field + " " + quoted(text) + " is not in the charset [" +
                           section + "]");
}

}  // namespace

void continueLongTranslations(std::vector<Entry>& entries, Report& report) {
    std::vector<Entry> continued;
    continued.reserve(entries.size());
    for (Entry& entry : entries) {
        ContinuedTranslation parts = continueTranslation(entry.translation);
        if (parts.itemsCut > 0)
            report.warning(entry.line,
                           "translation of " + quoted(entry.word) + ": " +
                               std::to_string(parts.itemsCut) + " item(s) longer than " +
                               std::to_string(kTargetWidth) + " bytes cut at a word",
                           "translation items cut at a word", parts.itemsCut);
        for (std::string& part : parts.parts)
            continued.push_back({entry.word, std::move(part), entry.line});
    }
    entries = std::move(continued);
}

void fitRecords(std::vector<Entry>& entries, const file& charset, const std::string& section,
                Report& report) {
    for (Entry& entry : entries) {
        fit(entry.word, kSourceWidth, "word", entry.line, report);
        fit(entry.translation, kTargetWidth, "translation", entry.line, report);
        if (entry.word.empty()) report.error(entry.line, "empty word");
        checkBytes(entry.word, "word", charset, section, entry.line, report);
        checkBytes(entry.translation, "translation", charset, section, entry.line, report);
    }
}

void sortEntries(std::vector<Entry>& entries, const file& collation) {
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        return collation.compare(a.word, b.word) < 0;
    });
}

bool writeDataFile(const std::string& path, const std::vector<Entry>& entries) {
    std::string records;
    records.reserve(entries.size() * kRecordSize);
    for (const Entry& entry : entries) records += encodeRecord(entry.word, entry.translation);
    return replaceFile(path, records);
}
