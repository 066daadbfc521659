#include "database/corrections.h"

#include <sys/stat.h>

#include <algorithm>
#include <unordered_set>

#include "database/item.h"
#include "soundex/slips.h"
#include "soundex/soundex.h"

namespace {

// The same limit as the session's candidates.
constexpr int kMaxDistance = 2;

// The word as one database codes it; empty when it has no code there.
std::string probeOf(const file& database, const std::string& word) {
    std::string probe = word;
    database.trivialize(probe);
    if (probe.empty() || !isalpha2(probe.front())) probe.clear();
    return probe;
}

// Scores the words of one code's chain in one database against the probe and
// appends those within the limit, in chain order, each word once: none that
// seen holds already, and each new one goes into seen.
void addNear(SoundexChains& chains, const std::string& code, const std::string& probe,
             std::unordered_set<std::string>& seen, std::vector<item>& near) {
    chains.forEachWordNear(code, probe, kMaxDistance, [&](const std::string& word, int distance) {
        if (seen.insert(word).second) near.push_back({word, distance});
    });
}

// Appends near to words, nearest first, equals in the order found.
void appendNearest(std::vector<item>& near, strings& words) {
    std::stable_sort(near.begin(), near.end(),
                     [](const item& a, const item& b) { return a.distance < b.distance; });
    for (const item& candidate : near) words.push_back(candidate.word);
}

}  // namespace

strings Corrections::of(const std::string& word) {
    if (chains_.empty()) {
        for (file* db = &database_; db != nullptr; db = db->getSlave())
            chains_.push_back(std::make_unique<SoundexChains>(*db));
    }
    strings probes;
    file* db = &database_;
    for (size_t k = 0; k < chains_.size(); ++k, db = db->getSlave())
        probes.push_back(probeOf(*db, word));

    // What file::candidates gives, each word once: per database, the words of
    // the probe's own code within the limit, nearest first. The chains are
    // found through their kept heads, not by file::search_soundex's scan from
    // the letter's first record: the same words wherever a dictionary's
    // words are sorted by their first letter.
    strings words;
    std::unordered_set<std::string> seen;
    for (size_t k = 0; k < chains_.size(); ++k) {
        if (probes[k].empty()) continue;
        std::vector<item> near;
        addNear(*chains_[k], soundex(probes[k]), probes[k], seen, near);
        appendNearest(near, words);
    }
    // Then the words a single slip away, across all the databases.
    std::vector<item> slipped;
    for (size_t k = 0; k < chains_.size(); ++k) {
        if (probes[k].empty()) continue;
        for (const std::string& code : slipCodes(probes[k]))
            addNear(*chains_[k], code, probes[k], seen, slipped);
    }
    appendNearest(slipped, words);
    return words;
}

bool hasSoundexIndex(const file& database) {
    struct stat status;
    return stat(database.soundexPath().c_str(), &status) == 0;
}
