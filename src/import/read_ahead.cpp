/*
 * A second thread reads the file through zlib, which passes a file without a gzip header through
 * as it is. It fills reused blocks and queues up to kBlocksAhead of them, which appendNext takes
 * in order on the reader's thread. One mutex guards the queue, the spare rooms and the flags:
 * filled_ wakes the reader, and taken_ wakes the inflater. A failure is stored in failure_ and
 * rethrown by appendNext after the queued blocks are used up. The destructor sets abandoned_, so a
 * waiting inflater returns before the file is closed.
 */
#include "import/read_ahead.h"

#include <cerrno>
#include <cstring>
#include <memory>

#include "import/import_error.h"

namespace {

constexpr unsigned kBlockSize = 256 * 1024;

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

ReadAhead::ReadAhead(const std::string& path)
    : path_(path), file_(gzopen(path.c_str(), "rb")), compressed_(endsWith(path, ".dz")) {
    if (file_ == nullptr)
        throw ImportError(path_, std::string("cannot be opened: ") + std::strerror(errno));
    // zlib takes a buffer size only before the first read, so this must come before the thread
    // starts.
    gzbuffer(file_, kBlockSize);
    inflater_ = std::thread([this] { inflate(); });
}

ReadAhead::~ReadAhead() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        abandoned_ = true;
    }
    taken_.notify_one();
    // Joining before gzclose keeps the file open while the inflater may still be inside gzread.
    inflater_.join();
    gzclose(file_);
}

ReadAhead::Block ReadAhead::spareBlock() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (spare_.empty()) return {std::make_unique_for_overwrite<char[]>(kBlockSize)};
    Block block{std::move(spare_.back())};
    spare_.pop_back();
    return block;
}

void ReadAhead::inflate() {
    try {
        for (;;) {
            Block block = spareBlock();
            const int got = gzread(file_, block.bytes.get(), kBlockSize);
            int error = Z_OK;
            const char* reason = gzerror(file_, &error);
            if (got < 0 || (error != Z_OK && error != Z_STREAM_END))
                throw ImportError(path_, std::string("is damaged: ") + reason);
            // gzdirect is true when zlib found no gzip header and copies the bytes unchanged.
            if (compressed_ && gzdirect(file_))
                throw ImportError(path_, "is not gzip-compressed, though its name ends in \".dz\"");
            block.size = static_cast<size_t>(got);
            std::unique_lock<std::mutex> lock(mutex_);
            // The read above happens outside the lock, so one more block can be waiting in hand
            // while four sit queued.
            taken_.wait(lock, [this] { return blocks_.size() < kBlocksAhead || abandoned_; });
            if (abandoned_) return;
            // A read of 0 bytes is the end: its empty block is dropped and finished_ tells the
            // reader.
            if (got == 0) {
                finished_ = true;
            } else {
                blocks_.push_back(std::move(block));
            }
            lock.unlock();
            filled_.notify_one();
            if (got == 0) return;
        }
    } catch (...) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            failure_ = std::current_exception();
            finished_ = true;
        }
        filled_.notify_one();
    }
}

bool ReadAhead::appendNext(std::string& text) {
    std::unique_lock<std::mutex> lock(mutex_);
    filled_.wait(lock, [this] { return !blocks_.empty() || finished_; });
    // Queued blocks are handed out before a failure is rethrown, so the reader gets every byte
    // read before the damage.
    if (blocks_.empty()) {
        if (failure_) std::rethrow_exception(failure_);
        return false;
    }
    Block block = std::move(blocks_.front());
    blocks_.pop_front();
    lock.unlock();
    taken_.notify_one();
    // Copying outside the lock lets the inflater fill another block meanwhile; the room then goes
    // back to spare_ under the lock.
    text.append(block.bytes.get(), block.size);
    lock.lock();
    spare_.push_back(std::move(block.bytes));
    return true;
}
