// Look-up in a dictionary that keeps its whole entries, for every program
// that looks words up: the entries of the records found, and a whole typed
// phrase picking its own among headwords cut alike.
#pragma once

#include <string>
#include <vector>

#include "database/file.h"
#include "entries/entry_file.h"

struct EntryAnswer {
    bool found = false;
    std::string translations;    // as file::search joins them, in display bytes
    std::vector<EntryView> entries;  // of the records whose translations are kept
    bool phraseFoundWhole = false;  // a cut phrase found whole in some entries
};

// What a look-up answers with. An answer of entries alone (a page for each)
// has translations only where no entry is found, as it shows them then.
enum class Answering { translations, entries, translationsAndEntries };

// Searches as file::search does, the records of database and then those of
// its user databases. text is what is looked up (display bytes), typed the
// whole phrase in UTF-8, and cut whether text is that phrase cut to the word
// field. The entries are read when wanted, and to tell apart the headwords
// a cut phrase finds. Throws as the search does.
EntryAnswer searchWithEntries(file& database, const EntryFile& entries, const std::string& text,
                              const std::string& typed, bool cut, Answering what);
