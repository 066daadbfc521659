#include "database/corrections.h"

#include <sys/stat.h>

#include <algorithm>
#include <list>

#include "database/item.h"
#include "soundex/slips.h"
#include "soundex/soundex.h"

namespace {

// The same limit as the session's candidates.
constexpr int kMaxDistance = 2;

bool listed(const strings& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The word as one database codes it; empty when it has no code there.
std::string probeOf(const file& database, const std::string& word) {
    std::string probe = word;
    database.trivialize(probe);
    if (probe.empty() || !isalpha2(probe.front())) probe.clear();
    return probe;
}

// What file::do_candidates gives, read through the kept chain heads instead
// of a scan from the letter's first record: the words with the probe's own
// code within the edit limit, nearest first, equals in record order.
void addCandidates(SoundexChains& chains, const std::string& probe, strings& words) {
    std::list<item> scored;
    chains.forEachWord(soundex(probe), [&](const std::string& candidate) {
        const int distance = boundedDistance(candidate, probe, kMaxDistance);
        if (distance <= kMaxDistance) scored.push_back({candidate, distance});
    });
    for (const item& candidate : my_sort(scored))
        if (!listed(words, candidate.word)) words.push_back(candidate.word);
}

// The words of one database that a single slip of the probe reaches, scored.
void addSlipped(SoundexChains& chains, const std::string& probe, const strings& already,
                std::list<item>& found) {
    for (const std::string& code : slipCodes(probe)) {
        chains.forEachWord(code, [&](const std::string& candidate) {
            // The distance first: most words of a chain are too far away.
            const int distance = boundedDistance(candidate, probe, kMaxDistance);
            if (distance > kMaxDistance || listed(already, candidate)) return;
            if (std::any_of(found.begin(), found.end(),
                            [&](const item& i) { return i.word == candidate; }))
                return;
            found.push_back({candidate, distance});
        });
    }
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

    strings words;
    for (size_t k = 0; k < chains_.size(); ++k)
        if (!probes[k].empty()) addCandidates(*chains_[k], probes[k], words);
    std::list<item> slipped;
    for (size_t k = 0; k < chains_.size(); ++k)
        if (!probes[k].empty()) addSlipped(*chains_[k], probes[k], words, slipped);
    for (const item& candidate : my_sort(slipped)) words.push_back(candidate.word);
    return words;
}

bool hasSoundexIndex(const file& database) {
    struct stat status;
    return stat(database.soundexName().c_str(), &status) == 0;
}
