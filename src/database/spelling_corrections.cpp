/*
 * Finds headwords close to a typed word across a database and the user databases chained behind
 * it. The first call to of walks every record of the chain once. For each headword it keeps the
 * folded key in NearWords, the first record numbered across the chain, and the record count. Later
 * calls only query those keys and read back the few headwords found, which are then ranked and
 * stripped of duplicates.
 */
#include "database/spelling_corrections.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_set>

#include "database/record_scan.h"
#include "soundex/soundex.h"

namespace {

// Slips a correction may be away from the typed word.
constexpr int kMaxSlips = 2;

// The word's sound code where it has one: a word beginning with a letter
// the code knows, once folded as the dictionary folds it.
std::string soundOf(const file& database, std::string word) {
    // Folding first lets an accented or case-changed first letter code like its base letter; a
    // word that is empty after folding or starts with no letter gets no code, so nothing counts as
    // sounding like it.
    database.trivialize(word);
    return word.empty() || !isalpha2(word.front()) ? std::string() : soundex(word);
}

}  // namespace

void SpellingCorrections::read() {
    read_ = true;
    uint32_t first = 0;
    // Each database's records are numbered on from where the previous one's ended, so one uint32_t
    // names a record anywhere in the chain.
    for (file* db = &database_; db != nullptr; db = db->getSlave()) {
        databases_.emplace_back(db, first);
        RecordScan scan(*db, 0);
        std::string_view source, target;
        bool counting = false;  // whether the record before began a headword kept
        while (scan.next(source, target)) {
            // A record repeating the previous source adds to that headword's count instead of
            // starting a new headword; the count stops at 65,535 rather than wrapping.
            if (scan.sourceRepeats() && counting) {
                if (records_.back() < std::numeric_limits<uint16_t>::max()) ++records_.back();
                continue;
            }
            const std::string key = db->sortKey(source);
            // A source with an empty sort key is never a headword, and since counting stays false,
            // the records repeating it are skipped too.
            counting = !key.empty();
            if (!counting) continue;
            keys_.add(key);
            record_.push_back(first + static_cast<uint32_t>(scan.index()));
            records_.push_back(1);
        }
        // length counts skipped records too, so the chain numbers stay aligned with the record
        // positions that read takes.
        first += static_cast<uint32_t>(db->length());
    }
    // Frees the spare capacity, which bytesHeld would otherwise count.
    record_.shrink_to_fit();
    records_.shrink_to_fit();
}

std::string SpellingCorrections::headword(uint32_t h) const {
    const uint32_t record = record_[h];
    // upper_bound finds the first database starting after the record, and stepping back lands on
    // the one holding it: with starts 0 and 500, record 520 is the second database's record 20.
    auto place = std::upper_bound(databases_.begin(), databases_.end(), record,
                                  [](uint32_t r, const auto& db) { return r < db.second; });
    --place;
    std::string source, target;
    place->first->read(static_cast<int32_t>(record - place->second), source, target);
    place->first->convert(source);
    return source;
}

strings SpellingCorrections::of(const std::string& word) {
    if (!read_) read();
    std::string typed = word;
    // The word arrives as display bytes and is turned into stored bytes before keying, as the
    // stored headwords were.
    database_.unconvert(typed);
    const std::string key = database_.sortKey(typed);
    if (key.empty()) return {};

    struct Candidate {
        std::string word;
        uint32_t headword;
        uint8_t slips;
        bool soundsAlike;
    };
    const std::string sound = soundOf(database_, word);
    std::vector<Candidate> candidates;
    for (const NearWords::Near& near : keys_.within(key, kMaxSlips)) {
        std::string shown = headword(near.index);
        const bool alike = !sound.empty() && soundOf(database_, shown) == sound;
        candidates.push_back({std::move(shown), near.index, near.distance, alike});
    }
    // For "rat": rate, rut, rap and cat are one slip away and rake is two. Rate and rut share
    // R300, so they lead, with rate first as the earlier headword. Rap's four records then put it
    // ahead of cat's three, and rake comes last.
    std::sort(candidates.begin(), candidates.end(), [&](const Candidate& a, const Candidate& b) {
        if (a.slips != b.slips) return a.slips < b.slips;
        if (a.soundsAlike != b.soundsAlike) return a.soundsAlike;
        if (records_[a.headword] != records_[b.headword])
            return records_[a.headword] > records_[b.headword];
        return a.headword < b.headword;
    });
    // A word in the main database and a user database is offered once.
    strings words;
    // Dropping duplicates after the sort keeps each word at its best-ranked place.
    std::unordered_set<std::string> seen;
    for (Candidate& c : candidates) {
        if (seen.insert(c.word).second) words.push_back(std::move(c.word));
    }
    return words;
}

size_t SpellingCorrections::bytesHeld() const {
    // Capacities rather than sizes are counted, since capacity is what stays allocated.
    return keys_.bytesHeld() + record_.capacity() * sizeof(uint32_t) +
           records_.capacity() * sizeof(uint16_t);
}
