#include "import/record_store.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

void RecordStore::add(std::string_view word, std::string_view translation, long line) {
    if (word.size() > static_cast<size_t>(kSourceWidth) ||
        translation.size() > static_cast<size_t>(kTargetWidth))
        throw std::logic_error("a record's text is longer than its field");
    const size_t size = word.size() + translation.size();
    if (used_ + size > kChunkSize) {
        if (chunks_.size() == (size_t{1} << (32 - kChunkBits)))
            throw std::length_error("more records than a direction can hold");
        chunks_.push_back(std::make_unique<char[]>(kChunkSize));
        used_ = 0;
    }
    char* at = chunks_.back().get() + used_;
    std::memcpy(at, word.data(), word.size());
    std::memcpy(at + word.size(), translation.data(), translation.size());
    handles_.push_back({0, static_cast<uint32_t>((chunks_.size() - 1) << kChunkBits | used_),
                        static_cast<uint32_t>(line), static_cast<uint8_t>(word.size()),
                        static_cast<uint8_t>(translation.size())});
    used_ += size;
}

std::string_view RecordStore::word(size_t i) const {
    return {bytes(handles_[i]), handles_[i].wordSize};
}

std::string_view RecordStore::translation(size_t i) const {
    const Handle& handle = handles_[i];
    return {bytes(handle) + handle.wordSize, handle.translationSize};
}

void RecordStore::sort(const file& collation) {
    for (Handle& handle : handles_)
        handle.prefix = collation.comparePrefix({bytes(handle), handle.wordSize});
    // Places grow with every record added, so ordering ties by place keeps
    // equal words in the order they came.
    std::sort(handles_.begin(), handles_.end(), [&](const Handle& a, const Handle& b) {
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        const int32_t c = collation.compare({bytes(a), a.wordSize}, {bytes(b), b.wordSize});
        return c != 0 ? c < 0 : a.place < b.place;
    });
}

void RecordStore::clear() {
    decltype(chunks_)().swap(chunks_);
    decltype(handles_)().swap(handles_);
    used_ = kChunkSize;
}
