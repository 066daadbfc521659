// Corrections for a word the dictionary lacks, for programs that hand them on
// rather than let the user pick: the candidates the session offers, each word
// once, then the words one typing slip away.
#pragma once

#include <string>

#include "database/file.h"
#include "foundation/str.h"

// Best first: file::candidates' list, each distinct word at its first place;
// then, over the same chain of databases, the words within the candidates'
// edit limit whose sound code a single slip of the typed word reaches (see
// soundex/slips.h), not listed already, ordered by distance and otherwise as
// found. Reads only the index chains of those codes; keeps no word list.
strings corrections(file& database, const std::string& word);

// Whether the database has the sound-alike index corrections rest on.
bool hasSoundexIndex(const file& database);
