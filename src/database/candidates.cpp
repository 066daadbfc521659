#include <list>

#include "database/file.h"
#include "database/item.h"
#include "foundation/str.h"
#include "soundex/soundex.h"

namespace {

// Candidates farther away than this many edits are never offered.
constexpr int kMaxDistance = 2;

}  // namespace

std::list<item> my_sort(const std::list<item>& items) {
    std::list<item> sorted;
    for (const item& candidate : items) my_insert(sorted, candidate);
    return sorted;
}

void my_insert(std::list<item>& sorted, const item& candidate) {
    auto it = sorted.begin();
    while (it != sorted.end() && it->distance <= candidate.distance) ++it;
    sorted.insert(it, candidate);
}

std::vector<std::string> file::candidates(const std::string& word) {
    std::vector<std::string> found = do_candidates(word);
    if (slave) {
        std::vector<std::string> learned = slave->candidates(word);
        found.insert(found.end(), learned.begin(), learned.end());
    }
    return found;
}

std::vector<std::string> file::do_candidates(const std::string& word) {
    std::string folded = word;
    trivialize(folded);
    // Sound codes are keyed on a leading letter. An empty word has none, so it
    // gets no candidates, exactly like a word starting with a digit: the
    // caller then reports a plain miss and nothing else changes.
    if (folded.empty() || !isalpha2(folded.front())) return {};

    std::list<item> scored;
    for (const std::string& soundsAlike : search_soundex(soundex(folded)))
        scored.push_back({soundsAlike, score(soundsAlike, folded, kMaxDistance, 0)});

    std::vector<std::string> ranked;
    for (const item& candidate : my_sort(scored)) {
        if (candidate.distance > kMaxDistance) break;
        ranked.push_back(candidate.word);
    }
    return ranked;
}
