// A dictd database as dictd and Debian's dict-freedict-* packages install it
// (/usr/share/dictd/NAME.index beside NAME.dict.dz or NAME.dict), read entry
// by entry.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "import/dictd_index.h"

struct DictdFiles {
    std::string index;  // NAME.index
    std::string data;   // NAME.dict.dz, or NAME.dict when there is no compressed form
    std::string name;   // NAME without its directory: "freedict-eng-fra"
};

// The files of the database named by path, with or without ".index"; a
// missing index or data file ends the import, naming what was looked for.
DictdFiles locateDictd(const std::string& path);

class DictdDatabase {
public:
    // The largest entry read: FreeDict's largest are tens of kilobytes, and
    // only a damaged or hostile index asks for more.
    static constexpr uint64_t kLargestEntry = uint64_t{1} << 20;

    // Reads the index; bad lines, an index without entries and an entry past
    // the end of a data file whose size is known before reading it end the
    // import.
    explicit DictdDatabase(DictdFiles files);

    const DictdFiles& files() const { return files_; }
    // Word entries, each counted once however many headwords lead to it.
    size_t entryCount() const { return entries_.size(); }

    // Calls visit with the UTF-8 text, index line and number of index
    // headwords of every word entry, in the order of the data file, which is
    // read once. A database without the
    // dictd mark of UTF-8 text is taken as ISO-8859-1, the older dictd
    // convention; text that is not valid UTF-8 ends the import.
    // An entry longer than kLargestEntry is passed over, its line kept in
    // oversizedLines(), so that memory stays bounded whatever the data
    // inflates to.
    void readEntries(
        const std::function<void(std::string_view text, long line, size_t headwords)>& visit);

    // The index lines of the entries passed over as too large.
    const std::vector<long>& oversizedLines() const { return oversizedLines_; }

    // The database's one-line description ("English-French FreeDict
    // Dictionary ver. 0.1.6"), known once the entries are read; empty if the
    // database has none.
    const std::string& description() const { return description_; }

private:
    DictdFiles files_;
    std::vector<EntryPlace> entries_;  // sorted by offset, each entry once
    bool utf8_ = false;
    EntryPlace descriptionPlace_{};
    bool hasDescription_ = false;
    std::string description_;
    std::vector<long> oversizedLines_;
};
