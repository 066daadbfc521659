// The index of a dictd database (NAME.index): one line per headword, with the
// place of its entry in the data file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Where one entry's text lies in the uncompressed data, and the index line
// that says so (counted from 1), for messages.
struct EntryPlace {
    uint64_t offset;
    uint64_t length;
    long line;
    // How many index lines lead to the entry: its headword and the forms
    // the index lists apart ("iw" and "iew" for "iw, iew <v>").
    size_t headwords = 1;
};

struct DictdIndex {
    // The words' entries in index order; an entry reached from several
    // headwords (its alternative forms) is listed once for each.
    std::vector<EntryPlace> entries;
    // The entries describing the database rather than a word ("00-database-"
    // headwords, which dictd spells "00databaseshort" and so on), by the
    // name after that prefix: "short", "utf8", "info".
    std::map<std::string, EntryPlace> about;
};

// The number a dictd index field spells in its base64 digits (A-Z, a-z, 0-9,
// "+", "/", most significant first); false when a character is not a digit or
// the number does not fit.
bool decodeDictdNumber(std::string_view digits, uint64_t& value);

// Takes every line of the index's text as "headword TAB offset TAB length". A
// line that is not three tab-separated fields, or whose numbers are not base64
// digits, ends the import with a message naming indexName and the line.
DictdIndex readIndex(std::string_view text, const std::string& indexName);
