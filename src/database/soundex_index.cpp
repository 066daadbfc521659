// The sound-alike index beside a data file: per record the sound code of its
// source word and the next record with the same code, so that every record
// sounding like a word can be found without coding the whole data file.
// (Its layout: database/soundex_format.h.)
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "database/file.h"
#include "database/record_scan.h"
#include "database/soundex_format.h"
#include "foundation/atomic_file.h"
#include "foundation/fatal_exit.h"
#include "foundation/str.h"
#include "foundation/terminal_text.h"
#include "soundex/soundex.h"

namespace {

using namespace soundex_format;

const std::string kNoLetterCode(kCodeSize, ' ');
// Writes over the previous progress word and returns to the start of the line.
const std::string kProgressPad = std::string(33, ' ') + "\r";

// The last record seen with each sound code, in a table with a place for every
// possible code: its size does not depend on the data file, and finding a
// code costs no string comparisons.
class LastWithCode {
public:
    // The record last stored for the code, or -1.
    int32_t& operator[](const std::string& code) { return last_[codePlace(code)]; }

private:
    std::vector<int32_t> last_ = std::vector<int32_t>(kCodePlaces, -1);
};

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<FILE, FileCloser>;

// Writes the index front to back into its replacement file. The unwritten
// tail stays in memory (a bounded block), so linking a record to a recent one
// with the same code is a memory write; only links further back are written
// into the file at their place.
class IndexWriter {
public:
    explicit IndexWriter(AtomicFile& index) : index_(index) {}

    void append(const std::string& bytes) {
        tail_ += bytes;
        if (tail_.size() >= kTailLimit) flush();
    }

    // A record's entry: its code, and no next record yet.
    void appendEntry(const std::string& code) {
        tail_.append(code, 0, kCodeSize).append(kEntrySize - kCodeSize, '\0');
        if (tail_.size() >= kTailLimit) flush();
    }

    void patch(long offset, int32_t value) {
        unsigned char bytes[4];
        encodeIndex(value, bytes);
        if (offset >= tailStart_) {
            std::memcpy(tail_.data() + (offset - tailStart_), bytes, sizeof bytes);
        } else {
            index_.writeAt(offset, bytes, sizeof bytes);
        }
    }

    // Writes the tail and puts the index in place of the old one.
    void finish() {
        flush();
        index_.commit();
    }

private:
    static constexpr size_t kTailLimit = 64 * 1024;

    void flush() {
        index_.write(tail_);
        tailStart_ += static_cast<long>(tail_.size());
        tail_.clear();
    }

    AtomicFile& index_;
    std::string tail_;
    long tailStart_ = 0;
};

// Codes every record of the data file and writes the index.
void writeIndex(file& database, AtomicFile& replacement) {
    IndexWriter index(replacement);
    index.append(std::string(kSlotsSize, '\0'));

    LastWithCode lastWithCode;
    bool letterSeen[26] = {};
    std::string_view source, target;
    std::string previousSource, word, code;
    for (RecordScan scan(database, 0); scan.next(source, target);) {
        const int32_t i = scan.index();
        if (i % 100 == 0) {
            terminal_text::write(stderr, database.displayForm(source) + kProgressPad);
        }
        // Neighbouring records often share their word, and with it its code.
        if (code.empty() || source != previousSource) {
            previousSource.assign(source);
            word.assign(source);
            database.trivialize(word);
            // An empty word has no first letter either: it joins the no-letter chain.
            code = isalpha2(word[0]) ? soundex(word) : kNoLetterCode;
        }
        index.appendEntry(code);

        int32_t& last = lastWithCode[code];
        if (last >= 0) {
            if (last > i) croak("Internal error");
            index.patch(entryOffset(last) + kCodeSize, i);
        }
        last = i;

        const char letter = code[0];
        if (letter >= 'A' && letter <= 'Z' && !letterSeen[letter - 'A']) {
            letterSeen[letter - 'A'] = true;
            index.patch(slotOffset(letter), i);
        }
    }
    index.finish();
}

}  // namespace

// The data file's name with its extension (after the last dot anywhere in the
// path) replaced by ".sdx"; a name without a dot gets ".sdx" appended.
std::string file::soundexName() const {
    const size_t dot = fileName.rfind('.');
    return fileName.substr(0, dot) + ".sdx";
}

void file::create_soundex() {
    const std::string indexName = soundexName();
    // However the data files are named, an index never takes a data file's place.
    if (isOpenDataFile(indexName))
        croak("Could not create %s: it is a data file of the dictionary. Rename the data file so "
              "that its name before the last dot differs from the other data files'.",
              indexName.c_str());
    std::fprintf(stderr, "Creating %s\n", indexName.c_str());
    try {
        AtomicFile replacement(indexName);
        writeIndex(*this, replacement);
    } catch (const AtomicFileError& e) {
        // The index cannot be made under its name at all, as opposed to a disk that filled up.
        if (e.step != AtomicFileError::Step::write) {
            errno = e.error;
            std::perror("fopen");
            std::fprintf(stderr, "%s\n", e.what());
            fatalExit(-1);
        }
        croak("%s. Free some disk space, then rebuild the index with -K.", e.what());
    }
    std::fputs(kProgressPad.c_str(), stderr);

    if (slave != nullptr) slave->create_soundex();
}

long file::read_soundex(FILE* index, long i, std::string& code) {
    unsigned char next[4];
    if (std::fseek(index, entryOffset(i), SEEK_SET) == 0) {
        readln(index, code, kCodeSize);
        if (std::fread(next, 1, sizeof next, index) == sizeof next) return decodeIndex(next);
    }
    croak("Soundex file %s invalid: entry %ld is missing, the file is shorter than its data file; "
          "rebuild it with -K",
          soundexName().c_str(), i);
}

std::vector<std::string> file::search_soundex(const std::string& code) {
    std::vector<std::string> words;
    if (code.empty() || code[0] < 'A' || code[0] > 'Z') return words;
    const std::string indexName = soundexName();
    FileHandle index(std::fopen(indexName.c_str(), "rb"));
    if (!index) return words;

    // Every link read from the file is checked before it is followed, so a
    // damaged index ends in a report instead of a loop or a wild read.
    const auto broken = [&](long from, long to, const char* what) {
        croak("Soundex file %s invalid: %ld is %s, points to %ld which is %s", indexName.c_str(),
              from, code.c_str(), to, what);
    };

    unsigned char slot[4];
    if (std::fseek(index.get(), slotOffset(code[0]), SEEK_SET) != 0 ||
        std::fread(slot, 1, sizeof slot, index.get()) != sizeof slot) {
        croak("Soundex file %s invalid: it is shorter than its letter slots; rebuild it with -K",
              indexName.c_str());
    }
    // 0 is also what an unused slot holds, so only other values must name a record.
    const long start = decodeIndex(slot);
    if (start < 0 || (start > 0 && start >= recordCount)) {
        croak("Soundex file %s invalid: the slot of %c points to %ld, which is not a record; "
              "rebuild it with -K",
              indexName.c_str(), code[0], start);
    }

    // The chain of a code starts at its first record, which lies somewhere
    // after the letter's first record and before the first word of a later
    // letter (the data file is sorted).
    std::string entryCode, word, target;
    long i = start;
    long next = 0;
    bool found = false;
    for (; i < recordCount; ++i) {
        next = read_soundex(index.get(), i, entryCode);
        if (entryCode == code) {
            found = true;
            break;
        }
        read(static_cast<int32_t>(i), word, target);
        if (!word.empty() && isalpha2(word[0]) &&
            static_cast<unsigned char>(toupper2(word[0])) > static_cast<unsigned char>(code[0]))
            break;
    }
    if (!found) return words;

    const auto take = [&](long n) {
        read(static_cast<int32_t>(n), word, target);
        convert(word);
        words.push_back(word);
    };
    take(i);
    while (next != 0) {
        if (next <= i) broken(i, next, "not after it");
        if (next >= recordCount) broken(i, next, "past the last record");
        const long following = read_soundex(index.get(), next, entryCode);
        if (entryCode != code) broken(i, next, entryCode.c_str());
        take(next);
        i = next;
        next = following;
    }
    return words;
}
