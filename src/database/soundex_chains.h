// The words of a database that carry a sound code, for a reader that asks for
// many codes: the first record of every code's chain is found in one pass
// over the index and kept in a table with a place per possible code (36 KiB,
// whatever the data file's size), so each code then costs only its chain.
// The index and the data file are read through read-only maps: a chain's
// records lie all over the data file, and a look at a mapped record costs no
// system call and no copy. Made for a database that stays as it is while it
// is read: the heads and maps are those of the files as they were first read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <string>
#include <vector>

#include "database/file.h"
#include "foundation/file_window.h"

class SoundexChains {
public:
    // Reads the index of the database (not of its user databases).
    explicit SoundexChains(file& database);
    ~SoundexChains();
    SoundexChains(const SoundexChains&) = delete;
    SoundexChains& operator=(const SoundexChains&) = delete;

    // False when the database has no index.
    bool usable() const { return indexFd_ >= 0; }

    // Calls take with the source word (in display bytes) and its edit
    // distance to probe of every record whose code is the one given and whose
    // word is at most limit edits from probe (as BoundedDistanceTo counts
    // them), in record order. A word is not given again right after itself
    // (as for the records of one word's senses). Words further away
    // are read no further than the word: not checked against the charset,
    // not converted. A broken link ends the program with the message
    // search_soundex gives.
    void forEachWordNear(const std::string& code, const std::string& probe, int limit,
                         const std::function<void(const std::string&, int)>& take);

private:
    void readHeads();
    // Entry i's code and next record.
    bool readEntry(int32_t i, std::string_view& code, int32_t& next) const;
    // Record i's bytes as stored, not yet checked: in the map, or read into
    // record when the map does not hold it.
    const char* storedRecord(int32_t i, RecordView& record) const;

    file& database_;
    std::string indexName_;
    int indexFd_;
    FileWindow indexWindow_;
    FileWindow dataWindow_;
    std::string_view index_;  // the whole index, as mapped
    std::string_view data_;   // the whole data file, as mapped
    std::vector<int32_t> heads_;  // per code place: its first record, or -1
    std::array<char, 256> shown_;  // each stored byte as convert shows it
};
