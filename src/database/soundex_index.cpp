// The sound-alike index beside a data file: per record the sound code of its
// source word and the next record with the same code, so that every record
// sounding like a word can be found without coding the whole data file.
// (Its layout: database/soundex_format.h.)
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "database/file.h"
#include "database/index_progress.h"
#include "database/record_bytes.h"
#include "database/record_scan.h"
#include "database/soundex_format.h"
#include "foundation/atomic_file.h"
#include "foundation/fatal_exit.h"
#include "foundation/file_lock.h"
#include "foundation/str.h"
#include "soundex/soundex_coder.h"

namespace {

using namespace soundex_format;

constexpr char kNoLetterCode[kCodeSize] = {' ', ' ', ' ', ' '};

// The record seen last with each sound code (see soundex_format.h), 0 for
// none: finding a code costs no string comparisons, and the table's size does
// not depend on the data file. The codes are the writer's own, so a few bits
// of each byte tell them apart: the letter's (a space gives 0) and the
// digits'.
class LastWithCode {
public:
    int32_t& operator[](const unsigned char* code) {
        return last_[(code[0] & 31u) << 9 | (code[1] & 7u) << 6 | (code[2] & 7u) << 3 | (code[3] & 7u)];
    }

private:
    std::vector<int32_t> last_ = std::vector<int32_t>(32 << 9, 0);
};

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using FileHandle = std::unique_ptr<FILE, FileCloser>;

// Entries go to the file in blocks of this many.
constexpr int32_t kBlockEntries = 8192;

// Codes words as the index always has, each byte as file::trivialize makes
// it: one look-up per byte instead of a call per word.
SoundexCoder trivializingCoder(const file& database) {
    std::array<char, 256> folded;
    for (int b = 0; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        database.trivialize(one);
        folded[b] = one[0];
    }
    return SoundexCoder(folded);
}

// First pass: the letter slots, and every record's entry with its code and
// no next record yet, front to back. Returns the number of records.
int32_t writeCodes(file& database, AtomicFile& index, IndexProgress& progress) {
    int32_t firstWithLetter[26] = {};
    bool letterSeen[26] = {};
    index.write(std::string(kSlotsSize, '\0'));

    const SoundexCoder coder = trivializingCoder(database);
    // The link bytes stay 0 until the second pass.
    std::vector<char> block(static_cast<size_t>(kBlockEntries) * kEntrySize, '\0');
    size_t filled = 0;
    char code[kCodeSize];
    int32_t count = 0;
    // The bytes at the start of the word coded last that decided its code
    // (kSourceWidth: its whole field).
    size_t decidedBy = kSourceWidth;
    const auto codeWord = [&](std::string_view source) {
        // An empty word has no first letter either: it joins the no-letter chain.
        if (source.empty() || !coder.isLetter(source[0])) {
            std::memcpy(code, kNoLetterCode, kCodeSize);
            decidedBy = 1;
        } else {
            decidedBy = coder.codeDecidedBy(source, code);
            // Where the word's end decided, a field going on after white
            // space the cut dropped is another word.
            if (decidedBy > source.size()) decidedBy = kSourceWidth;
        }
        const int letter = code[0] - 'A';
        if (letter >= 0 && letter < 26 && !letterSeen[letter]) {
            letterSeen[letter] = true;
            firstWithLetter[letter] = count;
        }
    };
    const auto writeEntry = [&] {
        std::memcpy(block.data() + filled, code, kCodeSize);
        filled += kEntrySize;
        if (filled == block.size()) {
            index.write(block.data(), filled);
            filled = 0;
        }
        ++count;
    };
    // Records come a run at a time, whole runs tested against the charset
    // at once. A word that begins with the bytes that decided the code
    // before it has that code (sorted words share long beginnings, and a
    // repeated word all of its field), and its letter was seen with it. The
    // source field before the next record is kept here, as the scan's block
    // may be read over; none before the first record.
    char previous[kSourceWidth + 1] = {};
    bool coded = false;
    std::string_view source, target;
    RecordScan scan(database, 0, [&] { progress.flush(); });  // the words shown so far come first
    for (RecordRun run;;) {
        if (scan.nextRun(RecordScan::kRunRecords, run)) {
            const char* earlier = coded ? previous : nullptr;
            for (int32_t k = 0; k < run.count; ++k) {
                const char* record = run.records + static_cast<size_t>(k) * kRecordSize;
                if (earlier == nullptr || firstDifference(earlier, record) < decidedBy)
                    codeWord(sourceText(record));
                progress.atField(count, record);
                writeEntry();
                earlier = record;
            }
            std::memcpy(previous, earlier, kSourceWidth);
            coded = true;
        } else if (scan.next(source, target)) {
            // Taken alone, as read takes it: its word is coded anew.
            codeWord(source);
            progress.at(count, source);
            writeEntry();
            std::memset(previous, 0, sizeof previous);
            std::memcpy(previous, source.data(), source.size());
            coded = true;
        } else {
            break;
        }
    }
    index.write(block.data(), filled);

    unsigned char slots[kSlotsSize];
    for (int letter = 0; letter < 26; ++letter) encodeIndex(firstWithLetter[letter], slots + slotOffset('A' + letter));
    index.writeAt(0, slots, sizeof slots);
    return count;
}

// Second pass: back to front, the next record with an entry's code is the one
// with that code seen last, so every link is known when its entry is reached
// and each block is read and written whole. Links never need a seek into
// bytes written long before, and memory stays one block and one table.
void writeLinks(AtomicFile& index, int32_t count) {
    LastWithCode nextWithCode;
    std::vector<unsigned char> entries(static_cast<size_t>(kBlockEntries) * kEntrySize);
    for (int32_t end = count; end > 0;) {
        const int32_t begin = std::max(0, end - kBlockEntries);
        const size_t size = static_cast<size_t>(end - begin) * kEntrySize;
        index.readAt(entryOffset(begin), entries.data(), size);
        for (int32_t i = end - 1; i >= begin; --i) {
            unsigned char* entry = entries.data() + static_cast<size_t>(i - begin) * kEntrySize;
            // No record comes before the first, so 0 is free to mean none,
            // which is also how a chain's end is stored.
            int32_t& next = nextWithCode[entry];
            encodeIndex(next, entry + kCodeSize);
            next = i;
        }
        index.writeAt(entryOffset(begin), entries.data(), size);
        end = begin;
    }
}

// Codes every record of the data file and writes the index.
void writeIndex(file& database, AtomicFile& index, IndexProgress& progress) {
    writeLinks(index, writeCodes(database, index, progress));
    index.commit();
}

}  // namespace

// The data file's name with its extension (after the last dot anywhere in the
// path) replaced by ".sdx"; a name without a dot gets ".sdx" appended.
namespace {

std::string indexBeside(const std::string& dataFile) {
    const size_t dot = dataFile.rfind('.');
    return dataFile.substr(0, dot) + ".sdx";
}

}  // namespace

std::string file::soundexName() const { return indexBeside(fileName); }

std::string file::soundexPath() const { return indexBeside(filePath); }

void file::writeSoundexIndexes() {
    const std::string indexName = soundexName();
    // However the data files are named, an index never takes a data file's place.
    if (isOpenDataFile(soundexPath()))
        croak("Could not create %s: it is a data file of the dictionary. Rename the data file so "
              "that its name before the last dot differs from the other data files'.",
              indexName.c_str());
    {
        // Made from the data file under the lock learning replaces it under,
        // so that an index never describes a file another process has
        // since replaced.
        const FileLock lock = lockCurrentDataFile();
        IndexProgress progress(*this, indexName, recordCount);
        try {
            AtomicFile replacement(soundexPath(), indexName);
            writeIndex(*this, replacement, progress);
        } catch (const AtomicFileError&) {
            // The words shown so far end their line before the failure is told.
            progress.flush();
            throw;
        }
        progress.finish();
    }

    if (slave != nullptr) slave->writeSoundexIndexes();
}

void file::create_soundex() {
    try {
        writeSoundexIndexes();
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
    FileHandle index(std::fopen(soundexPath().c_str(), "rb"));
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
