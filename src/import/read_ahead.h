// The bytes of a file, plain or gzip-compressed, inflated by a thread of
// their own a few blocks ahead of the reader: decompression runs on a second
// core beside the work done on what it gives.
#pragma once

#include <zlib.h>

#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ReadAhead {
public:
    // Opens the file; one that cannot be opened, or that promises gzip by
    // its name ending in ".dz" and holds plain bytes, ends the import.
    explicit ReadAhead(const std::string& path);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // Appends the next block of the data to text; false at its end. A
    // damaged stream ends the import (ImportError) when the reader comes to it.
    bool appendNext(std::string& text);

private:
    // Room for a block, passed between the two threads and used again, so
    // that its pages are touched once rather than for every block.
    struct Block {
        std::unique_ptr<char[]> bytes;
        size_t size = 0;
    };

    void inflate();
    Block spareBlock();

    static constexpr size_t kBlocksAhead = 4;

    std::string path_;
    gzFile file_;
    bool compressed_;

    std::mutex mutex_;
    std::condition_variable filled_;  // a block, the end or a failure is there
    std::condition_variable taken_;   // a block was taken, or the reader left
    std::deque<Block> blocks_;
    std::vector<std::unique_ptr<char[]>> spare_;  // rooms the reader is done with
    bool finished_ = false;
    bool abandoned_ = false;
    std::exception_ptr failure_;
    std::thread inflater_;
};
