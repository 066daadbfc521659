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
    std::string code;
    char leadDigit = '\0';
    bool inLeadRun = true;  // the lead letter stands for like-sounding letters right after it
    char previous = '\0';   // none yet
    for (char c : word) {
        if (!isalpha2(c)) continue;
        const char letter = toupper2(c);
        const char digit = table[letter - 'A'];
        if (code.empty()) {
            code += letter;
            leadDigit = digit;
            continue;
        }
        if (inLeadRun && digit == leadDigit) continue;
        inLeadRun = false;
        if (digit == previous) continue;
        previous = digit;
        if (digit == '0') continue;  // vowels, H, W and Y only separate runs
        code += digit;
        if (code.size() == 4) break;
    }
    if (!code.empty()) code.resize(4, '0');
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
