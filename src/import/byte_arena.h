// Many small texts kept for the length of an import, packed in large blocks
// that never move: one allocation per few megabytes instead of one a text,
// nothing copied as they grow, and nothing freed one by one at the end.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class ByteArena {
public:
    // A copy of bytes that stays where it is until the arena goes.
    std::string_view add(std::string_view bytes);

private:
    static constexpr size_t kBlockSize = size_t{4} << 20;

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* free_ = nullptr;  // the unused end of the block being filled
    size_t left_ = 0;
};
