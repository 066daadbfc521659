/*
 * Reads a dictionary's fixed-size records by record number, checks each record's bytes against the
 * charset tables, and translates text between file bytes and display bytes. open stores the name
 * and absolute path, reads the charset, opens the data file and counts its whole records. Both
 * read overloads go through fetch, which uses fetchRun's single positioned read, and then through
 * checkRecord. Every file object is listed in one shared registry while it lives, and
 * isOpenDataFile searches it. A file deletes the database set as its slave when it is destroyed,
 * and so the whole chain behind it.
 */
#include "database/file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

#include "database/charset.h"
#include "database/record_bytes.h"
#include "database/search_levels.h"
#include "foundation/regular_file.h"
#include "foundation/str.h"

namespace {

// Opens a data file for reading records, or ends the program saying why not.
FILE* openDataFile(const std::string& name) {
    requireRegularFile(name);
    FILE* opened = std::fopen(name.c_str(), "rb");
    if (opened == nullptr) {
        // A missing file gets its own message. Any other failure reports strerror's text, for
        // example "Not a directory" for a path through a plain file. croak does not return; the
        // tests see exit code 255.
        if (errno == ENOENT) croak("Can't find file %s.", name.c_str());
        croak("Can't open file %s: %s.", name.c_str(), std::strerror(errno));
    }
    return opened;
}

// A file that shrank or failed after opening must not hand out a half-read
// record, nor the text of the record read before it.
[[noreturn]] void refuseUnreadable(int32_t n, const std::string& name) {
    carp("Can't read record %ld of database %s: the file is shorter than when it was opened or "
         "cannot be read.",
         static_cast<long>(n), name.c_str());
}

// Every database object alive, so that a file about to be replaced can be
// told apart from their data files.
std::vector<const file*>& liveDatabases() {
    // Being function-local, the list is built on first use, before any file registers, whatever
    // the order of static initialization.
    static std::vector<const file*> databases;
    return databases;
}

// A byte's code as the messages show it: bytes 128-255 as -128 to -1.
long signedByte(char byte) { return static_cast<int8_t>(byte); }

}  // namespace

file::file()
    : inputToOutput{},
      outputToInput{},
      priority{},
      dataFile(nullptr),
      recordCount(0),
      translate(false),
      slave(nullptr) {
    // Added here and erased in the destructor, so the list holds only objects that are still
    // alive.
    liveDatabases().push_back(this);
}

file::~file() {
    close();
    // The slave's destructor deletes its own slave in turn, so destroying the first file of a
    // chain closes and frees every file behind it.
    delete slave;
    std::erase(liveDatabases(), this);
}

bool file::isOpenDataFile(const std::string& path) {
    struct stat named;
    // Device and inode identify the file itself, so any name for it matches, links included. A
    // path that cannot be stat'ed is never reported as open.
    if (stat(path.c_str(), &named) != 0) return false;
    for (const file* database : liveDatabases()) {
        struct stat data;
        if (database->dataFile != nullptr && fstat(fileno(database->dataFile), &data) == 0 &&
            data.st_dev == named.st_dev && data.st_ino == named.st_ino)
            return true;
    }
    return false;
}

void file::open(const std::string& name, CConfig& config, const std::string& section,
                bool translateText, bool probing) {
    // Closing first lets one object be opened again on another data file, and drops the cached
    // search levels that belonged to the old one.
    close();
    translate = translateText;
    charsetSection = section;
    fileName = name;
    std::error_code unresolved;
    filePath = std::filesystem::absolute(name, unresolved).string();
    // The error_code overload does not throw. When the path can't be made absolute, the name as
    // given is kept.
    if (unresolved) filePath = name;
    const CharsetStrings charset = readCharset(config, charsetSection, translate, probing);

    dataFile = openDataFile(fileName);
    const long size = std::fseek(dataFile, 0, SEEK_END) == 0 ? std::ftell(dataFile) : -1;
    // Record numbers are int32_t, so the count must fit that type. For example, 170 bytes give 170
    // / 84 = 2 records, and the 2 trailing bytes are ignored.
    if (size < 0 || size / kRecordSize > INT32_MAX) {
        close();
        croak("Invalid file length.");
    }
    recordCount = static_cast<int32_t>(size / kRecordSize);

    LoadCharSet(charset.input, charset.output, charset.sort);
}

void file::close() {
    // Nulling dataFile makes a second close harmless. A read after closing then fails in fetchRun
    // and is refused.
    if (dataFile != nullptr) std::fclose(dataFile);
    dataFile = nullptr;
    searchLevels.reset();
}

void file::read(int32_t n, std::string& source, std::string& target) {
    RecordView record;
    if (n < 0 || n >= recordCount) {
        // carp does not return here, so source and target are left as they were.
        carp("Invalid record number %ld in reading database.", static_cast<long>(n));
    }
    if (!fetch(n, record)) {
        // Cleared before refusing, so after a short read the caller is never left holding the
        // previous record's text.
        source.clear();
        target.clear();
        refuseUnreadable(n, fileName);
    }
    // Assigned before the check, so when checkRecord refuses, source and target already hold the
    // offending record.
    source.assign(record.source);
    target.assign(record.target);
    checkRecord(record);
}

void file::read(int32_t n, RecordView& record) {
    if (n < 0 || n >= recordCount) {
        carp("Invalid record number %ld in reading database.", static_cast<long>(n));
    }
    if (!fetch(n, record)) refuseUnreadable(n, fileName);
    checkRecord(record);
}

void RecordView::cut() {
    source = fieldText(bytes, kSourceWidth);
    // The target field starts at byte 31, right after the source field.
    target = fieldText(bytes + kSourceWidth, kTargetWidth);
}

bool file::fetch(int32_t n, RecordView& record) const {
    // Less than one whole record read, as after the file shrank or was closed, makes fetch fail.
    if (fetchRun(n, 1, record.bytes) != 1) return false;
    record.cut();
    return true;
}

int32_t file::fetchRun(int32_t first, int32_t count, char* bytes) const {
    if (dataFile == nullptr || count <= 0) return 0;
    // first is widened to off_t before the multiply, so offsets beyond int32_t range do not
    // overflow: record 30,000,000 lies 2,520,000,000 bytes in.
    const size_t got = readAt(fileno(dataFile), bytes, static_cast<size_t>(count) * kRecordSize,
                              static_cast<off_t>(first) * kRecordSize);
    // A partial trailing record is not counted.
    return static_cast<int32_t>(got / kRecordSize);
}

void file::checkRecord(const RecordView& record) const {
    const int32_t badSource = invalidChar(record.source);
    // The target is scanned only when the source is clean, so a record bad in both fields is
    // reported by its source alone.
    const int32_t badTarget = badSource < 0 ? invalidChar(record.target) : -1;
    if (badSource < 0 && badTarget < 0) return;
    const std::string source(record.source);
    const std::string target(record.target);
    if (badSource >= 0) {
        // Each field is padded to its width by %-*s, and the byte's code is shown signed: 0xe9
        // prints as -23.
        carp("Invalid character '%c' (%ld) in source[%ld] for database %s:\n%-*s %-*s",
             source[badSource], signedByte(source[badSource]), static_cast<long>(badSource),
             fileName.c_str(), kSourceWidth, source.c_str(), kTargetWidth, target.c_str());
    }
    carp("Invalid character '%c' (%ld) in target[%ld] for database %s:\n"
         "%-*s %-*s",
         target[badTarget], signedByte(target[badTarget]), static_cast<long>(badTarget),
         fileName.c_str(), kSourceWidth, source.c_str(), kTargetWidth, target.c_str());
}

std::string encodeRecord(std::string_view source, std::string_view target) {
    std::string record;
    appendRecord(record, source, target);
    return record;
}

void appendRecord(std::string& out, std::string_view source, std::string_view target) {
    const size_t start = out.size();
    // resize supplies the NUL padding, and copy writes at most the field's width. Longer text is
    // truncated, and "word" leaves 27 NUL bytes in its 31-byte source field.
    out.resize(start + kRecordSize, '\0');
    source.copy(out.data() + start, kSourceWidth);
    target.copy(out.data() + start + kSourceWidth, kTargetWidth);
}

void file::readln(FILE* f, std::string& text, int32_t width) {
    // Only the bytes actually read survive, so a short read leaves no stale text.
    text.assign(width > 0 ? width : 0, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), f));
    // The text ends at the first NUL; after that, trailing bytes that isspace2 accepts are
    // trimmed.
    const size_t end = text.find('\0');
    if (end != std::string::npos) text.resize(end);
    while (!text.empty() && isspace2(text.back())) text.pop_back();
}

int32_t file::invalidChar(std::string_view text) const {
    for (size_t i = 0; i < text.size(); ++i) {
        // A zero entry in inputToOutput marks a byte outside the charset. The first such position
        // is returned, or -1 when there is none, which includes empty text.
        if (inputToOutput[static_cast<unsigned char>(text[i])] == 0) return static_cast<int32_t>(i);
    }
    return -1;
}

void file::convert(std::string& text) const {
    // Without translation the text is left as it is, even bytes outside the charset.
    if (!translate) return;
    for (char& byte : text) {
        const uint16_t shown = inputToOutput[static_cast<unsigned char>(byte)];
        // croak ends the program on a byte outside the charset. Otherwise the low byte of the
        // table entry replaces the stored byte.
        if (shown == 0) croak("Invalid word: '%s'", text.c_str());
        byte = static_cast<char>(shown & 0xff);
    }
}

void file::unconvert(std::string& text) const {
    if (!translate) return;
    for (char& byte : text) {
        const uint16_t stored = outputToInput[static_cast<unsigned char>(byte)];
        // Here an untranslatable byte is reported through carp rather than croak.
        if (stored == 0) carp("Invalid word: '%s'", text.c_str());
        byte = static_cast<char>(stored & 0xff);
    }
}

std::string file::displayForm(std::string_view text) const {
    std::string shown(text);
    for (char& byte : shown) {
        const uint16_t form = inputToOutput[static_cast<unsigned char>(byte)];
        // Bytes without a display form are kept as they are, so this never reports anything.
        if (form != 0) byte = static_cast<char>(form & 0xff);
    }
    return shown;
}

// The previous slave is not deleted. Only the slave set when this object is destroyed is freed by
// it.
void file::setSlave(file* userDatabase) { slave = userDatabase; }

file* file::getSlave() const { return slave; }
