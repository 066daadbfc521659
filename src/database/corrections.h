// Corrections for a word the dictionary lacks, for programs that hand them on
// rather than let the user pick: the candidates the session offers, each word
// once, then the words one typing slip away.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "database/file.h"
#include "database/soundex_chains.h"
#include "foundation/str.h"

class Corrections {
public:
    // For words looked up in the database and the user databases behind it.
    explicit Corrections(file& database) : database_(database) {}

    // Best first: the list file::candidates gives, each distinct word at its
    // first place; then, over the same chain of databases, the words within
    // the candidates' edit limit whose sound code a single slip of the typed
    // word reaches (see soundex/slips.h), not listed already, nearest first
    // and otherwise as found. The chains are found through their kept heads
    // (SoundexChains), not by file::search_soundex's scan from the letter's
    // first record: the same words wherever a dictionary's words are sorted
    // by their first letter. Reads only the index chains of those codes and
    // keeps only the words within the limit: memory stays the same whatever
    // the dictionary.
    strings of(const std::string& word);

private:
    file& database_;
    // Per database of the chain, master first; made at the first word.
    std::vector<std::unique_ptr<SoundexChains>> chains_;
};

// Whether the database has the sound-alike index corrections rest on.
bool hasSoundexIndex(const file& database);
