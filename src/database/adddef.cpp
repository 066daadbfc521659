#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include <sys/stat.h>

#include "database/file.h"
#include "database/typed_word.h"
#include "foundation/atomic_file.h"
#include "foundation/file_lock.h"
#include "foundation/str.h"

namespace {

constexpr size_t kCopyBlock = 64 * 1024;
const std::string kJoiner = ", ";

// Several definitions share a record's target field as long as the joined
// text stays shorter than the field; a longer single definition stands alone
// and is cut to the field when written.
strings packDefinitions(const strings& parts) {
    strings texts;
    std::string current = parts.front();
    for (size_t i = 1; i < parts.size(); ++i) {
        std::string joined = current + kJoiner + parts[i];
        if (joined.size() >= size_t(kTargetWidth)) {
            texts.push_back(current);
            current = parts[i];
        } else {
            current = joined;
        }
    }
    texts.push_back(current);
    return texts;
}

// Copies `count` bytes (or up to the end when count < 0) from `from` to `to`.
bool copyBytes(FILE* from, AtomicFile& to, long count) {
    char block[kCopyBlock];
    while (count != 0) {
        size_t want = count < 0 ? sizeof block : std::min(sizeof block, size_t(count));
        size_t got = fread(block, 1, want, from);
        if (got == 0) return count < 0 && !ferror(from);
        to.write(block, got);
        if (count > 0) count -= long(got);
    }
    return true;
}

bool exists(const std::string& name) {
    FILE* opened = fopen(name.c_str(), "r");
    if (!opened) return false;
    fclose(opened);
    return true;
}

// The number of records whose source sorts before or equal to the word: new
// records go after those, so earlier definitions of the word stay first.
int32_t insertionPoint(file& db, const std::string& word) {
    const int32_t count = db.length();
    std::string other, target;
    int32_t p = 0;
    for (int32_t low = 0, high = count - 1; count > 0 && low <= high;) {
        p = (low + high) / 2;
        db.read(p, other, target);
        const int32_t c = db.compare(word, other);
        if (c < 0) high = p - 1;
        else if (c > 0) low = p + 1;
        else break;
    }
    while (p > 0 && (db.read(p - 1, other, target), db.compare(word, other) <= 0)) --p;
    while (p < count && (db.read(p, other, target), db.compare(word, other) >= 0)) ++p;
    return p;
}

// Replaces the data file at path (called name in messages) by a copy of
// `current` with `inserted` put in at byte `at`. The copy is complete and on
// disk before it takes the data file's name, so the file under that name is
// always whole: the old one or the new. Every failure ends the program with
// the data file unchanged.
void replaceDataFile(const std::string& path, const std::string& name, FILE* current, long at,
                     const std::string& inserted) {
    try {
        AtomicFile copy(path, name);
        const bool read = fseek(current, 0, SEEK_SET) == 0 && copyBytes(current, copy, at);
        copy.write(inserted);
        if (!read || !copyBytes(current, copy, -1)) croak("Can't read %s; it is unchanged.", name.c_str());
        copy.commit();
    } catch (const AtomicFileError& e) {
        errno = e.error;
        switch (e.step) {
        case AtomicFileError::Step::create:
            perror("fopen");
            croak("Can't open %s for write", e.temporaryName.c_str());
        case AtomicFileError::Step::write:
            perror("write");
            croak("Can't write %s; %s is unchanged. Free some disk space and try again.",
                  e.temporaryName.c_str(), name.c_str());
        case AtomicFileError::Step::replace:
            perror("rename");
            croak("Can't open %s for write", name.c_str());
        }
    }
}

}  // namespace

void file::reopen() {
    close();
    dataFile = fopen(filePath.c_str(), "rb");
    struct stat opened;
    if (!dataFile || fstat(fileno(dataFile), &opened) != 0) {
        perror("fopen");
        croak("Can't reopen %s", fileName.c_str());
    }
    // Measured on the file opened, not on what this process wrote: once its
    // replacement is in place the lock is off it, and another process may
    // already have replaced it again.
    recordCount = int32_t(opened.st_size / kRecordSize);
}

FileLock file::lockCurrentDataFile() {
    try {
        FileLock lock(filePath);
        if (!lock.sameAs(fileno(dataFile))) reopen();
        return lock;
    } catch (const std::system_error& e) {
        errno = e.code().value();
        perror("fopen");
        croak("Can't open %s for write", fileName.c_str());
    }
}

void file::addDef(const std::string& word, const std::string& definitions) {
    strings parts = split(definitions, kJoiner, -1);
    if (parts.empty()) return;
    // Tidied exactly as a typed look-up is, so the learned word is found as
    // the user will type it.
    std::string source = typedText(word);
    // A word of white space only would be stored as an empty source word that
    // no look-up can reach; refuse it before anything is written.
    if (source.empty())
        carp("Nothing learned: the word is blank. Type the word, then its definitions.");
    unconvert(source);
    for (std::string& part : parts) unconvert(part);

    std::string records;
    for (const std::string& text : packDefinitions(parts)) records += encodeRecord(source, text);
    {
        // Another session, or a re-import, may have replaced the file since
        // this one opened it: the words it saved are taken in by reading the
        // file as it is now, and the lock held until the replacement is in
        // place.
        const FileLock lock = lockCurrentDataFile();
        const int32_t p = insertionPoint(*this, source);
        replaceDataFile(filePath, fileName, dataFile, long(p) * kRecordSize, records);
        reopen();
    }
    // The index takes the lock again, on whatever file is there by then.
    if (exists(soundexPath())) create_soundex();
}
