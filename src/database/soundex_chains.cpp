#include "database/soundex_chains.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "database/record_bytes.h"
#include "database/soundex_format.h"
#include "foundation/str.h"
#include "soundex/bounded_distance.h"

using namespace soundex_format;

namespace {

// The whole file a window maps, or nothing when it cannot be mapped: a reader
// then finds no record there.
std::string_view wholeFile(FileWindow& window) {
    return window.map(0, SIZE_MAX).value_or(std::string_view());
}

// The size bytes at offset, or nothing when the bytes end before them.
std::string_view slice(std::string_view bytes, size_t offset, size_t size) {
    return offset <= bytes.size() && size <= bytes.size() - offset ? bytes.substr(offset, size)
                                                                   : std::string_view();
}

}  // namespace

SoundexChains::SoundexChains(file& database)
    : database_(database),
      indexName_(database.soundexName()),
      // Not blocking: a FIFO in the index's place then fails to map (and is
      // reported as a short index) instead of waiting for a writer.
      indexFd_(open(database.soundexPath().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)),
      indexWindow_(indexFd_, FileWindow::Reading::anywhere),
      dataWindow_(database.dataFile != nullptr ? fileno(database.dataFile) : -1,
                  FileWindow::Reading::anywhere) {
    if (usable()) {
        index_ = wholeFile(indexWindow_);
        data_ = wholeFile(dataWindow_);
    }
    for (int b = 0; b < 256; ++b) {
        shown_[b] = database.translate ? static_cast<char>(database.inputToOutput[b] & 0xff)
                                       : static_cast<char>(b);
    }
}

SoundexChains::~SoundexChains() {
    if (indexFd_ >= 0) close(indexFd_);
}

bool SoundexChains::readEntry(int32_t i, std::string_view& code, int32_t& next) const {
    const std::string_view entry = slice(index_, static_cast<size_t>(entryOffset(i)), kEntrySize);
    if (entry.empty()) return false;
    code = entry.substr(0, kCodeSize);
    next = decodeIndex(reinterpret_cast<const unsigned char*>(entry.data()) + kCodeSize);
    return true;
}

const char* SoundexChains::storedRecord(int32_t i, RecordView& record) const {
    const std::string_view bytes = slice(data_, static_cast<size_t>(i) * kRecordSize, kRecordSize);
    if (!bytes.empty()) return bytes.data();
    // Not in the map (the file grew since): file::read reads it, or says why
    // it cannot.
    database_.read(i, record);
    return record.bytes;
}

// One pass over the entries: the first entry of each code is its chain's head.
void SoundexChains::readHeads() {
    heads_.assign(kCodePlaces + 1, -1);
    const int32_t records = database_.length();
    std::string_view code;
    int32_t next;
    for (int32_t i = 0; i < records; ++i) {
        if (!readEntry(i, code, next)) {
            croak("Soundex file %s invalid: entry %ld is missing, the file is shorter than its "
                  "data file; rebuild it with -K",
                  indexName_.c_str(), static_cast<long>(i));
        }
        int32_t& head = heads_[codePlace(code)];
        if (head < 0) head = i;
    }
}

void SoundexChains::forEachWordNear(const std::string& code, const std::string& probe, int limit,
                                    const std::function<void(const std::string&, int)>& take) {
    if (!usable()) return;
    if (heads_.empty()) readHeads();
    const size_t place = codePlace(code);
    if (place == kCodePlaces) return;
    const auto broken = [&](long from, long to, std::string_view what) {
        croak("Soundex file %s invalid: %ld is %s, points to %ld which is %s", indexName_.c_str(),
              from, code.c_str(), to, std::string(what).c_str());
    };

    // The chain is followed a stretch at a time, and the records of a stretch
    // are asked for before the first is looked at: they lie all over the data
    // file, and waiting for each in turn would be most of the time a chain
    // takes.
    constexpr int kStretch = 64;
    int32_t stretch[kStretch];
    int stretchLength = 0;
    const BoundedDistanceTo toProbe(probe, limit);
    std::string word, lastScored;
    bool scored = false;
    RecordView record;
    const auto takeStretch = [&] {
        for (int k = 0; k < stretchLength; ++k) {
            const char* bytes = storedRecord(stretch[k], record);
            const std::string_view source = fieldText(bytes, kSourceWidth);
            if (scored && source == lastScored) continue;
            // Most words of a chain are too far away: they are scored as
            // they are stored, and only the near ones are checked and
            // converted.
            const int distance = toProbe(source, shown_);
            if (distance > limit) continue;
            lastScored.assign(source);
            scored = true;
            if (bytes != record.bytes) std::memcpy(record.bytes, bytes, kRecordSize);
            record.cut();
            database_.checkRecord(record);
            word.assign(record.source);
            database_.convert(word);
            take(word, distance);
        }
        stretchLength = 0;
    };

    std::string_view entryCode;
    for (int32_t i = heads_[place], previous = -1, next = 0; i >= 0; previous = i, i = next) {
        if (!readEntry(i, entryCode, next)) {
            croak("Soundex file %s invalid: entry %ld is missing, the file is shorter than its "
                  "data file; rebuild it with -K",
                  indexName_.c_str(), static_cast<long>(i));
        }
        // A fixed-size comparison, done in place: it runs for every link.
        if (code.size() != kCodeSize || std::memcmp(entryCode.data(), code.data(), kCodeSize) != 0)
            broken(previous, i, entryCode);
        const std::string_view stored = slice(data_, static_cast<size_t>(i) * kRecordSize, kRecordSize);
        if (!stored.empty()) {
            // The word may run on into the next cache line.
            __builtin_prefetch(stored.data());
            __builtin_prefetch(stored.data() + kSourceWidth - 1);
        }
        stretch[stretchLength++] = i;
        if (stretchLength == kStretch) takeStretch();
        if (next == 0) break;
        if (next <= i) broken(i, next, "not after it");
        if (next >= database_.length()) broken(i, next, "past the last record");
    }
    takeStretch();
}
