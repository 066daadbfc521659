#include "soundex/soundex.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "foundation/str.h"

namespace {

// For every byte: the upper-case letter it stands for (0 when it is not an
// ASCII letter) and that letter's digit. H, W and Y share the vowels' 0, so
// they separate runs of equal consonant digits exactly as vowels do. Looked
// up per byte because an index build codes every word of the data file.
struct LetterTable {
    std::array<char, 256> letter{};
    std::array<char, 256> digit{};
};

const LetterTable& letterTable() {
    static const LetterTable table = [] {
        constexpr std::string_view letters = "AEHIOUWYBFPVCGJKQSXZDTLMNR";
        constexpr std::string_view digits = "00000000111122222222334556";
        static_assert(letters.size() == digits.size());
        LetterTable t;
        for (int b = 0; b < 256; ++b) {
            const char c = static_cast<char>(b);
            if (!isalpha2(c)) continue;
            t.letter[b] = toupper2(c);
            t.digit[b] = digits[letters.find(t.letter[b])];
        }
        return t;
    }();
    return table;
}

int distance(std::string_view a, std::string_view b, int limit, int depth) {
    if (limit > 0 && depth > limit) return depth;
    if (a.empty() && b.empty()) return depth;
    std::list<int> results;
    if (!a.empty() && !b.empty()) {
        int cost = toupper2(a.front()) == toupper2(b.front()) ? 0 : 1;
        results.push_back(distance(a.substr(1), b.substr(1), limit, depth + cost));
    }
    if (!a.empty()) results.push_back(distance(a.substr(1), b, limit, depth + 1));
    if (!b.empty()) results.push_back(distance(a, b.substr(1), limit, depth + 1));
    return my_sort(results).front();
}

}  // namespace

std::string soundex(const std::string& word) {
    const LetterTable& table = letterTable();
    std::string code(4, '0');  // digits not found stay 0
    size_t size = 0;
    char leadDigit = '\0';
    bool inLeadRun = true;  // the lead letter stands for like-sounding letters right after it
    char previous = '\0';   // none yet
    for (const char c : word) {
        const auto b = static_cast<unsigned char>(c);
        if (table.letter[b] == 0) continue;
        const char digit = table.digit[b];
        if (size == 0) {
            code[size++] = table.letter[b];
            leadDigit = digit;
            continue;
        }
        if (inLeadRun && digit == leadDigit) continue;
        inLeadRun = false;
        if (digit == previous) continue;
        previous = digit;
        if (digit == '0') continue;  // vowels, H, W and Y only separate runs
        code[size++] = digit;
        if (size == code.size()) break;
    }
    if (size == 0) code.clear();
    return code;
}

int score(const std::string& a, const std::string& b, int limit, int depth) {
    return distance(a, b, limit, depth);
}

std::list<int> my_sort(const std::list<int>& values) {
    std::list<int> sorted;
    for (int v : values) my_insert(sorted, v);
    return sorted;
}

void my_insert(std::list<int>& sorted, const int& value) {
    auto it = sorted.begin();
    while (it != sorted.end() && *it <= value) ++it;
    sorted.insert(it, value);
}
