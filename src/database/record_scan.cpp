#include "database/record_scan.h"

#include <algorithm>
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

}  // namespace

// A handle of its own, so the database's handle and position stay untouched;
// when it cannot be had, every record goes through file::read.
RecordScan::RecordScan(file& database, int32_t first)
    : database_(database),
      data_(std::fopen(database.name().c_str(), "rb")),
      block_(static_cast<size_t>(kBlockRecords) * kRecordSize),
      blockFirst_(first),
      next_(first) {
    if (data_ != nullptr && std::fseek(data_, static_cast<long>(first) * kRecordSize, SEEK_SET) != 0) {
        std::fclose(data_);
        data_ = nullptr;
    }
}

RecordScan::~RecordScan() {
    if (data_ != nullptr) std::fclose(data_);
}

void RecordScan::fill(int32_t from) {
    blockFirst_ = from;
    const int32_t wanted = std::min(kBlockRecords, database_.length() - from);
    const size_t got = data_ != nullptr ? std::fread(block_.data(), kRecordSize, wanted, data_) : 0;
    blockCount_ = static_cast<int32_t>(got);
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
