#include "entries/entry_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "entries/entry_codec.h"
#include "foundation/atomic_file.h"
#include "foundation/huge_page_pieces.h"

namespace {

constexpr size_t kHeaderSize = kEntryFileMagic.size() + 4;
constexpr size_t kBlockRecords = 16;
constexpr size_t kCacheLine = 64;
// Lines of an entry asked for ahead: most entries are shorter.
constexpr size_t kEntryLinesAhead = 4;
// Entries of a run asked for ahead: most words have fewer.
constexpr size_t kEntriesAhead = 4;

size_t blocksOf(size_t records) { return (records + kBlockRecords - 1) / kBlockRecords; }

void appendUint32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xff);
}

// One load, as every look-up reads a few of them.
uint32_t readUint32(const char* bytes) {
    uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    if constexpr (std::endian::native == std::endian::big) value = __builtin_bswap32(value);
    return value;
}

}  // namespace

void writeEntryFile(const std::string& path, const std::vector<uint32_t>& entryOfRecord,
                    std::span<const std::string_view> entries) {
    // Every place is settled first, so that the head, which gives them, can
    // be written before the blocks and the file a piece at a time, never
    // whole in memory. Each entry goes in the block of its first
    // record.
    constexpr uint32_t kNotPlaced = UINT32_MAX;
    std::vector<uint32_t> placed(entries.size(), kNotPlaced);
    const size_t blocks = blocksOf(entryOfRecord.size());
    std::string head(kEntryFileMagic);
    appendUint32(head, static_cast<uint32_t>(entryOfRecord.size()));
    size_t end = head.size() + 4 * (blocks + 1);
    const auto offset = [&](size_t at) {
        if (at > UINT32_MAX) throw std::length_error(path + ": entries past 4 GiB");
        return static_cast<uint32_t>(at);
    };
    for (size_t block = 0; block < blocks; ++block) {
        appendUint32(head, offset(end));
        const size_t first = block * kBlockRecords;
        const size_t last = std::min(first + kBlockRecords, entryOfRecord.size());
        end += 4 * (last - first);
        for (size_t record = first; record < last; ++record) {
            const uint32_t id = entryOfRecord[record];
            if (placed.at(id) != kNotPlaced) continue;
            placed[id] = offset(end);
            end += varintSize(entries[id].size()) + entries[id].size();
        }
    }
    appendUint32(head, offset(end));

    // In huge-page pieces: reading entries all over a large file then seldom
    // waits for the processor to find where a page lies.
    AtomicFile out(path);
    HugePagePieces pieces(out);
    pieces.write(head);
    std::string bytes;
    for (size_t block = 0; block < blocks; ++block) {
        const size_t first = block * kBlockRecords;
        const size_t last = std::min(first + kBlockRecords, entryOfRecord.size());
        bytes.clear();
        for (size_t record = first; record < last; ++record) appendUint32(bytes, placed[entryOfRecord[record]]);
        for (size_t record = first; record < last; ++record) {
            const uint32_t id = entryOfRecord[record];
            if (placed[id] != pieces.size() + bytes.size()) continue;  // in an earlier block
            appendVarint(bytes, entries[id].size());
            bytes += entries[id];
        }
        pieces.write(bytes);
    }
    pieces.finish();
    out.commit();
}

void writeEntryFile(const std::string& path, const std::vector<uint32_t>& entryOfRecord,
                    const std::vector<std::string>& entries) {
    const std::vector<std::string_view> views(entries.begin(), entries.end());
    writeEntryFile(path, entryOfRecord, views);
}

std::optional<EntryFile> EntryFile::open(const std::string& path, std::string& problem) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0) {
        problem = path + ": " + std::strerror(errno);
        if (fd >= 0) close(fd);
        return std::nullopt;
    }
    const auto size = static_cast<size_t>(status.st_size);
    void* mapped = size == 0 ? MAP_FAILED : mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    close(fd);
    if (mapped == MAP_FAILED) {
        problem = path + ": " + (size == 0 ? "empty" : std::strerror(errno));
        return std::nullopt;
    }
    // Advice only, where the system has huge pages: read from the disk, the
    // file is cached a huge page at a time, as writeEntryFile writes it. A
    // look-up reads more of it at first, and then finds its entries without
    // waiting for the processor to find each one's page.
    madvise(mapped, size, MADV_HUGEPAGE);
    const auto* bytes = static_cast<const char*>(mapped);
    const std::string_view kind(bytes, std::min(size, kEntryFileMagic.size()));
    const size_t records = size >= kHeaderSize ? readUint32(bytes + kEntryFileMagic.size()) : 0;
    const size_t indexEnd = kHeaderSize + 4 * (blocksOf(records) + 1);
    if (kind != kEntryFileMagic || size < indexEnd || readUint32(bytes + indexEnd - 4) != size) {
        // The first layout kept every offset in one table apart from the
        // entries; the next import writes the file anew.
        problem = path + (kind == "LXENTRY1" ? ": written by an earlier lexaro-import"
                                             : ": not an entry file") +
                  " (import the dictionary again)";
        munmap(mapped, size);
        return std::nullopt;
    }
    return EntryFile(bytes, size, records);
}

EntryFile::EntryFile(EntryFile&& other) noexcept
    : bytes_(other.bytes_), size_(other.size_), records_(other.records_),
      bytesRead_(other.bytesRead_) {
    other.bytes_ = nullptr;
}

EntryFile& EntryFile::operator=(EntryFile&& other) noexcept {
    std::swap(bytes_, other.bytes_);
    std::swap(size_, other.size_);
    std::swap(records_, other.records_);
    std::swap(bytesRead_, other.bytesRead_);
    return *this;
}

EntryFile::~EntryFile() {
    if (bytes_ != nullptr) munmap(const_cast<char*>(bytes_), size_);
}

size_t EntryFile::blockOf(size_t record) const {
    const size_t block = record / kBlockRecords;
    const size_t start = readUint32(bytes_ + kHeaderSize + 4 * block);
    const size_t slots = std::min(kBlockRecords, records_ - block * kBlockRecords);
    return start + 4 * slots <= size_ ? start : size_;
}

uint32_t EntryFile::offsetOf(size_t record) const {
    bytesRead_ += 8;
    const size_t block = blockOf(record);
    if (block >= size_) return UINT32_MAX;
    return readUint32(bytes_ + block + 4 * (record % kBlockRecords));
}

void EntryFile::prefetchOffsets(size_t first, size_t last) const {
    if (records_ == 0) return;
    last = std::min(last, records_ - 1);
    for (size_t block = first / kBlockRecords; block <= last / kBlockRecords && first <= last;
         ++block) {
        const size_t start = readUint32(bytes_ + kHeaderSize + 4 * block);
        // A block's offsets may lie across two lines.
        if (start + 4 * kBlockRecords > size_) continue;
        __builtin_prefetch(bytes_ + start);
        __builtin_prefetch(bytes_ + start + 4 * kBlockRecords - 1);
    }
}

void EntryFile::prefetchEntriesOf(size_t first, size_t count) const {
    const size_t end = std::min(first + count, records_);
    uint32_t previous = UINT32_MAX;
    size_t asked = 0;
    for (size_t record = first; record < end && asked < kEntriesAhead; ++record) {
        const size_t block = blockOf(record);
        if (block >= size_) return;
        const uint32_t offset = readUint32(bytes_ + block + 4 * (record % kBlockRecords));
        // The records of one entry are mostly neighbours.
        if (offset == previous) continue;
        previous = offset;
        ++asked;
        for (size_t line = 0; line < kEntryLinesAhead && offset + line * kCacheLine < size_; ++line)
            __builtin_prefetch(bytes_ + offset + line * kCacheLine);
    }
}

std::optional<EntryView> EntryFile::entryAt(uint32_t offset) const {
    if (offset >= size_) return std::nullopt;
    std::string_view rest(bytes_ + offset, size_ - offset);
    const std::optional<size_t> length = takeVarint(rest);
    if (!length || *length > rest.size()) return std::nullopt;
    bytesRead_ += (size_ - offset - rest.size()) + *length;
    return readEntry(rest.substr(0, *length));
}
