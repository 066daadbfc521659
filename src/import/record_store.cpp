#include "import/record_store.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

uint32_t RecordStore::Blocks::add(std::string_view first, std::string_view second) {
    const size_t size = first.size() + second.size();
    // Even an empty text needs a block its place points into: the first text
    // of all, or one that comes when the last block is full.
    if (used_ + size > kBlockSize || used_ == kBlockSize) {
        if (blocks_.size() == (size_t{1} << (32 - kBlockBits)))
            throw std::length_error("more records than a direction can hold");
        // Not zeroed: only the bytes written are read, and zeroing a block
        // touches all its pages, which a small dictionary never fills.
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
        used_ = 0;
    }
    char* at = blocks_.back().get() + used_;
    first.copy(at, first.size());
    second.copy(at + first.size(), second.size());
    const auto place = static_cast<uint32_t>((blocks_.size() - 1) << kBlockBits | used_);
    used_ += size;
    return place;
}

void RecordStore::Blocks::clear() {
    decltype(blocks_)().swap(blocks_);
    used_ = kBlockSize;
}

void RecordStore::add(std::string_view word, std::string_view translation, long line) {
    if (word.size() > static_cast<size_t>(kSourceWidth) ||
        translation.size() > static_cast<size_t>(kTargetWidth))
        throw std::logic_error("a record's text is longer than its field");
    handles_.push_back({0, records_.add(word, translation), 0, static_cast<uint32_t>(line),
                        static_cast<uint8_t>(word.size()),
                        static_cast<uint8_t>(translation.size()), 0, false});
}

std::string_view RecordStore::word(size_t i) const {
    return {bytes(handles_[i]), handles_[i].wordSize};
}

std::string_view RecordStore::translation(size_t i) const {
    const Handle& handle = handles_[i];
    return {bytes(handle) + handle.wordSize, handle.translationSize};
}

std::vector<uint32_t> RecordStore::lines() const {
    std::vector<uint32_t> lines(handles_.size());
    for (size_t i = 0; i < handles_.size(); ++i) lines[i] = handles_[i].line;
    return lines;
}

int RecordStore::compareWords(const Handle& a, const Handle& b, const file& collation) const {
    if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
    // One key made for both: the records of one line with the same word,
    // which is where most equal words come from. (An empty key shares its
    // place with the key after it, but their prefixes differ.)
    if (a.keyPlace == b.keyPlace) return 0;
    // Key bytes are never 0: equal prefixes of keys that fit them are equal
    // keys. Only where one is longer are the keys compared past the prefix.
    if (a.keySize > kPrefixSize || b.keySize > kPrefixSize) {
        const std::string_view restA(keys_.at(a.keyPlace) + kPrefixSize, a.keySize - kPrefixSize);
        const std::string_view restB(keys_.at(b.keyPlace) + kPrefixSize, b.keySize - kPrefixSize);
        if (const int c = restA.compare(restB)) return c;
    }
    // Equal keys: both ambiguous or neither.
    if (!a.keyAmbiguous) return 0;
    return collation.compare({bytes(a), a.wordSize}, {bytes(b), b.wordSize});
}

bool RecordStore::sameWord(size_t i, size_t j, const file& collation) const {
    return compareWords(handles_[i], handles_[j], collation) == 0;
}

void RecordStore::sort(const file& collation) {
    keys_.clear();
    // Records of one line mostly share their word (a derived direction's
    // line is its word's number; a long translation continues under the same
    // word): the key made for the last record of the line serves again when
    // the word is the same.
    std::vector<uint32_t> lastOfLine;  // by line: that record's index + 1, 0 for none
    std::string key;                   // each word's, its room kept
    for (size_t i = 0; i < handles_.size(); ++i) {
        Handle& handle = handles_[i];
        if (lastOfLine.size() <= handle.line) lastOfLine.resize(handle.line + size_t{1});
        const uint32_t last = std::exchange(lastOfLine[handle.line], static_cast<uint32_t>(i + 1));
        if (last != 0 && word(last - 1) == word(i)) {
            const Handle& same = handles_[last - 1];
            handle.prefix = same.prefix;
            handle.keyPlace = same.keyPlace;
            handle.keySize = same.keySize;
            handle.keyAmbiguous = same.keyAmbiguous;
            continue;
        }
        collation.sortKey(word(i), key);
        handle.keyPlace = keys_.add(key);
        handle.keySize = static_cast<uint8_t>(key.size());
        handle.keyAmbiguous = key.find('\xFF') != std::string::npos;
        handle.prefix = 0;
        for (size_t k = 0; k < kPrefixSize; ++k)
            handle.prefix = handle.prefix << 8 | (k < key.size() ? static_cast<uint8_t>(key[k]) : 0);
    }
    decltype(lastOfLine)().swap(lastOfLine);
    // Places grow with every record added, so ordering ties by place keeps
    // equal words in the order they came.
    std::sort(handles_.begin(), handles_.end(), [&](const Handle& a, const Handle& b) {
        // Most pairs differ in their prefixes, decided here without a call.
        if (a.prefix != b.prefix) return a.prefix < b.prefix;
        const int c = compareWords(a, b, collation);
        return c != 0 ? c < 0 : a.place < b.place;
    });
}

void RecordStore::clear() {
    records_.clear();
    keys_.clear();
    decltype(handles_)().swap(handles_);
}
