#include "import/byte_arena.h"

#include <cstring>

std::string_view ByteArena::add(std::string_view bytes) {
    if (bytes.empty()) return {};
    char* at;
    if (bytes.size() > kBlockSize / 4) {
        // A large text has a block of its own; the block being filled goes
        // on being filled.
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(bytes.size()));
        at = blocks_.back().get();
    } else {
        if (bytes.size() > left_) {
            // Not zeroed: only the bytes written are read, and zeroing would
            // touch pages a small import never fills.
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
            free_ = blocks_.back().get();
            left_ = kBlockSize;
        }
        at = free_;
        free_ += bytes.size();
        left_ -= bytes.size();
    }
    std::memcpy(at, bytes.data(), bytes.size());
    return {at, bytes.size()};
}
