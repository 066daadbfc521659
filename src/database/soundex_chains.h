// The words of a database that carry a sound code, for a reader that asks for
// many codes: the first record of every code's chain is found in one pass
// over the index and kept in a table with a place per possible code (36 KiB,
// whatever the data file's size), so each code then costs only its chain.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "database/file.h"

class SoundexChains {
public:
    // Reads the index of the database (not of its user databases).
    explicit SoundexChains(file& database);
    ~SoundexChains();
    SoundexChains(const SoundexChains&) = delete;
    SoundexChains& operator=(const SoundexChains&) = delete;

    // False when the database has no index.
    bool usable() const { return fd_ >= 0; }

    // Calls take with the source word (in display bytes) of every record whose
    // code is the one given, in record order. A broken link ends the program
    // with the message search_soundex gives.
    void forEachWord(const std::string& code, const std::function<void(const std::string&)>& take);

private:
    void readHeads();
    // Entry i's code and next record.
    bool readEntry(int32_t i, std::string& code, int32_t& next);
    // Record i, checked as file::read checks it.
    void readRecord(int32_t i, RecordView& record);

    // The records of a chain often lie close together (words that sound
    // alike tend to share their beginning), so entries and records are read
    // a block at a time and the next link is often already there.
    static constexpr int32_t kBlockEntries = 64;
    static constexpr int32_t kBlockRecords = 8;

    file& database_;
    std::string indexName_;
    int fd_ = -1;
    std::vector<int32_t> heads_;  // per code place: its first record, or -1
    std::vector<char> entries_;   // entries [entriesFirst_, + entriesCount_)
    int32_t entriesFirst_ = 0;
    int32_t entriesCount_ = 0;
    std::vector<char> records_;   // records [recordsFirst_, + recordsCount_)
    int32_t recordsFirst_ = 0;
    int32_t recordsCount_ = 0;
};
