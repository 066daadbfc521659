// One pass over a whole data file, front to back, instead of a seek and two
// reads per record: the maintenance tools' way through files of a million
// records. The file is mapped once, whole, and made present a stretch at a
// time, the stretches behind let go of; where it cannot be mapped it is read
// a block of records at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database/file.h"
#include "database/record_cutter.h"
#include "foundation/file_window.h"

// Records as they lie in memory, one after another.
struct RecordRun {
    const char* records;  // kRecordSize bytes each
    int32_t first;        // the first one's record number
    int32_t count;
};

class RecordScan {
public:
    // Records per block read where the file cannot be mapped, about 256 KiB.
    static constexpr int32_t kBlockRecords = 3120;
    // Records a mapped pass makes present at once, about 4 MiB: one call
    // instead of a page fault every sixteen pages, and memory that stays a
    // stretch or two for a small file and a large one.
    static constexpr int32_t kStretchRecords = 16 * kBlockRecords;
    // Records a reader takes at once with nextRun: a few pages, tested
    // against the charset while they are in the processor's nearest cache.
    static constexpr int32_t kRunRecords = 48;

    // Starts at record first of the database. beforeReport, if given, runs
    // before a bad record is reported, so that a reader can first hand on
    // what it gathered from the records before it.
    RecordScan(file& database, int32_t first, std::function<void()> beforeReport = {});

    // Gives the next record's source and target exactly as file::read gives
    // them; false after the last record. The texts stay valid until the next
    // call. A record that file::read would reject is handed to it, so that it
    // is reported the same way.
    bool next(std::string_view& source, std::string_view& target);

    // Takes up to most of the next records at once, in place, when every
    // byte of them is NUL or of the charset: each record then is as read
    // gives it, and its fields are cut as fieldText cuts them. The bytes stay
    // valid until the next call. False when the next records are not such a
    // run; next() then takes them one at a time, reporting a bad one. For a
    // reader that needs no texts of most records, or that can cut them
    // cheaper itself.
    bool nextRun(int32_t most, RecordRun& run);

    // The same run of records in place, their bytes not tested, for a reader
    // that tests them itself in the same pass as its own work; false after
    // the last record and where records are to be taken one at a time.
    bool nextRawRun(int32_t most, RecordRun& run);

    // Goes back to record from, one of the run given last, so that next()
    // takes the records from there up to until one at a time: a reader that
    // found a record it must not take from a run hands it on this way.
    void takeSingly(int32_t from, int32_t until);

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
    const char* nextRecord() { return recordAt(next_++); }
    // Record n's bytes, at or after those given last; nullptr when the file
    // does not hold it.
    const char* recordAt(int32_t n);
    // Maps the file from record from to its end, or reads the block that
    // starts there.
    void fill(int32_t from);
    // A bad record, or one the file could not give: file::read gives it and
    // says why.
    void readInstead(std::string_view& source, std::string_view& target);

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
    bool mapped_ = false;  // the block is the mapping of the rest of the file
    int32_t presentStretch_ = -1;  // the stretch of the mapping made present last
    int32_t next_;
    // Records before this one are not a run nextRun gives: one of them is bad.
    int32_t singlyUntil_ = 0;
    // What next() gave last, while its block is current.
    const char* lastRecord_ = nullptr;
    size_t lastSourceSize_ = 0;
    bool sourceRepeats_ = false;
    // The record as file::read gave it when the block could not.
    std::string readSource_;
    std::string readTarget_;
};
