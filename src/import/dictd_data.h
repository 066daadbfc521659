// The data file of a dictd database, NAME.dict or its dictzip form
// NAME.dict.dz, read front to back through zlib (dictzip is gzip with an
// index of its blocks that a sequential reader does not need).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "import/dictd_index.h"
#include "import/read_ahead.h"

class DictdData {
public:
    // Opens the file; one that cannot be opened ends the import.
    explicit DictdData(const std::string& path) : path_(path), file_(path) {}

    const std::string& path() const { return path_; }

    // The text of an entry. Entries are asked for in order of their offsets,
    // so the file is read once and only the current stretch is kept. Text past
    // the end of the data ends the import with a message naming the index
    // line; so does a damaged gzip stream, naming the data file.
    std::string_view text(const EntryPlace& place, const std::string& indexName);

private:
    // Reads the next block into the buffer; false at the end of the data.
    bool readMore();

    std::string path_;
    ReadAhead file_;
    std::string buffer_;
    uint64_t bufferStart_ = 0;  // offset of buffer_[0] in the uncompressed data
    uint64_t keepFrom_ = 0;     // text before this offset is no longer asked for
    bool atEnd_ = false;
};
