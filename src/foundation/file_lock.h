// The lock for replacing a file that other processes replace too: a holder
// reads the file as it is on disk and replaces it whole (AtomicFile) before
// letting go, so no replacement is ever made from a copy another one has
// superseded. The lock is an advisory lock (flock) on the file itself.
// Replacing gives the name a new file, so whoever waited on the old one takes
// the lock again on the file the name now leads to.
#pragma once

#include <sys/stat.h>

#include <string>

class FileLock {
public:
    // Waits for the lock on the file path names (following symbolic links,
    // as AtomicFile replaces the file a link leads to). Throws
    // std::system_error with the reason when the file cannot be opened.
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    // The lock passes to the new object; the old one holds none.
    FileLock(FileLock&& other) noexcept;

    // The locked file, open for reading, and its status as it was locked.
    int descriptor() const { return descriptor_; }
    const struct stat& status() const { return status_; }

    // Whether the locked file is the one the descriptor given is open on, as
    // it was: the same file, the same size.
    bool sameAs(int descriptor) const;

private:
    [[noreturn]] void fail(const std::string& path);

    int descriptor_ = -1;
    struct stat status_ {};
};
