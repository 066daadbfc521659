// A direction's entries as look-up uses them: the entry file opened beside
// its data file, and the entries of the records a search found.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/config.h"
#include "entries/entry_file.h"

// The entry file the configuration names for a direction holding records
// records. Nothing when it names none (problem left empty) or the file cannot
// be used: missing, damaged, or made for other records (problem says which).
std::optional<EntryFile> openDirectionEntries(const CConfig& config, const std::string& configPath,
                                              bool backward, size_t records, std::string& problem);

// The entries of a run of records, each once, in record order but for a
// homograph's entries (same headword and grammar) kept together; read in
// place from the entry file.
struct FoundEntries {
    std::vector<EntryView> entries;
    // By record of the run, for a typed phrase that was cut: whether its
    // entry is among those kept. Empty otherwise, as every record is.
    std::vector<bool> recordKept;
    // Whether a cut phrase was found whole, as some entries' headword or form.
    bool phraseFoundWhole = false;
};

// The entries of records first to first + count - 1. A typed phrase longer
// than the records' word field was cut to find them: when some entries have
// the whole phrase as a headword or form (case aside), only those are kept.
// typed is UTF-8; damaged entries are passed over.
FoundEntries entriesOfRun(const EntryFile& file, size_t first, size_t count,
                          std::string_view typed, bool typedWasCut);
