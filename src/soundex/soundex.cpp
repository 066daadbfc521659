/*
 * Computes sound codes through SoundexCoder, and score, an edit distance found by trying each edit
 * recursively and keeping the least.
 */
#include "soundex/soundex.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "foundation/str.h"
#include "soundex/soundex_coder.h"

namespace {

int distance(std::string_view a, std::string_view b, int limit, int depth) {
    // depth rises by at most one per call, so a branch that passes a positive limit stops at limit
    // + 1. A limit of 0 never cuts.
    if (limit > 0 && depth > limit) return depth;
    if (a.empty() && b.empty()) return depth;
    std::list<int> results;
    if (!a.empty() && !b.empty()) {
        int cost = toupper2(a.front()) == toupper2(b.front()) ? 0 : 1;
        results.push_back(distance(a.substr(1), b.substr(1), limit, depth + cost));
    }
    if (!a.empty()) results.push_back(distance(a.substr(1), b, limit, depth + 1));
    if (!b.empty()) results.push_back(distance(a, b.substr(1), limit, depth + 1));
    // The list is sorted ascending, so the front is the least branch. At least one branch was
    // added, since the case where both are empty returned above.
    return my_sort(results).front();
}

}  // namespace

std::string soundex(const std::string& word) {
    static const SoundexCoder coder;
    char code[4];
    return coder.code(word, code) ? std::string(code, sizeof code) : std::string();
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
