// A file's bytes mapped read-only into memory, for readers that jump around a
// large file: a look at a mapped byte costs no system call and no copy, and
// the pages are the system's file cache, shared and given back under memory
// pressure, not the program's own memory.
#pragma once

#include <cstddef>
#include <string_view>
#include <utility>

class MappedFile {
public:
    // Maps the whole file open on fd (which may be closed afterwards). Maps
    // nothing when the file is empty or cannot be mapped; readers then read
    // the file as they would without a map.
    explicit MappedFile(int fd);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    MappedFile(MappedFile&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

    // The mapped bytes: empty when nothing is mapped. They stay as they were
    // when mapped only while nobody shortens the file in place; the programs
    // replace their files by renaming a new one over them, which never
    // touches a mapping of the old one.
    std::string_view bytes() const { return {data_, size_}; }

    // The size bytes at offset, or an empty view when the map ends before them.
    std::string_view at(size_t offset, size_t size) const {
        return offset <= size_ && size <= size_ - offset ? std::string_view(data_ + offset, size)
                                                         : std::string_view();
    }

private:
    const char* data_ = nullptr;
    size_t size_ = 0;
};
