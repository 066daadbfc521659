// One pass over a whole data file, front to back, many records per read
// instead of a seek and two reads per record: the maintenance tools' way
// through files of a million records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/file.h"

class RecordScan {
public:
    // Starts at record first of the database.
    RecordScan(file& database, int32_t first);

    // Reads the next record into source and target, exactly as file::read
    // gives it; false after the last record. A record that file::read would
    // reject is handed to it, so that it is reported the same way.
    bool next(std::string& source, std::string& target);

    // The number of the record that next() read last.
    int32_t index() const { return next_ - 1; }

private:
    // Reads the block that starts with record from.
    void fill(int32_t from);

    file& database_;
    std::vector<char> block_;
    int32_t blockFirst_;  // record number of the block's first record
    int32_t blockCount_ = 0;
    int32_t next_;
};
