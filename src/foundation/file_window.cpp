#include "foundation/file_window.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

std::optional<std::string_view> FileWindow::map(off_t offset, size_t size) {
    release();
    struct stat status;
    if (fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    if (status.st_size <= offset || size == 0) return std::string_view();
    // Never past the end of the file: those pages could not be read.
    size = std::min(size, static_cast<size_t>(status.st_size - offset));
    static const long pageSize = sysconf(_SC_PAGESIZE);
    const off_t start = offset - offset % pageSize;
    const size_t length = size + static_cast<size_t>(offset - start);
    void* mapping = mmap(nullptr, length, PROT_READ, MAP_SHARED, fd_, start);
    if (mapping == MAP_FAILED) return std::nullopt;
    // Read ahead of a pass, and let go of pages behind it sooner.
    if (reading_ == Reading::frontToBack) madvise(mapping, length, MADV_SEQUENTIAL);
    mapping_ = mapping;
    mappedSize_ = length;
    return std::string_view(static_cast<const char*>(mapping) + (offset - start), size);
}

void FileWindow::release() {
    if (mapping_ != nullptr) munmap(mapping_, mappedSize_);
    mapping_ = nullptr;
    mappedSize_ = 0;
}
