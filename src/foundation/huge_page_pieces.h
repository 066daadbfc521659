// Bytes for a new file written in pieces that start and end where a huge page
// does (2 MiB), so that the system may cache each piece as one huge page and
// a reader that maps the file with huge-page advice maps it a huge page at a
// time: a pass over a large file, or reads all over it, then spare the
// processor most of the work of finding each small page. The bytes are
// those given, in order; only the sizes of the writes change.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class AtomicFile;

class HugePagePieces {
public:
    static constexpr size_t kHugePage = size_t{2} << 20;

    // For a file nothing has been written to yet.
    explicit HugePagePieces(AtomicFile& out) : out_(out) {}

    // Appends; whole pieces are written as they fill. Throws AtomicFileError.
    void write(std::string_view bytes);
    // Writes what is left, the file's last piece. Throws AtomicFileError.
    void finish();

    // The bytes given so far: the file offset of the next one.
    size_t size() const { return written_ + pending_.size(); }

private:
    AtomicFile& out_;
    std::string pending_;  // the piece being filled
    size_t written_ = 0;
};
