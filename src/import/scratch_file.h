// Bytes an import sets aside until it writes them out: a large dictionary's
// whole entries take as much as its text, more than need stay in memory
// while the records are gathered and sorted. They are appended to a file
// without a name in the directory being made, a block at a time, and
// mapped when read back; nothing is left behind however the program ends.
#pragma once

#include <signal.h>

#include <cstdint>
#include <string>
#include <string_view>

class ScratchFile {
public:
    // Throws ImportError when the file cannot be made in directory.
    explicit ScratchFile(const std::string& directory);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Where the bytes start in the file. Throws ImportError when they cannot
    // be written (a full disk, a file size limit).
    uint64_t append(std::string_view bytes);

    // All the bytes appended, which end there; they stay mapped until
    // unmap() or the end of the file.
    std::string_view map();
    void unmap();

private:
    void flush();

    std::string directory_;
    int descriptor_;
    std::string buffer_;
    uint64_t size_ = 0;  // appended so far, the buffer's bytes included
    void* mapped_ = nullptr;
    struct sigaction previousFileSizeLimit_ {};
};
