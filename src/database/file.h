// One dictionary direction: a sorted file of fixed-length records, its charset
// tables and the user database chained behind it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.h"

// Record layout: a NUL-padded source word followed by its translation text.
constexpr int32_t kSourceWidth = 31;
constexpr int32_t kTargetWidth = 53;
constexpr int32_t kRecordSize = kSourceWidth + kTargetWidth;

// The 84 bytes of one record: each text cut to its field's width and the
// rest of the field filled with NUL bytes.
std::string encodeRecord(std::string_view source, std::string_view target);
// The same bytes appended to out, for writers of many records.
void appendRecord(std::string& out, std::string_view source, std::string_view target);

// Used as both input and sort charset when a section gives neither.
extern const char* const kDefaultCharset;

// One record as read from the data file: its bytes and its two field texts,
// cut as file::readln cuts them, pointing into the bytes.
struct RecordView {
    char bytes[kRecordSize];
    std::string_view source;
    std::string_view target;

    // Sets the two texts from the bytes.
    void cut();
};

class FileLock;
class SearchLevels;

// The records a search found: the first one's number, how many, and every
// target in record order and in the file charset.
struct FoundRun {
    int32_t first = 0;
    int32_t count = 0;
    std::vector<std::string> targets;
    // Cleared by a caller that takes the records by number alone (their
    // entries), which spares a string for each target; targets stays empty.
    bool keepTargets = true;
    // When set, told the records the search is about to read (first to
    // last, within the file) before it waits for them, so that what goes
    // with those records elsewhere can come from memory meanwhile.
    std::function<void(int32_t first, int32_t last)> nearing;
    // When set, told the first record found equal to the word, before the
    // search reads the rest of its run.
    std::function<void(int32_t record)> matched;
};

class file {
public:
    file();
    ~file();
    file(const file&) = delete;
    file& operator=(const file&) = delete;

    // Record file (opening, reading, charset translation, chaining).
    void open(const std::string& name, CConfig& config, const std::string& section,
              bool translate, bool probing);
    void close();
    int32_t length() const { return recordCount; }
    void read(int32_t n, std::string& source, std::string& target);
    // The same record checks as read, into a fixed buffer: no copy, no allocation.
    void read(int32_t n, RecordView& record);
    void readln(FILE* f, std::string& text, int32_t width);
    int32_t invalidChar(std::string_view text) const;
    void convert(std::string& text) const;
    void unconvert(std::string& text) const;
    // Text in the file charset as the screen would show it, for progress and
    // messages: every byte the charset lists becomes its display form, any
    // other byte stays as it is. Never fails.
    std::string displayForm(std::string_view text) const;
    void setSlave(file* userDatabase);
    file* getSlave() const;
    const std::string& name() const { return fileName; }
    const std::string& section() const { return charsetSection; }

    // Charsets and collation.
    void LoadCharSet(const std::string& input, const std::string& output, const std::string& sort);
    int32_t compare(std::string_view a, std::string_view b, int32_t* pa = nullptr,
                    int32_t* pb = nullptr) const;
    void trivialize(std::string& s) const;
    // The priorities of the word's significant bytes, one byte each (255
    // standing for any priority from 255 up), for sorting many words by
    // plain byte comparison: words whose keys differ compare as their keys
    // do, and equal keys mean equal words unless they hold a 255.
    std::string sortKey(std::string_view word) const;
    // The same written into key, whose room is kept: for sorting many words.
    void sortKey(std::string_view word, std::string& key) const;

    // A word typed in display bytes as the file's bytes, to compare with its
    // records; a byte that cannot be typed is a recoverable error.
    std::string typedForm(const std::string& word) const;
    // The position of the first byte of a word in display bytes that cannot
    // be typed in this file; -1 when every byte can.
    int32_t untypable(std::string_view word) const;

    // Word search across this database and its chain of user databases.
    int32_t search(const std::string& word, std::string& result);
    int32_t do_search(const std::string& word, std::string& result);
    // The run of records of this database alone whose words equal word
    // (display bytes), untranslated; false when there is none.
    bool findRun(const std::string& word, FoundRun& run);

    // Maintenance tools.
    void check();
    void dump(bool sortedByPriority);
    void delimited();

    // Whether path is the data file of a database open in this program
    // (any name for it, links included).
    static bool isOpenDataFile(const std::string& path);

    // Sound-alike index, kept beside the data file: its name as messages
    // show it, and the path to open it by, which stays right when the
    // working directory changes or is replaced.
    std::string soundexName() const;
    std::string soundexPath() const;
    // Writes the index and those of the databases chained behind it, each
    // reported on a progress line. A failure to write one ends the program
    // with advice to rebuild it; writeSoundexIndexes throws AtomicFileError
    // instead, for a caller with advice of its own.
    void create_soundex();
    void writeSoundexIndexes();
    long read_soundex(FILE* index, long i, std::string& code);
    std::vector<std::string> search_soundex(const std::string& code);

    // Correction candidates across the chain.
    std::vector<std::string> candidates(const std::string& word);
    std::vector<std::string> do_candidates(const std::string& word);

    // Learning: inserts a word and its definitions at their sorted place.
    void addDef(const std::string& word, const std::string& definitions);

    // Charset probing: writes the body of a charset section to standard output,
    // its "output" key in the display code page or, without toDisplayCodePage,
    // as the file's own bytes.
    void probe(bool smart, bool vague, bool check, bool strong, const std::string& exclude,
               bool autoexclude, bool cachedep, bool toDisplayCodePage);

private:
    // Read the data file in blocks: the maintenance tools, and the words of
    // sound-code chains.
    friend class RecordScan;
    friend class NeighbourOrder;
    friend class SoundexChains;

    // Reads record n with one positioned read; false when the file no longer
    // holds it.
    bool fetch(int32_t n, RecordView& record) const;
    // Reads count records from record first on with one positioned read into
    // bytes; the number of whole records read.
    int32_t fetchRun(int32_t first, int32_t count, char* bytes) const;
    // Opens the data file again by its path.
    void reopen();
    // Waits for the lock every process that replaces the data file takes
    // (foundation/file_lock), then makes sure this database reads the file
    // the lock is on, reopening it if another process replaced it.
    FileLock lockCurrentDataFile();
    // The file byte a typed display byte stands for; 0 when none.
    uint16_t storedByte(char typed) const;
    // Reports a record holding a byte outside the charset.
    void checkRecord(const RecordView& record) const;

    uint16_t inputToOutput[256];
    uint16_t outputToInput[256];
    int16_t priority[256];
    FILE* dataFile;
    int32_t recordCount;
    bool translate;
    std::string charsetSection;
    std::string fileName;
    // fileName made absolute when the file was opened: learning replaces the
    // file there even after the working directory was renamed or removed (a
    // re-import exchanging the dictionary's directory).
    std::string filePath;
    file* slave;
    // The words at the top of the binary search, read once; made by the first
    // search and dropped when the data file is closed.
    std::unique_ptr<SearchLevels> searchLevels;
};
