// The whole entries of the open dictionary, shown in a window of their own
// in UTF-8: the session's entry key.
#pragma once

#include <string>

#include "config/config.h"
#include "foundation/codepage.h"

class file;

// Opens the entry files the configuration names for the databases just
// opened (db1, db2), words shown in page; a dictionary without them, or with
// one that does not fit its data file, has no entries.
void loadEntries(const CConfig& config, const std::string& configName, const CodePage& page);

// Whether the database (db1 or db2) has entries.
bool hasEntries(const file* database);

// Shows the entries of the word (display bytes) in the database until the
// user closes them; false when it has none for the word.
bool showEntries(file& database, const std::string& word);
