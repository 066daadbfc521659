// The entry file of one dictionary direction, beside its data file:
//
//   "LXENTRY1"                    8 bytes, the file's kind and version
//   N                             4 bytes, little-endian: the data file's records
//   N offsets                     4 bytes each, little-endian: where the entry of
//                                 record i starts, in record order
//   entries                       each the length of its bytes as a
//                                 variable-length number, then the bytes
//                                 (entries/entry_codec.h)
//
// Records of one entry share its offset, and entries are stored in the order
// their first records come, so the records a look-up finds together have
// their entries side by side. Reading one is one look at the table and one
// read of its bytes.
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

inline constexpr std::string_view kEntryFileMagic = "LXENTRY1";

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
    // Asks for the entry of record to be brought near ahead of entryAt, so
    // that other work can go on while it comes from memory.
    void prefetchEntryOf(size_t record) const;
    // The entry starting at offset, read in place; nothing when the bytes
    // there are damaged. It lives as long as this file.
    std::optional<EntryView> entryAt(uint32_t offset) const;
    // Bytes of the file looked at so far, table slots and entries.
    size_t bytesRead() const { return bytesRead_; }

private:
    EntryFile(const char* bytes, size_t size, size_t records)
        : bytes_(bytes), size_(size), records_(records) {}

    const char* bytes_;
    size_t size_;
    size_t records_;
    mutable size_t bytesRead_ = 0;
};
