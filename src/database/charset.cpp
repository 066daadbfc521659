#include "database/charset.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "database/file.h"
#include "foundation/str.h"

const char* const kDefaultCharset =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz'.0123456789";

namespace {

// Valid in every charset, whether or not the section lists them.
constexpr std::string_view kSeparators = ", '-";

constexpr unsigned char kSkipKey = '?';

unsigned char byteAt(const std::string& text, size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
}

std::string valueOf(const CConfig& config, const std::string& section, const std::string& key) {
    const auto keys = config.find(section);
    if (keys == config.end()) return {};
    const auto value = keys->second.find(key);
    return value == keys->second.end() ? std::string() : value->second;
}

// isalpha2 of every byte, looked up: trivialize runs over every word of an
// index build.
const std::array<bool, 256>& asciiLetters() {
    static const std::array<bool, 256> letters = [] {
        std::array<bool, 256> table{};
        for (int b = 0; b < 256; ++b) table[b] = isalpha2(static_cast<char>(b));
        return table;
    }();
    return letters;
}

// How many bytes the words share at their start, eight at a time: sorted
// neighbours share long beginnings, and a pass over a data file compares
// every record with the one before.
size_t sharedBeginning(std::string_view a, std::string_view b) {
    const size_t common = std::min(a.size(), b.size());
    size_t shared = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; shared + 8 <= common; shared += 8) {
            uint64_t x, y;
            std::memcpy(&x, a.data() + shared, 8);
            std::memcpy(&y, b.data() + shared, 8);
            // The lowest differing bit is in the first differing byte.
            if (x != y) return shared + static_cast<size_t>(std::countr_zero(x ^ y)) / 8;
        }
    }
    while (shared < common && a[shared] == b[shared]) ++shared;
    return shared;
}

// Steps through a word's significant bytes (priority above 0), looking each
// byte up once.
class SignificantBytes {
public:
    SignificantBytes(std::string_view word, size_t from, const int16_t* priority)
        : bytes_(reinterpret_cast<const unsigned char*>(word.data())),
          length_(static_cast<int32_t>(word.size())),
          priority_(priority),
          at_(static_cast<int32_t>(from)) {
        settle();
    }

    bool done() const { return at_ >= length_; }
    int32_t position() const { return at_; }

    // The priority of the current byte; moves on to the next significant one.
    int32_t take() {
        const int32_t taken = current_;
        ++at_;
        settle();
        return taken;
    }

private:
    void settle() {
        while (at_ < length_ && (current_ = priority_[bytes_[at_]]) <= 0) ++at_;
    }

    const unsigned char* bytes_;
    int32_t length_;
    const int16_t* priority_;
    int32_t at_;
    int32_t current_ = 0;
};

// The priority of the last significant byte before end, or 0 if none.
int32_t lastSignificant(std::string_view word, size_t end, const int16_t* priority) {
    while (end > 0) {
        const int16_t p = priority[static_cast<unsigned char>(word[--end])];
        if (p > 0) return p;
    }
    return 0;
}

}  // namespace

CharsetStrings readCharset(const CConfig& config, const std::string& section, bool translate,
                           bool probing) {
    CharsetStrings charset;
    if (!probing) {
        charset.input = valueOf(config, section, "input");
        charset.output = valueOf(config, section, "output");
        charset.sort = valueOf(config, section, "sort");
    }
    if (charset.input.empty() && charset.sort.empty()) {
        if (translate) {
            std::fputs(("Assuming default charset for " + section + "\n").c_str(), stdout);
        }
        charset.input = charset.sort = kDefaultCharset;
    }
    if (charset.output.empty()) charset.output = charset.input;
    if (charset.input.size() != charset.output.size()) {
        croak("In %s, input charset is %ld unsigned char long and output is %ld.", section.c_str(),
              static_cast<long>(charset.input.size()), static_cast<long>(charset.output.size()));
    }
    // Every input byte but the last needs a sort key of its own.
    if (charset.sort.size() + 1 < charset.input.size()) {
        croak("In %s, sort charset is %ld unsigned char long and input is %ld; sort needs at least "
              "%ld.",
              section.c_str(), static_cast<long>(charset.sort.size()),
              static_cast<long>(charset.input.size()), static_cast<long>(charset.input.size() - 1));
    }
    return charset;
}

void file::LoadCharSet(const std::string& input, const std::string& output,
                       const std::string& sort) {
    std::fill(std::begin(inputToOutput), std::end(inputToOutput), 0);
    std::fill(std::begin(outputToInput), std::end(outputToInput), 0);
    std::fill(std::begin(priority), std::end(priority), 0);

    for (const char separator : kSeparators) {
        if (input.find(separator) != std::string::npos) continue;
        const auto s = static_cast<unsigned char>(separator);
        inputToOutput[s] = s;
        priority[s] = 1;
    }

    // Sort keys name groups; groups are numbered from 2 in order of first
    // appearance, so the order of input is the alphabetical order.
    int16_t next = 1;
    for (size_t i = 0; i < input.size(); ++i) {
        const unsigned char a = byteAt(input, i);
        const unsigned char b = byteAt(output, i);
        const unsigned char c = byteAt(sort, i);
        inputToOutput[a] = b;
        outputToInput[b] = a;
        if (c == kSkipKey) {
            priority[a] = -1;
        } else if (priority[c] == 0 && priority[a] == 0) {
            ++next;
            priority[c] = priority[a] = next;
        } else {
            const int16_t group = priority[a] != 0 ? priority[a] : priority[c];
            priority[c] = priority[a] = group;
        }
    }
}

int32_t file::compare(std::string_view a, std::string_view b, int32_t* pa,
                      int32_t* pb) const {
    // Neighbouring words of a sorted file share long beginnings. Equal bytes
    // rank equal, so the walk may start where the words part: both sides
    // stand at the same position there, as a walk from the start would.
    const size_t shared = sharedBeginning(a, b);
    if (shared < std::min(a.size(), b.size())) {
        // Most neighbours part at a byte that counts on both sides and ranks
        // differently: decided there, as the walk below would decide it.
        const int32_t x = priority[static_cast<unsigned char>(a[shared])];
        const int32_t y = priority[static_cast<unsigned char>(b[shared])];
        if (x > 0 && y > 0 && x != y) {
            if (pa) *pa = x;
            if (pb) *pb = y;
            // The walk stands at the next significant byte of a when it returns.
            size_t next = shared + 1;
            while (next < a.size() && priority[static_cast<unsigned char>(a[next])] <= 0) ++next;
            const auto position = static_cast<int32_t>(next);
            return x < y ? -position : position;
        }
    }
    SignificantBytes left(a, shared, priority);
    SignificantBytes right(b, shared, priority);
    if (left.done() || right.done()) {
        // The priorities a walk would have given last: those of the last
        // significant byte the words share.
        const int32_t last = pa || pb ? lastSignificant(a, shared, priority) : 0;
        if (last > 0) {
            if (pa) *pa = last;
            if (pb) *pb = last;
        }
    }
    while (!left.done() && !right.done()) {
        const int32_t x = left.take();
        const int32_t y = right.take();
        if (pa) *pa = x;
        if (pb) *pb = y;
        if (x < y) return -left.position();
        if (x > y) return left.position();
    }
    if (!left.done()) {
        if (pb) *pb = -1;
        return left.position() + 1;
    }
    if (!right.done()) {
        if (pa) *pa = -1;
        return -(left.position() + 1);
    }
    return 0;
}

std::string file::sortKey(std::string_view word) const {
    std::string key;
    sortKey(word, key);
    return key;
}

void file::sortKey(std::string_view word, std::string& key) const {
    // Never longer than the word: written in place, then cut to its length.
    key.resize(word.size());
    size_t size = 0;
    for (const char c : word) {
        const int16_t p = priority[static_cast<unsigned char>(c)];
        if (p > 0) key[size++] = static_cast<char>(std::min<int16_t>(p, 255));
    }
    key.resize(size);
}

void file::trivialize(std::string& s) const {
    const std::array<bool, 256>& letters = asciiLetters();
    for (char& x : s) {
        if (letters[static_cast<unsigned char>(x)]) continue;
        const int16_t folded = priority[static_cast<unsigned char>(x)];
        if (folded >= 0 && folded <= 255 && letters[folded]) x = static_cast<char>(folded);
    }
}
