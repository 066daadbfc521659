#include "soundex/bounded_distance.h"

#include <algorithm>
#include <vector>

namespace {

// Words are worked on in buffers on the stack up to this length: a word of a
// data file fills at most a field.
constexpr size_t kStackWord = 64;

char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - ('a' - 'A')) : c; }

// Room for a word of size letters (and one more place): on the stack when it
// fits.
template <typename T>
class Scratch {
public:
    explicit Scratch(size_t size) {
        if (size > kStackWord) {
            heap_.resize(size + 1);
            data_ = heap_.data();
        }
    }
    T* data() { return data_; }

private:
    std::array<T, kStackWord + 1> stack_;
    std::vector<T> heap_;
    T* data_ = stack_.data();
};

}  // namespace

BoundedDistanceTo::BoundedDistanceTo(std::string_view word, int limit) : limit_(limit) {
    upper_.reserve(word.size());
    letters_.fill(0);
    for (const char c : word) {
        upper_.push_back(upperAscii(c));
        uint8_t& count = letters_[static_cast<unsigned char>(upper_.back())];
        if (count < 255) ++count;
    }
}

int BoundedDistanceTo::operator()(std::string_view other) const {
    return distance(other, [](char c) { return c; });
}

int BoundedDistanceTo::operator()(std::string_view other,
                                  const std::array<char, 256>& shownAs) const {
    return distance(other, [&](char c) { return shownAs[static_cast<unsigned char>(c)]; });
}

template <typename Show>
int BoundedDistanceTo::distance(std::string_view other, const Show& show) const {
    const int cut = limit_ + 1;
    const std::string_view word = upper_;
    const size_t gap = other.size() > word.size() ? other.size() - word.size()
                                                  : word.size() - other.size();
    if (gap > static_cast<size_t>(limit_)) return cut;

    // Every letter of one word that the other lacks (counted with its
    // repeats) costs at least one edit: most far words fail here, letter by
    // letter, before any row is worked out. A count kept at 255 never runs
    // out, which only lets more words through.
    Scratch<char> upperOther(other.size());
    std::array<uint8_t, 256> left = letters_;
    int unmatched = 0;
    for (size_t i = 0; i < other.size(); ++i) {
        const char letter = upperAscii(show(other[i]));
        upperOther.data()[i] = letter;
        uint8_t& count = left[static_cast<unsigned char>(letter)];
        if (count == 0) {
            if (++unmatched > limit_) return cut;
        } else if (count < 255) {
            --count;
        }
    }
    const size_t matched = other.size() - static_cast<size_t>(unmatched);
    if (word.size() - matched > static_cast<size_t>(limit_)) return cut;

    // Row i holds the distances of other's first i letters to each beginning
    // of the word, cut to limit + 1. A beginning more than limit letters
    // longer or shorter is further than the limit anyway, so only the band of
    // limit places either side of the diagonal is worked out; the places
    // beyond it keep the cut they start with. A row whose band all passed
    // the limit ends the count.
    const auto width = static_cast<size_t>(limit_);
    Scratch<int> rowSpace(word.size());
    int* row = rowSpace.data();
    for (size_t j = 0; j <= word.size(); ++j) row[j] = static_cast<int>(std::min(j, width + 1));
    for (size_t i = 1; i <= other.size(); ++i) {
        const char letter = upperOther.data()[i - 1];
        const size_t first = i > width ? i - width : 1;
        const size_t last = std::min(word.size(), i + width);
        int diagonal = row[first - 1];
        row[first - 1] = first == 1 ? static_cast<int>(std::min(i, width + 1)) : cut;
        int best = row[first - 1];
        for (size_t j = first; j <= last; ++j) {
            const int match = diagonal + (letter == word[j - 1] ? 0 : 1);
            diagonal = row[j];
            row[j] = std::min({match, row[j] + 1, row[j - 1] + 1, cut});
            best = std::min(best, row[j]);
        }
        if (best > limit_) return cut;
    }
    return std::min(row[word.size()], cut);
}

int boundedDistance(std::string_view a, std::string_view b, int limit) {
    return BoundedDistanceTo(b, limit)(a);
}
