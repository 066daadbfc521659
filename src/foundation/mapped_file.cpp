/*
 * Maps a regular, non-empty file read-only and shared when constructed, and leaves data_ null on
 * any failure. The destructor unmaps only what was mapped.
 */
#include "foundation/mapped_file.h"

#include <sys/mman.h>
#include <sys/stat.h>

MappedFile::MappedFile(int fd) {
    struct stat status;
    if (fd < 0 || fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) return;
    const auto size = static_cast<size_t>(status.st_size);
    void* data = mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (data == MAP_FAILED) return;
    data_ = static_cast<const char*>(data);
    size_ = size;
}

MappedFile::~MappedFile() {
    if (data_ != nullptr) munmap(const_cast<char*>(data_), size_);
}
