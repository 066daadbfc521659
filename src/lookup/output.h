// How answers are written: tab-separated lines, or one JSON object a line.
#pragma once

#include <string>

#include "lookup/answer.h"
#include "lookup/direction.h"

// Text: a found word gives one line per translation, WORD<TAB>TRANSLATION.
// Any other word gives one line: WORD<TAB> for a miss, with corrections asked
// for WORD<TAB><TAB>CORRECTIONS (joined by ", "), and for a word that could
// not be looked up WORD<TAB><TAB><TAB>REASON. A word answered for what it was
// looked up as (a stem, or the word cut to the word field) has a note line
// before its answer: WORD<TAB><TAB><TAB><TAB>looked up as TEXT.
std::string textLines(const Answer& answer, bool withCorrections);

// A found word's entries as dictionary pages (entries/entry_page.h), each
// line in the output's encoding and each page
// followed by an empty line; a word without entries as textLines writes it.
std::string entryPages(const Answer& answer, bool withCorrections, const Encodings& encodings);

// JSON Lines: {"word", "direction", "found", "translations"}, then
// "corrections" when asked for, "looked_up" for a word looked up cut to the
// word field, "lemma" for a word answered for its stem, and "error" for a
// word that could not be looked up. All texts are UTF-8.
// With withEntries, the object ends with "entries" (lookup/entry_json.h).
std::string jsonLine(const Answer& answer, Direction direction, bool withCorrections,
                     bool withEntries = false);
