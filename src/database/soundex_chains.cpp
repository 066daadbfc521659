#include "database/soundex_chains.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "database/record_bytes.h"
#include "database/soundex_format.h"
#include "foundation/str.h"

using namespace soundex_format;

SoundexChains::SoundexChains(file& database)
    : database_(database),
      indexName_(database.soundexName()),
      fd_(open(indexName_.c_str(), O_RDONLY | O_CLOEXEC)) {}

SoundexChains::~SoundexChains() {
    if (fd_ >= 0) close(fd_);
}

bool SoundexChains::readEntry(int32_t i, std::string& code, int32_t& next) {
    if (i < entriesFirst_ || i >= entriesFirst_ + entriesCount_) {
        entries_.resize(kBlockEntries * kEntrySize);
        const int32_t wanted = std::min(kBlockEntries, database_.length() - i);
        entriesFirst_ = i;
        entriesCount_ = static_cast<int32_t>(
            readAt(fd_, entries_.data(), static_cast<size_t>(wanted) * kEntrySize, entryOffset(i)) /
            kEntrySize);
        if (entriesCount_ == 0) return false;
    }
    const char* entry = entries_.data() + (i - entriesFirst_) * kEntrySize;
    code.assign(entry, kCodeSize);
    next = decodeIndex(reinterpret_cast<const unsigned char*>(entry) + kCodeSize);
    return true;
}

void SoundexChains::readRecord(int32_t i, RecordView& record) {
    if (i < recordsFirst_ || i >= recordsFirst_ + recordsCount_) {
        records_.resize(kBlockRecords * kRecordSize);
        recordsFirst_ = i;
        recordsCount_ = database_.fetchRun(i, std::min(kBlockRecords, database_.length() - i),
                                           records_.data());
        if (recordsCount_ == 0) {
            database_.read(i, record);  // says why it cannot be read
            return;
        }
    }
    std::memcpy(record.bytes, records_.data() + (i - recordsFirst_) * kRecordSize, kRecordSize);
    record.cut();
    database_.checkRecord(record);
}

// One pass over the entries, in large blocks: the first entry of each code
// is its chain's head.
void SoundexChains::readHeads() {
    heads_.assign(kCodePlaces + 1, -1);
    constexpr int32_t kBlockEntries = 8192;
    std::vector<char> block(kBlockEntries * kEntrySize);
    const int32_t records = database_.length();
    for (int32_t first = 0; first < records; first += kBlockEntries) {
        const int32_t wanted = std::min(kBlockEntries, records - first);
        const size_t got = readAt(fd_, block.data(), static_cast<size_t>(wanted) * kEntrySize,
                                  entryOffset(first));
        if (got != static_cast<size_t>(wanted) * kEntrySize) {
            croak("Soundex file %s invalid: entry %ld is missing, the file is shorter than its "
                  "data file; rebuild it with -K",
                  indexName_.c_str(), static_cast<long>(first + got / kEntrySize));
        }
        for (int32_t k = 0; k < wanted; ++k) {
            int32_t& head = heads_[codePlace({block.data() + k * kEntrySize, kCodeSize})];
            if (head < 0) head = first + k;
        }
    }
}

void SoundexChains::forEachWord(const std::string& code,
                                const std::function<void(const std::string&)>& take) {
    if (!usable()) return;
    if (heads_.empty()) readHeads();
    const size_t place = codePlace(code);
    if (place == kCodePlaces) return;
    const auto broken = [&](long from, long to, const char* what) {
        croak("Soundex file %s invalid: %ld is %s, points to %ld which is %s", indexName_.c_str(),
              from, code.c_str(), to, what);
    };
    std::string entryCode, word;
    RecordView record;
    for (int32_t i = heads_[place], previous = -1, next = 0; i >= 0; previous = i, i = next) {
        if (!readEntry(i, entryCode, next)) {
            croak("Soundex file %s invalid: entry %ld is missing, the file is shorter than its "
                  "data file; rebuild it with -K",
                  indexName_.c_str(), static_cast<long>(i));
        }
        if (entryCode != code) broken(previous, i, entryCode.c_str());
        readRecord(i, record);
        word.assign(record.source);
        database_.convert(word);
        take(word);
        if (next == 0) break;
        if (next <= i) broken(i, next, "not after it");
        if (next >= database_.length()) broken(i, next, "past the last record");
    }
}
