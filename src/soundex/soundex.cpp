#include "soundex/soundex.h"

#include <array>
#include <string_view>

#include "foundation/str.h"

namespace {

// Digit of each upper-case letter. H, W and Y share the vowels' 0, so they
// separate runs of equal consonant digits exactly as vowels do.
const std::array<char, 26>& letterDigits() {
    static const std::array<char, 26> table = [] {
        constexpr std::string_view letters = "AEHIOUWYBFPVCGJKQSXZDTLMNR";
        constexpr std::string_view digits = "00000000111122222222334556";
        static_assert(letters.size() == digits.size());
        std::array<char, 26> t{};
        for (size_t i = 0; i < letters.size(); ++i) t[letters[i] - 'A'] = digits[i];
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
    const auto& table = letterDigits();
    std::string letters;
    for (char c : word)
        if (isalpha2(c)) letters += toupper2(c);
    if (letters.empty()) return "";

    std::string digits;
    for (char c : letters) digits += table[c - 'A'];

    // The lead letter stands for its own digit and for any like-sounding
    // letters that directly follow it.
    size_t start = digits.find_first_not_of(digits.front());
    if (start == std::string::npos) start = digits.size();

    std::string code(1, letters.front());
    char previous = '\0';
    for (size_t i = start; i < digits.size(); ++i) {
        if (digits[i] == previous) continue;
        previous = digits[i];
        if (previous != '0') code += previous;
    }
    return (code + "0000").substr(0, 4);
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
