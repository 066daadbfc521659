// A large file's bytes mapped read-only, one window at a time: a read costs
// no system call and no copy. A pass front to back maps a window after
// another, so memory stays one window however large the file; a reader that
// jumps about maps the whole file as one window, whose pages are the
// system's file cache, shared and given back under memory pressure.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string_view>

class FileWindow {
public:
    enum class Reading { frontToBack, anywhere };

    // The file open on fd, which must stay open while the object is used.
    explicit FileWindow(int fd, Reading reading = Reading::frontToBack)
        : fd_(fd), reading_(reading) {}
    ~FileWindow() { release(); }
    FileWindow(const FileWindow&) = delete;
    FileWindow& operator=(const FileWindow&) = delete;

    // Maps the size bytes at offset, or as many as the file holds, in place
    // of the window before (whose bytes are gone). Empty when the file ends
    // before offset; nothing when the file cannot be mapped (not a regular
    // file, say), for the caller to read it instead. The bytes stay as they
    // were only while nobody shortens the file in place; the programs replace
    // their files by renaming a new one over them, which never touches a
    // mapping of the old one.
    std::optional<std::string_view> map(off_t offset, size_t size);

    // For a pass front to back through one window of the whole file: the
    // stretch of the window from offset (in the file) is made present in one
    // call instead of a page fault every few pages, and the pages before
    // `behind` are let go of, so that memory holds a stretch or two rather
    // than the file. Both go by whole huge pages (2 MiB of the file), which
    // the window may be mapped in. Bytes let go of stay readable: a read
    // brings them back from the system's file cache.
    void passAt(off_t offset, size_t size, off_t behind);

private:
    void release();

    int fd_;
    Reading reading_;
    void* mapping_ = nullptr;
    size_t mappedSize_ = 0;
    off_t mappedOffset_ = 0;  // the file offset of the mapping's first byte
    off_t letGoUpTo_ = 0;     // pages before this file offset are let go of
};
