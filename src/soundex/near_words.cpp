#include "soundex/near_words.h"

#include <algorithm>

void NearWords::add(std::string_view word) {
    word = word.substr(0, kLongest);
    Words& words = byLength_[word.size()];
    size_t shared = 0;
    const size_t most = std::min(words.last.size(), word.size());
    while (shared < most && words.last[shared] == word[shared]) ++shared;
    const auto index = static_cast<uint32_t>(words.starts.size());
    while (!words.open.empty() && words.sharedBy(words.open.back()) >= shared) {
        words.next[words.open.back()] = index;
        words.open.pop_back();
    }
    words.open.push_back(index);
    words.starts.push_back(static_cast<uint32_t>(words.coded.size()));
    words.next.push_back(kNone);
    words.indexes.push_back(static_cast<uint32_t>(size_++));
    words.coded += static_cast<char>(shared);
    words.coded.append(word.substr(shared));
    words.last.assign(word);
}

size_t NearWords::bytesHeld() const {
    size_t bytes = 0;
    for (const Words& words : byLength_) {
        bytes += words.coded.capacity() + words.last.capacity() +
                 (words.starts.capacity() + words.next.capacity() + words.indexes.capacity() +
                  words.open.capacity()) * sizeof(uint32_t);
    }
    return bytes;
}

std::vector<NearWords::Near> NearWords::within(std::string_view word, int limit) const {
    std::vector<Near> found;
    word = word.substr(0, kLongest);
    const size_t m = word.size();
    const size_t shortest = m > static_cast<size_t>(limit) ? m - limit : 0;
    for (size_t length = shortest; length <= std::min(kLongest, m + limit); ++length)
        walk(byLength_[length], length, word, limit, found);
    std::sort(found.begin(), found.end(), [](const Near& a, const Near& b) { return a.index < b.index; });
    return found;
}

namespace {

// One step of the walk: the edits between a listed word's first d bytes and
// every beginning of the word asked about, as the differences between
// neighbouring cells (Myers' bit-vector form, with Hyyrö's swap), so that a
// byte of the listed word costs a few operations on 64-bit words instead of
// a cell each.
struct Column {
    uint64_t up = 0;       // bit j-1: cell j is one more than cell j-1
    uint64_t down = 0;     // bit j-1: cell j is one less than cell j-1
    uint64_t same = 0;     // bit j-1: cell j equals the cell diagonally before it
    uint64_t matches = 0;  // bit j: the listed word's byte is the word's byte j
};

}  // namespace

void NearWords::walk(const Words& words, size_t length, std::string_view word, int limit,
                     std::vector<Near>& found) const {
    const size_t m = word.size();
    const uint64_t all = m == 64 ? ~uint64_t{0} : (uint64_t{1} << m) - 1;
    std::array<uint64_t, 256> matches{};
    for (size_t j = 0; j < m; ++j) matches[static_cast<unsigned char>(word[j])] |= uint64_t{1} << j;
    // columns[d]: after the listed word's first d bytes; column 0 stands for
    // no byte at all (cell j is j). Those up to `valid` belong to the word
    // walked last.
    std::array<Column, kLongest + 1> columns;
    columns[0].up = all;
    // The cells that can be within limit, those at most limit from the
    // diagonal, kept as numbers (cut to limit + 1): bands[d * width + k] is
    // cell d - limit + k of column d. Each comes from the one diagonally
    // before it, and the column's same bits say whether it is one more.
    const int beyond = limit + 1;
    const size_t width = 2 * static_cast<size_t>(limit) + 1;
    std::vector<uint8_t> bands((length + 1) * width, static_cast<uint8_t>(beyond));
    for (size_t k = limit; k < width && k - limit <= m; ++k) bands[k] = static_cast<uint8_t>(k - limit);
    size_t valid = 0;
    const auto count = static_cast<uint32_t>(words.starts.size());
    for (uint32_t i = 0; i < count;) {
        const size_t at = words.starts[i];
        const size_t shared = words.sharedBy(i);
        // The walk never starts below the shared bytes: it stopped no higher
        // for the word before.
        const auto* rest = reinterpret_cast<const unsigned char*>(words.coded.data()) + at + 1;
        size_t depth = std::min(shared, valid);
        bool tooFar = false;
        while (depth < length) {
            const Column& before = columns[depth];
            Column& column = columns[++depth];
            const uint64_t match = matches[rest[depth - 1 - shared]];
            const uint64_t swapped = ((~before.same & match) << 1) & before.matches;
            const uint64_t same =
                ((((match & before.up) + before.up) ^ before.up) | match | before.down | swapped) & all;
            const uint64_t rightUp = (before.down | ~(same | before.up)) << 1 | 1;
            const uint64_t rightDown = (same & before.up) << 1;
            column.up = (rightDown | ~(same | rightUp)) & all;
            column.down = same & rightUp & all;
            column.same = same;
            column.matches = match;
            // Cell j = first + k; those outside 0..m are beyond. Each word
            // here is `length` bytes long: from cell j on, at least the
            // difference of what is left of the two words is still to come.
            const uint8_t* diagonal = &bands[(depth - 1) * width];
            uint8_t* band = &bands[depth * width];
            const long first = static_cast<long>(depth) - limit;
            const long lo = std::max(0L, 1 - first);
            const long hi = std::min(static_cast<long>(width) - 1, static_cast<long>(m) - first);
            const long leftOver = static_cast<long>(length) - static_cast<long>(depth) - static_cast<long>(m);
            std::fill(band, band + width, static_cast<uint8_t>(beyond));
            int least = beyond;
            if (first <= 0) {
                band[-first] = static_cast<uint8_t>(std::min(static_cast<int>(depth), beyond));
                least = band[-first] + static_cast<int>(std::abs(leftOver));
            }
            uint64_t more = lo <= hi ? ~same >> (first + lo - 1) : 0;  // bit 0: cell first + lo
            for (long k = lo; k <= hi; ++k, more >>= 1) {
                const int cell = std::min(diagonal[k] + static_cast<int>(more & 1), beyond);
                band[k] = static_cast<uint8_t>(cell);
                least = std::min(least, cell + static_cast<int>(std::abs(leftOver + first + k)));
            }
            // No word that goes on from this beginning can come nearer: a
            // swap reaches back two columns, but only past a cell of this one.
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
            while (i < count && words.sharedBy(i) >= depth) i = std::min(words.next[i], count);
            continue;
        }
        const long k = static_cast<long>(m) - static_cast<long>(depth) + limit;
        if (k >= 0 && static_cast<size_t>(k) < width && bands[depth * width + k] <= limit)
            found.push_back({words.indexes[i - 1], bands[depth * width + k]});
    }
}
