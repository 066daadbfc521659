// Corrections for a word a dictionary lacks, in any script the dictionary's
// charset holds: the headwords of the database and of the user databases
// behind it within two typing slips of the word, compared as the collation
// compares them (case and accents folded, skipped bytes left out).
//
// Each headword's folded form is kept in memory, front-coded in dictionary
// order, and walked as a tree of shared beginnings (NearWords); beside it
// only where the headword's records are and how many. A miss costs the
// beginnings within reach of the typed word, and the few headwords found
// are read back from their records.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "database/file.h"
#include "foundation/str.h"
#include "soundex/near_words.h"

class SpellingCorrections {
public:
    // For words looked up in the database and the user databases behind it.
    explicit SpellingCorrections(file& database) : database_(database) {}

    // The headwords (display bytes) within two slips of the word (display
    // bytes), best first: fewest slips, then those with the word's sound
    // code (for words that have one), then those with the most records,
    // then in the order of the chain's records. Each headword once, as
    // stored. The first call reads every record of the chain.
    strings of(const std::string& word);

    // The headwords read, and the memory they take in bytes; 0 before the
    // first call.
    size_t headwords() const { return record_.size(); }
    size_t bytesHeld() const;

private:
    void read();
    // Headword h's display bytes, read from its first record.
    std::string headword(uint32_t h) const;

    file& database_;
    bool read_ = false;
    // Each database of the chain, master first, with the number its first
    // record has when the chain's records are counted through.
    std::vector<std::pair<file*, uint32_t>> databases_;
    NearWords keys_;                  // per headword: its folded form
    std::vector<uint32_t> record_;    // per headword: its first record, counted through the chain
    std::vector<uint16_t> records_;   // per headword: how many records it has (at most 65,535)
};
