// One pass over a whole data file, front to back, a block of records at a
// time mapped (or, where the file cannot be mapped, read) instead of a seek
// and two reads per record: the maintenance tools' way through files of a
// million records.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database/file.h"
#include "database/record_cutter.h"
#include "foundation/file_window.h"

class RecordScan {
public:
    // Records per block, about 256 KiB: mappings large enough that setting
    // them up costs little, small enough that memory stays the same for a
    // small file and a large one.
    static constexpr int32_t kBlockRecords = 3120;

    // Starts at record first of the database. beforeReport, if given, runs
    // before a bad record is reported, so that a reader can first hand on
    // what it gathered from the records before it.
    RecordScan(file& database, int32_t first, std::function<void()> beforeReport = {});

    // Gives the next record's source and target exactly as file::read gives
    // them; false after the last record. The texts stay valid until the next
    // call. A record that file::read would reject is handed to it, so that it
    // is reported the same way.
    bool next(std::string_view& source, std::string_view& target);

    // The same texts without the charset test, for a reader that wants the
    // bytes the charset does not know; false after the last record and at the
    // first record the file no longer holds.
    bool nextRaw(std::string_view& source, std::string_view& target);

    // The number of the record that next() or nextRaw() read last.
    int32_t index() const { return next_ - 1; }

    // Whether the record next() gave last has the same source field, byte
    // for byte, as the one next() gave before it (false when unknown), for a
    // reader that can reuse what it worked out from that word.
    bool sourceRepeats() const { return sourceRepeats_; }

private:
    // The next record's bytes, or nullptr when the file does not hold it.
    const char* nextRecord();
    // Maps or reads the block that starts with record from.
    void fill(int32_t from);

    file& database_;
    std::function<void()> beforeReport_;
    RecordCutter cutter_;
    FileWindow window_;
    // The block's bytes: mapped, or read into readBlock_ where the file
    // cannot be mapped.
    const char* block_ = nullptr;
    std::vector<char> readBlock_;
    int32_t blockFirst_;  // record number of the block's first record
    int32_t blockCount_ = 0;
    int32_t next_;
    // What next() gave last, while its block is current.
    const char* lastRecord_ = nullptr;
    size_t lastSourceSize_ = 0;
    bool sourceRepeats_ = false;
    // The record as file::read gave it when the block could not.
    std::string readSource_;
    std::string readTarget_;
};
