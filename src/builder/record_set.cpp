#include "builder/record_set.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "database/field_cut.h"
#include "foundation/atomic_file.h"
#include "foundation/str.h"

namespace {

constexpr size_t kWriteBlock = 64 * 1024;

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Cuts text to its field as the record keeps it, warning when it was too long.
void fit(std::string& text, int32_t width, const char* field, long line, Report& report) {
    if (text.size() > static_cast<size_t>(width)) {
        report.warning(line, std::string(field) + " " + quoted(text) + " is " +
                                 std::to_string(text.size()) + " bytes long; cut to " +
                                 std::to_string(width) + ": " + quoted(text.substr(0, width)));
    }
    text = cutToField(text, width);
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
    // Written aside and renamed, so a failed run never leaves a file that
    // looks finished, nor spoils one that was there.
    try {
        AtomicFile out(path);
        std::string block;
        for (const Entry& entry : entries) {
            block += encodeRecord(entry.word, entry.translation);
            if (block.size() >= kWriteBlock) {
                out.write(block);
                block.clear();
            }
        }
        out.write(block);
        out.commit();
        return true;
    } catch (const AtomicFileError& e) {
        errno = e.error;
        return false;
    }
}
