// One pass over a whole data file, front to back, many records per read
// instead of a seek and two reads per record: the maintenance tools' way
// through files of a million records.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database/file.h"

class RecordScan {
public:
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

private:
    // The next record's bytes, or nullptr when the file does not hold it.
    const char* nextRecord();
    // Cuts a field as file::read does; false when the text holds a byte
    // outside the charset.
    bool cut(const char* bytes, int32_t width, std::string_view& text) const;
    // Reads the block that starts with record from.
    void fill(int32_t from);

    file& database_;
    std::function<void()> beforeReport_;
    // The bytes that may continue a field's text: those of the charset, NUL
    // excepted.
    std::array<bool, 256> continuesText_;
    std::vector<char> block_;
    int32_t blockFirst_;  // record number of the block's first record
    int32_t blockCount_ = 0;
    int32_t next_;
    // The record as file::read gave it when the block could not.
    std::string readSource_;
    std::string readTarget_;
};
