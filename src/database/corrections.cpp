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

// The words of one database that a single slip of the word reaches, scored.
void addSlipped(file& database, const std::string& word, const strings& already,
                std::list<item>& found) {
    std::string probe = word;
    database.trivialize(probe);
    if (probe.empty() || !isalpha2(probe.front())) return;
    for (const std::string& code : slipCodes(probe)) {
        for (const std::string& candidate : database.search_soundex(code)) {
            if (listed(already, candidate)) continue;
            if (std::any_of(found.begin(), found.end(),
                            [&](const item& i) { return i.word == candidate; }))
                continue;
            const int distance = score(candidate, probe, kMaxDistance, 0);
            if (distance <= kMaxDistance) found.push_back({candidate, distance});
        }
    }
}

}  // namespace

strings corrections(file& database, const std::string& word) {
    strings words;
    for (const std::string& candidate : database.candidates(word))
        if (!listed(words, candidate)) words.push_back(candidate);

    std::list<item> slipped;
    for (file* db = &database; db != nullptr; db = db->getSlave())
        addSlipped(*db, word, words, slipped);
    for (const item& candidate : my_sort(slipped)) words.push_back(candidate.word);
    return words;
}

bool hasSoundexIndex(const file& database) {
    struct stat status;
    return stat(database.soundexName().c_str(), &status) == 0;
}
