// The entry file of one dictionary direction, beside its data file:
//
//   "LXENTRY2"                    8 bytes, the file's kind and version
//   N                             4 bytes, little-endian: the data file's records
//   (N + 15) / 16 + 1 offsets     4 bytes each, little-endian: where each block
//                                 starts, then where the last one ends
//   blocks                        one for each 16 records in record order: the
//                                 offsets (4 bytes each) of its records'
//                                 entries, then the entries its records are
//                                 the first to name, each the length of its
//                                 bytes as a variable-length number, then the
//                                 bytes (entries/entry_codec.h)
//
// A record's offset mostly lies on the page its entry does, so reading an
// entry waits for memory once, and the block index that finds the offsets is
// small enough to stay in the cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "entries/entry_view.h"

inline constexpr std::string_view kEntryFileMagic = "LXENTRY2";

// Writes an entry file through the atomic writer: record i's entry is
// entries[entryOfRecord[i]] (already encoded); entries no record names are
// left out. The entries are written as they are placed, a block at a time,
// so the file is never held whole. Throws AtomicFileError, or
// std::length_error past 4 GiB.
void writeEntryFile(const std::string& path, const std::vector<uint32_t>& entryOfRecord,
                    std::span<const std::string_view> entries);
void writeEntryFile(const std::string& path, const std::vector<uint32_t>& entryOfRecord,
                    const std::vector<std::string>& entries);

class EntryFile {
public:
    // Maps the file; nothing, with the reason in problem, when it cannot be
    // read or is not an entry file.
    static std::optional<EntryFile> open(const std::string& path, std::string& problem);
    EntryFile(EntryFile&& other) noexcept;
    EntryFile& operator=(EntryFile&& other) noexcept;
    ~EntryFile();

    size_t records() const { return records_; }
    // Where record's entry starts: records of one entry give the same.
    uint32_t offsetOf(size_t record) const;
    // Asks for the offsets of records first to last to be brought near,
    // ahead of prefetchEntriesOf.
    void prefetchOffsets(size_t first, size_t last) const;
    // Asks for the entries of records first to first + count - 1 (the first
    // few of them) to be brought near ahead of entryAt, so that other work
    // can go on while they come from memory.
    void prefetchEntriesOf(size_t first, size_t count) const;
    // The entry starting at offset, read in place; nothing when the bytes
    // there are damaged. It lives as long as this file.
    std::optional<EntryView> entryAt(uint32_t offset) const;
    // Bytes of the file looked at so far, table slots and entries.
    size_t bytesRead() const { return bytesRead_; }

private:
    EntryFile(const char* bytes, size_t size, size_t records)
        : bytes_(bytes), size_(size), records_(records) {}
    // Where the block holding record starts; past the file when damaged.
    size_t blockOf(size_t record) const;

    const char* bytes_;
    size_t size_;
    size_t records_;
    mutable size_t bytesRead_ = 0;
};
