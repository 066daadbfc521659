// Lines of a descriptor, read in large blocks. Before it would wait for more
// input it says so, so that a program answering line by line can flush its
// answers then and only then: as a coprocess every answer arrives at once,
// and from a file or a fast pipe the output still goes in large writes.
// A line longer than a word could ever need is cut, the rest of it read and
// passed over, so that memory stays bounded whatever the input.
#pragma once

#include <functional>
#include <string>
#include <vector>

class LineReader {
public:
    // Lines keep at most longestLine bytes.
    explicit LineReader(int fd, size_t longestLine = 4096)
        : fd_(fd), buffer_(64 * 1024), longestLine_(longestLine) {}

    // The next line without its line end (a carriage return before the line
    // feed goes too), cut to longestLine bytes at a whole UTF-8 character;
    // false at the end of the input or when it cannot be read. beforeWaiting
    // runs when no whole line is left in the block read last.
    bool next(std::string& line, const std::function<void()>& beforeWaiting);

    // The system's error number when the input could not be read, else 0.
    int error() const { return error_; }

private:
    // Appends what the line can still take of [start, end).
    void keep(std::string& line, const char* start, const char* end) const;

    int fd_;
    std::vector<char> buffer_;
    size_t longestLine_;
    size_t begin_ = 0;  // the unread bytes are buffer_[begin_, end_)
    size_t end_ = 0;
    bool ended_ = false;
    int error_ = 0;
};
