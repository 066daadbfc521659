#include "lookup/line_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

bool continuesCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Where a line cut before line[size] ends without splitting a UTF-8
// character; at size when the bytes there are not UTF-8.
size_t wholeCharacters(const std::string& line, size_t size) {
    size_t end = size;
    while (end > 0 && size - end < 3 && continuesCharacter(line[end])) --end;
    return continuesCharacter(line[end]) ? size : end;
}

}  // namespace

void LineReader::keep(std::string& line, const char* start, const char* end) const {
    const size_t room = longestLine_ + 1 - std::min(line.size(), longestLine_ + 1);
    line.append(start, std::min(static_cast<size_t>(end - start), room));
}

bool LineReader::next(std::string& line, const std::function<void()>& beforeWaiting) {
    line.clear();
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        if (newline != nullptr) {
            keep(line, start, newline);
            begin_ += static_cast<size_t>(newline - start) + 1;
            break;
        }
        keep(line, start, buffer_.data() + end_);
        begin_ = end_ = 0;
        if (ended_) {
            if (line.empty()) return false;
            break;  // a last line without its line feed
        }
        beforeWaiting();
        const ssize_t got = read(fd_, buffer_.data(), buffer_.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            // What was read of a line before the failure is not answered.
            error_ = errno;
            ended_ = true;
            return false;
        }
        if (got == 0) ended_ = true;
        else end_ = static_cast<size_t>(got);
    }
    // One byte past the limit was kept to tell a cut line from a full one.
    if (line.size() > longestLine_) line.resize(wholeCharacters(line, longestLine_));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}
