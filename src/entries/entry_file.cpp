#include "entries/entry_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "entries/entry_codec.h"
#include "foundation/atomic_file.h"

namespace {

constexpr size_t kHeaderSize = kEntryFileMagic.size() + 4;
constexpr size_t kWriteBlock = size_t{1} << 20;

void appendUint32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xff);
}

uint32_t readUint32(const char* bytes) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

}  // namespace

void writeEntryFile(const std::string& path, const std::vector<uint32_t>& entryOfRecord,
                    std::span<const std::string_view> entries) {
    // The table comes first and gives each entry's offset, so the places are
    // settled before any entry is written: in the order of first use.
    constexpr uint32_t kNotPlaced = UINT32_MAX;
    std::vector<uint32_t> placed(entries.size(), kNotPlaced);
    std::string head(kEntryFileMagic);
    appendUint32(head, static_cast<uint32_t>(entryOfRecord.size()));
    size_t end = kHeaderSize + 4 * entryOfRecord.size();
    for (const uint32_t id : entryOfRecord) {
        if (placed.at(id) == kNotPlaced) {
            if (end > UINT32_MAX) throw std::length_error(path + ": entries past 4 GiB");
            placed[id] = static_cast<uint32_t>(end);
            end += varintSize(entries[id].size()) + entries[id].size();
        }
        appendUint32(head, placed[id]);
    }
    AtomicFile out(path);
    out.write(head);
    std::string block;
    size_t written = head.size();
    for (const uint32_t id : entryOfRecord) {
        if (placed[id] != written + block.size()) continue;  // placed before
        appendVarint(block, entries[id].size());
        block += entries[id];
        if (block.size() >= kWriteBlock) {
            out.write(block);
            written += block.size();
            block.clear();
        }
    }
    out.write(block);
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
    const auto* bytes = static_cast<const char*>(mapped);
    const size_t records = size >= kHeaderSize ? readUint32(bytes + kEntryFileMagic.size()) : 0;
    if (size < kHeaderSize || std::string_view(bytes, kEntryFileMagic.size()) != kEntryFileMagic ||
        size < kHeaderSize + 4 * records) {
        munmap(mapped, size);
        problem = path + ": not an entry file (import the dictionary again)";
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

uint32_t EntryFile::offsetOf(size_t record) const {
    bytesRead_ += 4;
    return readUint32(bytes_ + kHeaderSize + 4 * record);
}

void EntryFile::prefetchEntryOf(size_t record) const {
    if (record >= records_) return;
    const uint32_t offset = readUint32(bytes_ + kHeaderSize + 4 * record);
    if (offset < size_) __builtin_prefetch(bytes_ + offset);
}

std::optional<EntryView> EntryFile::entryAt(uint32_t offset) const {
    if (offset >= size_) return std::nullopt;
    std::string_view rest(bytes_ + offset, size_ - offset);
    const std::optional<size_t> length = takeVarint(rest);
    if (!length || *length > rest.size()) return std::nullopt;
    bytesRead_ += (size_ - offset - rest.size()) + *length;
    return readEntry(rest.substr(0, *length));
}
