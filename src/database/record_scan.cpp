#include "database/record_scan.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "foundation/str.h"

namespace {

constexpr int32_t kBlockRecords = 1024;

// A field's text: cut at its first NUL, trailing white space dropped, the
// same cut file::readln makes.
void fieldText(const char* bytes, int32_t width, std::string& text) {
    const void* nul = std::memchr(bytes, '\0', width);
    size_t size = nul != nullptr ? static_cast<const char*>(nul) - bytes : width;
    while (size > 0 && isspace2(bytes[size - 1])) --size;
    text.assign(bytes, size);
}

// Reads up to size bytes at offset; fewer only at the end of the file or on
// an error.
size_t readAt(int fd, char* buffer, size_t size, off_t offset) {
    size_t done = 0;
    while (done < size) {
        const ssize_t got = pread(fd, buffer + done, size - done, offset + done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += static_cast<size_t>(got);
    }
    return done;
}

}  // namespace

RecordScan::RecordScan(file& database, int32_t first)
    : database_(database),
      block_(static_cast<size_t>(kBlockRecords) * kRecordSize),
      blockFirst_(first),
      next_(first) {}

// Positioned reads on the database's own descriptor: nothing is opened
// again by name, and the stream's position is left alone.
void RecordScan::fill(int32_t from) {
    blockFirst_ = from;
    blockCount_ = 0;
    if (database_.dataFile == nullptr) return;
    const int32_t wanted = std::min(kBlockRecords, database_.length() - from);
    const size_t got = readAt(fileno(database_.dataFile), block_.data(),
                              static_cast<size_t>(wanted) * kRecordSize,
                              static_cast<off_t>(from) * kRecordSize);
    blockCount_ = static_cast<int32_t>(got / kRecordSize);
}

bool RecordScan::next(std::string& source, std::string& target) {
    if (next_ >= database_.length()) return false;
    const int32_t n = next_++;
    if (n >= blockFirst_ + blockCount_) fill(n);
    if (n >= blockFirst_ + blockCount_) {
        // The file could not be read this far: file::read says why.
        database_.read(n, source, target);
        return true;
    }
    const char* record = block_.data() + static_cast<size_t>(n - blockFirst_) * kRecordSize;
    fieldText(record, kSourceWidth, source);
    fieldText(record + kSourceWidth, kTargetWidth, target);
    if (database_.invalidChar(source) >= 0 || database_.invalidChar(target) >= 0)
        database_.read(n, source, target);
    return true;
}
