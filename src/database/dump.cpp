// The charset report: every character that takes part in collation with its
// code and priority, in code order or grouped by priority.
#include <cstdio>
#include <map>

#include "database/file.h"
#include "foundation/str.h"
#include "foundation/terminal_text.h"

namespace {

constexpr int kColumns = 5;
constexpr int kCellWidth = 15;
const std::string kGroupSeparator(1, '\xff');

// Columns are filled top to bottom, then left to right.
void printColumns(const strings& entries) {
    const int n = static_cast<int>(entries.size());
    const int rows = (n - 1) / kColumns + 1;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int k = column * rows + row;
            if (k >= n) continue;
            terminal_text::print(stdout, "%*s", kCellWidth, entries[k].c_str());
        }
        std::fputc('\n', stdout);
    }
}

}  // namespace

void file::dump(bool sortedByPriority) {
    std::printf("Charset information for database %s\n", charsetSection.c_str());

    strings entries;
    // Keyed by priority, so that even a charset of more than 254 groups
    // finds a place for every one.
    std::map<int, std::string> groups;
    for (int c = 0; c < 256; ++c) {
        if (priority[c] <= 0) continue;
        const unsigned shown = translate ? inputToOutput[c] & 0xff : static_cast<unsigned>(c);
        // A sort key that is not itself in the charset has no display form;
        // its code 0 still shows, a blank stands in for the character.
        char entry[32];
        std::snprintf(entry, sizeof entry, "%c(%3ld):%4ld",
                      shown != 0 ? static_cast<char>(shown) : ' ',
                      static_cast<long>(shown), static_cast<long>(priority[c]));
        entries.push_back(entry);
        groups[priority[c]] += entry + kGroupSeparator;
    }

    if (sortedByPriority) {
        entries.clear();
        for (const auto& [p, group] : groups) {
            for (const std::string& piece : split(group, kGroupSeparator, -1))
                entries.push_back(piece);
        }
    }
    printColumns(entries);
}
