#include "foundation/file_window.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "foundation/huge_page_pieces.h"

namespace {

// The page boundary at or before offset.
off_t pageStart(off_t offset) {
    static const long pageSize = sysconf(_SC_PAGESIZE);
    return offset - offset % pageSize;
}

// A pass makes present and lets go of whole huge pages, never part of one:
// that would split the huge page into small ones, each mapped on its own.
constexpr off_t kHugePage = HugePagePieces::kHugePage;

off_t hugePageStart(off_t offset) { return offset - offset % kHugePage; }

}  // namespace

std::optional<std::string_view> FileWindow::map(off_t offset, size_t size) {
    release();
    struct stat status;
    if (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    if (status.st_size <= offset || size == 0) return std::string_view();
    // Never past the end of the file: those pages could not be read.
    size = std::min(size, static_cast<size_t>(status.st_size - offset));
    const off_t start = pageStart(offset);
    const size_t length = size + static_cast<size_t>(offset - start);
    void* mapping = mmap(nullptr, length, PROT_READ, MAP_SHARED, fd_, start);
    if (mapping == MAP_FAILED) return std::nullopt;
    if (reading_ == Reading::frontToBack) {
        // Read ahead of a pass, and let go of pages behind it sooner.
        madvise(mapping, length, MADV_SEQUENTIAL);
        // Advice only, where the system has huge pages: a file cached in huge
        // pages (as the programs write theirs, or as the system reads it in
        // for this mapping) is then mapped a huge page at a time, which
        // spares the processor most of the work of mapping a large file and
        // letting it go.
        madvise(mapping, length, MADV_HUGEPAGE);
    }
    mapping_ = mapping;
    mappedSize_ = length;
    mappedOffset_ = start;
    letGoUpTo_ = start;
    return std::string_view(static_cast<const char*>(mapping) + (offset - start), size);
}

void FileWindow::passAt(off_t offset, size_t size, off_t behind) {
    if (mapping_ == nullptr) return;
    const off_t end = mappedOffset_ + static_cast<off_t>(mappedSize_);
    char* const base = static_cast<char*>(mapping_);
    const off_t from = std::max(hugePageStart(offset), mappedOffset_);
    const off_t to = std::min(hugePageStart(offset + static_cast<off_t>(size) + kHugePage - 1), end);
    // Advice only: where the kernel has no such advice the pages come one
    // fault at a time, as without it.
    if (from < to && madvise(base + (from - mappedOffset_), static_cast<size_t>(to - from), MADV_POPULATE_READ) != 0)
        madvise(base + (from - mappedOffset_), static_cast<size_t>(to - from), MADV_WILLNEED);
    const off_t letGoTo = std::min(hugePageStart(behind), end);
    if (letGoTo > letGoUpTo_) {
        madvise(base + (letGoUpTo_ - mappedOffset_), static_cast<size_t>(letGoTo - letGoUpTo_), MADV_DONTNEED);
        letGoUpTo_ = letGoTo;
    }
}

void FileWindow::release() {
    if (mapping_ != nullptr) munmap(mapping_, mappedSize_);
    mapping_ = nullptr;
    mappedSize_ = 0;
}
