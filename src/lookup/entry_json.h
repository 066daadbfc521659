// Whole entries as JSON, for the answers of lexaro-lookup --entry --json.
#pragma once

#include <string>
#include <vector>

#include "entries/entry_view.h"

// Appends the entries as a JSON array of objects: "headword", "forms",
// "pronunciation", "grammar", "senses" (each with "number", "grammar",
// "labels", "translations", "translation_grammar" (by translation, its
// grammar or ""), "definition", "examples" and, in a derived direction,
// "from": the number of the other direction's sense), "synonyms", "notes",
// "see".
void appendEntriesJson(std::string& out, const std::vector<EntryView>& entries);
