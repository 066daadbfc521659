// Turns entries into the records of a data file: fitted to the field widths,
// checked against a charset, sorted under its collation and written out.
#pragma once

#include <string>
#include <vector>

#include "dictwrite/text_encoder.h"
#include "builder/word_list.h"
#include "database/file.h"

// Writes the UTF-8 words and translations in the file charset. Each
// character spelt in other letters or with no spelling is a warning naming
// the character; text that is not UTF-8 is an error.
void encodeEntries(std::vector<Entry>& entries, const TextEncoder& encoder, Report& report);

// A translation longer than its field continues in further entries of the
// same word and line, split between its items; an item too long for a whole
// field is cut at a word (a warning).
void continueLongTranslations(std::vector<Entry>& entries, Report& report);

// Makes every entry read back exactly as it will be stored: too long text is
// cut to its field (a warning), trailing white space goes, as the record
// reader drops it. An empty word or a byte outside the charset is an error.
void fitRecords(std::vector<Entry>& entries, const file& charset, const std::string& section,
                Report& report);

// Dictionary order; entries with equal words keep their order.
void sortEntries(std::vector<Entry>& entries, const file& collation);

// Writes the entries as 84-byte records; false when the file cannot be written.
bool writeDataFile(const std::string& path, const std::vector<Entry>& entries);
