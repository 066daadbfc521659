// The records of one direction held compactly while they are gathered and
// sorted: their bytes packed in large blocks, each record a small handle.
// A direction of a million records takes tens of megabytes, not hundreds,
// and sorting moves handles that compare by the words' sort keys, mostly
// by the number their first bytes make.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "database/file.h"

class RecordStore {
public:
    // Adds a record; the word and translation must fit their fields.
    void add(std::string_view word, std::string_view translation, long line);

    size_t size() const { return handles_.size(); }
    bool empty() const { return handles_.empty(); }
    std::string_view word(size_t i) const;
    std::string_view translation(size_t i) const;
    // The index line of the entry the record comes from.
    long line(size_t i) const { return handles_[i].line; }
    // Those of every record, in order.
    std::vector<uint32_t> lines() const;

    // Dictionary order under collation; records with equal words keep the
    // order they were added in.
    void sort(const file& collation);

    // After sort: whether records i and j have words the collation holds equal.
    bool sameWord(size_t i, size_t j, const file& collation) const;

    // Keeps only the records for which keep(i) is true, in their order.
    template <typename Keep>
    void keepIf(Keep keep) {
        size_t kept = 0;
        for (size_t i = 0; i < handles_.size(); ++i)
            if (keep(i)) handles_[kept++] = handles_[i];
        handles_.resize(kept);
    }

    // Calls write with the bytes of the 84-byte records, a block at a time.
    template <typename Write>
    void writeRecords(Write write) const {
        std::string block;
        for (size_t i = 0; i < handles_.size(); ++i) {
            appendRecord(block, word(i), translation(i));
            if (block.size() >= kWriteBlock) write(std::string_view(block)), block.clear();
        }
        if (!block.empty()) write(std::string_view(block));
    }

    void clear();

private:
    static constexpr size_t kBlockBits = 20;  // 1 MiB per block of bytes
    static constexpr size_t kBlockSize = size_t{1} << kBlockBits;
    static constexpr size_t kWriteBlock = 1000 * kRecordSize;
    static constexpr size_t kPrefixSize = 8;  // key bytes in a handle's prefix

    // Bytes in blocks that never move, each place a block number and a
    // position within it; places grow as bytes are added.
    class Blocks {
    public:
        uint32_t add(std::string_view first, std::string_view second = {});
        const char* at(uint32_t place) const {
            return blocks_[place >> kBlockBits].get() + (place & (kBlockSize - 1));
        }
        void clear();

    private:
        std::vector<std::unique_ptr<char[]>> blocks_;
        size_t used_ = kBlockSize;  // in the last block
    };

    struct Handle {
        uint64_t prefix;     // the first eight bytes of the sort key
        uint32_t place;      // of the word, then the translation
        uint32_t keyPlace;   // of the sort key, once sorting starts
        uint32_t line;
        uint8_t wordSize;
        uint8_t translationSize;
        uint8_t keySize;
        // A key byte of 255 stands for several priorities: equal keys
        // holding one are told apart by the collation itself.
        bool keyAmbiguous;
    };

    const char* bytes(const Handle& handle) const { return records_.at(handle.place); }
    // Orders two records' words: by their sort keys, and by the collation
    // itself only where the keys cannot tell.
    int compareWords(const Handle& a, const Handle& b, const file& collation) const;

    Blocks records_;
    Blocks keys_;
    std::vector<Handle> handles_;
};
