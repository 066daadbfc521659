/*
 * Walks a data file's records by number, keeping one block current: either a mapping of the rest
 * of the file, made present a stretch at a time, or a block read into readBlock_. recordAt refills
 * the block when asked for a record past it. nextRun and nextRawRun hand out runs inside the
 * block, and takeSingly sends a failed run back to next(). next() cuts and tests each record and
 * hands any it cannot take, or that the block lacks, to file::read.
 */
#include "database/record_scan.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "database/record_bytes.h"

// blockCount_ starts at 0, so the first recordAt fills the block from the record asked for.
// Without a data file the window gets -1.
RecordScan::RecordScan(file& database, int32_t first, std::function<void()> beforeReport)
    : database_(database),
      beforeReport_(std::move(beforeReport)),
      cutter_(charsetBytes(database.inputToOutput)),
      window_(database.dataFile != nullptr ? fileno(database.dataFile) : -1),
      blockFirst_(first),
      next_(first) {}

// The database's own descriptor, mapped or read at given places: nothing is
// opened again by name, and the stream's position is left alone.
void RecordScan::fill(int32_t from) {
    blockFirst_ = from;
    blockCount_ = 0;
    lastRecord_ = nullptr;
    mapped_ = false;
    presentStretch_ = -1;
    // No data file: the block stays empty, so recordAt gives nullptr and next() hands the record
    // to file::read.
    if (database_.dataFile == nullptr) return;
    const off_t offset = static_cast<off_t>(from) * kRecordSize;
    const size_t rest = static_cast<size_t>(database_.length() - from) * kRecordSize;
    if (const std::optional<std::string_view> mapped = window_.map(offset, rest)) {
        block_ = mapped->data();
        // Only the whole records the mapping holds are counted, so a record past them makes
        // recordAt give nullptr.
        blockCount_ = static_cast<int32_t>(mapped->size() / kRecordSize);
        mapped_ = true;
        return;
    }
    const size_t size = static_cast<size_t>(std::min(kBlockRecords, database_.length() - from)) * kRecordSize;
    readBlock_.resize(size);
    block_ = readBlock_.data();
    // blockCount_ is readAt's byte count divided by kRecordSize, so a part of a record at the end
    // of a short read is not counted.
    blockCount_ = static_cast<int32_t>(readAt(fileno(database_.dataFile), readBlock_.data(), size, offset) /
                                       kRecordSize);
}

const char* RecordScan::recordAt(int32_t n) {
    // Only a record past the block refills it. A record before blockFirst_ is not looked for, so
    // callers go forward, or back only within the block.
    if (n >= blockFirst_ + blockCount_) fill(n);
    if (n >= blockFirst_ + blockCount_) return nullptr;
    const int32_t inBlock = n - blockFirst_;
    const char* record = block_ + static_cast<size_t>(inBlock) * kRecordSize;
    // With kStretchRecords at 49920, block record 49925 lies in stretch 1, so the window is told
    // once, at the offset of block record 49920, and not again for each record in that stretch.
    if (mapped_ && inBlock / kStretchRecords != presentStretch_) {
        // The stretch before stays: the record before this one is in it.
        presentStretch_ = inBlock / kStretchRecords;
        constexpr size_t stretch = static_cast<size_t>(kStretchRecords) * kRecordSize;
        const off_t offset =
            (static_cast<off_t>(blockFirst_) + static_cast<off_t>(presentStretch_) * kStretchRecords) * kRecordSize;
        window_.passAt(offset, stretch, offset - static_cast<off_t>(stretch));
    }
    return record;
}

bool RecordScan::nextRun(int32_t most, RecordRun& run) {
    if (!nextRawRun(most, run)) return false;
    // One test over all the run's bytes. On a stranger the whole run goes back, so next() finds
    // the bad record and reports it where it lies.
    if (cutter_.allMembersOrNul(run.records, static_cast<size_t>(run.count) * kRecordSize)) return true;
    takeSingly(run.first, run.first + run.count);
    return false;
}

bool RecordScan::nextRawRun(int32_t most, RecordRun& run) {
    // Inside a range sent back by takeSingly no run is given, so those records go through next().
    if (next_ < singlyUntil_ || next_ >= database_.length()) return false;
    const char* first = recordAt(next_);
    if (first == nullptr) return false;
    const int32_t inBlock = next_ - blockFirst_;
    int32_t count = std::min({most, blockCount_ - inBlock, database_.length() - next_});
    // Not past the stretch made present.
    if (mapped_) count = std::min(count, kStretchRecords - inBlock % kStretchRecords);
    run = {first, next_, count};
    next_ += count;
    // next() never sees a run's records, so the record after the run must not be compared with the
    // one before it.
    lastRecord_ = nullptr;
    sourceRepeats_ = false;
    return true;
}

void RecordScan::takeSingly(int32_t from, int32_t until) {
    next_ = from;
    singlyUntil_ = until;
    lastRecord_ = nullptr;
    sourceRepeats_ = false;
}

bool RecordScan::next(std::string_view& source, std::string_view& target) {
    if (next_ >= database_.length()) return false;
    const char* record = nextRecord();
    if (record != nullptr) {
        // Neighbouring records often share their word: one that was tested
        // already need not be again.
        sourceRepeats_ = lastRecord_ != nullptr && sameSourceField(record, lastRecord_);
        // A repeated source keeps the size the earlier cut found. cut then leaves it as is and
        // tests only the target.
        if (sourceRepeats_) source = {record, lastSourceSize_};
        if (cutter_.cut(record, sourceRepeats_, source, target)) {
            // Only a record that passed is remembered, since a later repeat skips its own source
            // test.
            lastRecord_ = record;
            lastSourceSize_ = source.size();
            return true;
        }
    }
    // Reached when the block lacks the record or the cut fails. file::read then reports it or
    // gives its texts.
    readInstead(source, target);
    return true;
}

void RecordScan::readInstead(std::string_view& source, std::string_view& target) {
    sourceRepeats_ = false;
    lastRecord_ = nullptr;
    // beforeReport_ runs ahead of read, which prints the report, so what the reader gathered goes
    // out first.
    if (beforeReport_) beforeReport_();
    database_.read(index(), readSource_, readTarget_);
    source = readSource_;
    target = readTarget_;
}

bool RecordScan::nextRaw(std::string_view& source, std::string_view& target) {
    if (next_ >= database_.length()) return false;
    const char* record = nextRecord();
    // nextRaw does not test the record or set lastSourceSize_, so a later next() must not take its
    // source as a tested one to repeat.
    lastRecord_ = nullptr;
    sourceRepeats_ = false;
    // next_ has already moved on, so index() names the record the file no longer holds.
    if (record == nullptr) return false;
    source = fieldText(record, kSourceWidth);
    target = fieldText(record + kSourceWidth, kTargetWidth);
    return true;
}
