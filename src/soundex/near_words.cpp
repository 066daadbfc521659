#include "soundex/near_words.h"

#include <algorithm>
#include <array>

void NearWords::add(std::string_view word) {
    word = word.substr(0, 255);
    size_t shared = 0;
    const size_t most = std::min(last_.size(), word.size());
    while (shared < most && last_[shared] == word[shared]) ++shared;
    const auto index = static_cast<uint32_t>(starts_.size());
    while (!open_.empty() && sharedBy(open_.back()) >= shared) {
        next_[open_.back()] = index;
        open_.pop_back();
    }
    open_.push_back(index);
    starts_.push_back(static_cast<uint32_t>(coded_.size()));
    next_.push_back(kNone);
    coded_ += static_cast<char>(shared);
    coded_ += static_cast<char>(word.size() - shared);
    coded_.append(word.substr(shared));
    last_.assign(word);
    longest_ = std::max(longest_, word.size());
}

size_t NearWords::bytesHeld() const {
    return coded_.capacity() + (starts_.capacity() + next_.capacity()) * sizeof(uint32_t);
}

std::vector<NearWords::Near> NearWords::within(std::string_view word, int limit) const {
    std::vector<Near> found;
    const size_t m = word.size();
    const size_t width = m + 1;
    const int beyond = std::min(limit + 1, 255);
    // The word's bytes as numbers from 1 on, with -1, which no byte equals,
    // before them: the swap test needs no bounds check.
    std::vector<int> typed(m + 1, -1);
    for (size_t j = 0; j < m; ++j) typed[j + 1] = static_cast<unsigned char>(word[j]);
    // rows[(d + 1) * width + j]: the edits between the listed word's first d
    // bytes and word's first j bytes, counted up to beyond; the row before
    // row 0, all beyond, stands for the rows a swap cannot reach back to.
    // Only the cells within limit of the diagonal can be within limit; those
    // next to them are written as beyond, so that the cells worked out never
    // read a stale one. Rows up to `valid` belong to the word walked last.
    std::vector<uint8_t> rows((longest_ + 2) * width, static_cast<uint8_t>(beyond));
    for (size_t j = 0; j < width; ++j)
        rows[width + j] = static_cast<uint8_t>(std::min<size_t>(j, beyond));
    size_t valid = 0;
    std::array<int, 256> listed;  // the word walked, as numbers
    const auto count = static_cast<uint32_t>(size());
    for (uint32_t i = 0; i < count;) {
        const size_t at = starts_[i];
        const size_t shared = sharedBy(i);
        const size_t length = shared + static_cast<unsigned char>(coded_[at + 1]);
        for (size_t k = shared; k < length; ++k)
            listed[k] = static_cast<unsigned char>(coded_[at + 2 + k - shared]);
        size_t depth = std::min(shared, valid);
        bool tooFar = false;
        while (depth < length) {
            ++depth;
            const uint8_t* twoAbove = &rows[(depth - 1) * width];
            const uint8_t* above = twoAbove + width;
            uint8_t* row = &rows[(depth + 1) * width];
            const int c = listed[depth - 1];
            const int before = depth >= 2 ? listed[depth - 2] : -1;
            const size_t lo = depth > static_cast<size_t>(limit) ? depth - limit : 1;
            const size_t hi = std::min(m, depth + limit);
            row[0] = static_cast<uint8_t>(std::min<size_t>(depth, beyond));
            if (lo - 1 <= m) row[lo - 1] = lo == 1 ? row[0] : static_cast<uint8_t>(beyond);
            if (hi + 1 <= m) row[hi + 1] = static_cast<uint8_t>(beyond);
            int least = depth <= static_cast<size_t>(limit) ? static_cast<int>(depth) : beyond;
            int left = row[lo - 1];
            for (size_t j = lo; j <= hi; ++j) {
                int best = above[j - 1] + (c == typed[j] ? 0 : 1);
                best = std::min(best, std::min<int>(above[j], left) + 1);
                if (c == typed[j - 1] && before == typed[j]) best = std::min(best, twoAbove[j - 2] + 1);
                best = std::min(best, beyond);
                row[j] = static_cast<uint8_t>(best);
                left = best;
                least = std::min(least, best);
            }
            // No word that goes on from this beginning can come nearer: a
            // swap reaches back two rows, but only past a cell of this one.
            if (least > limit) {
                tooFar = true;
                break;
            }
        }
        valid = depth;
        ++i;
        if (tooFar) {
            // The words sharing depth bytes with this one follow it; each
            // hop leaves a word with those that go on from it.
            while (i < count && sharedBy(i) >= depth) i = std::min(next_[i], count);
        } else if (depth <= m + limit && m <= depth + limit &&
                   rows[(depth + 1) * width + m] <= limit) {
            // (A cell further from the diagonal is never worked out.)
            found.push_back({i - 1, rows[(depth + 1) * width + m]});
        }
    }
    return found;
}
