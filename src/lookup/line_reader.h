// Lines of a descriptor, read in large blocks. Before it would wait for more
// input it says so, so that a program answering line by line can flush its
// answers then and only then: as a coprocess every answer arrives at once,
// and from a file or a fast pipe the output still goes in large writes.
#pragma once

#include <functional>
#include <string>
#include <vector>

class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd), buffer_(64 * 1024) {}

    // The next line without its line end (a carriage return before the line
    // feed goes too); false at the end of the input. beforeWaiting runs when
    // no whole line is left in the block read last.
    bool next(std::string& line, const std::function<void()>& beforeWaiting);

private:
    int fd_;
    std::vector<char> buffer_;
    size_t begin_ = 0;  // the unread bytes are buffer_[begin_, end_)
    size_t end_ = 0;
    bool ended_ = false;
};
