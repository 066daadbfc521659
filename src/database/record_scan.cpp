#include "database/record_scan.h"

#include <unistd.h>

#include <algorithm>

#include "database/record_bytes.h"
#include "foundation/str.h"

namespace {

// About 128 KiB: a block small enough to stay in the processor's cache
// between the read that fills it and the scan that takes it apart, which
// makes the pass markedly faster than with blocks of megabytes.
constexpr int32_t kBlockRecords = 1560;

}  // namespace

RecordScan::RecordScan(file& database, int32_t first, std::function<void()> beforeReport)
    : database_(database),
      beforeReport_(std::move(beforeReport)),
      block_(static_cast<size_t>(kBlockRecords) * kRecordSize),
      blockFirst_(first),
      next_(first) {
    for (int b = 0; b < 256; ++b) continuesText_[b] = b != 0 && database.inputToOutput[b] != 0;
}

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

const char* RecordScan::nextRecord() {
    const int32_t n = next_++;
    if (n >= blockFirst_ + blockCount_) fill(n);
    if (n >= blockFirst_ + blockCount_) return nullptr;
    return block_.data() + static_cast<size_t>(n - blockFirst_) * kRecordSize;
}

bool RecordScan::cut(const char* bytes, int32_t width, std::string_view& text) const {
    // One walk finds the field's end and tests its bytes on the way. A byte
    // that stops it before a NUL is outside the charset, unless it is white
    // space at the end, which the cut drops: that rare field is cut and
    // tested again the long way.
    int32_t size = 0;
    if (bytes[width - 1] == '\0') {
        // Most fields end in NUL padding, which stops the walk by itself.
        while (continuesText_[static_cast<unsigned char>(bytes[size])]) ++size;
    } else {
        while (size < width && continuesText_[static_cast<unsigned char>(bytes[size])]) ++size;
    }
    if (size < width && bytes[size] != '\0') {
        text = fieldText(bytes, width);
        return database_.invalidChar(text) < 0;
    }
    while (size > 0 && isspace2(bytes[size - 1])) --size;
    text = {bytes, static_cast<size_t>(size)};
    return true;
}

bool RecordScan::next(std::string_view& source, std::string_view& target) {
    if (next_ >= database_.length()) return false;
    const char* record = nextRecord();
    if (record != nullptr) {
        if (cut(record, kSourceWidth, source) && cut(record + kSourceWidth, kTargetWidth, target))
            return true;
    }
    // A bad record, or one the file could not give: file::read says why.
    if (beforeReport_) beforeReport_();
    database_.read(index(), readSource_, readTarget_);
    source = readSource_;
    target = readTarget_;
    return true;
}

bool RecordScan::nextRaw(std::string_view& source, std::string_view& target) {
    if (next_ >= database_.length()) return false;
    const char* record = nextRecord();
    if (record == nullptr) return false;
    source = fieldText(record, kSourceWidth);
    target = fieldText(record + kSourceWidth, kTargetWidth);
    return true;
}
