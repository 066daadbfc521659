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

// Looks the typed line (display bytes) up as file::search does, except that
// with entries a line longer than the word field keeps only the translations
// of the entries whose headword it is whole.
bool searchLine(file& database, const std::string& line, std::string& found);

// Whether the database (db1 or db2) has entries.
bool hasEntries(const file* database);

// Shows the entries of the typed line (display bytes) in the database until
// the user closes them: of the records the line finds, and of them those
// whose headword it is whole when it is longer than the word field; false
// when it has none for the line.
bool showEntries(file& database, const std::string& line);
