#include "lookup/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

bool LineReader::next(std::string& line, const std::function<void()>& beforeWaiting) {
    line.clear();
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const auto* newline = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
        if (newline != nullptr) {
            line.append(start, newline);
            begin_ += static_cast<size_t>(newline - start) + 1;
            break;
        }
        line.append(start, end_ - begin_);
        begin_ = end_ = 0;
        if (ended_) {
            if (line.empty()) return false;
            break;  // a last line without its line feed
        }
        beforeWaiting();
        const ssize_t got = read(fd_, buffer_.data(), buffer_.size());
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) ended_ = true;
        else end_ = static_cast<size_t>(got);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}
