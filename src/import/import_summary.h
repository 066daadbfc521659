// The report at the end of an import: what was read, written, dropped,
// cut and spelt otherwise.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "import/direction_records.h"
#include "import/entry_records.h"
#include "import/tallying_encoder.h"

struct DirectionSummary {
    std::string title;  // "English to French"
    std::string merged;  // how its records were merged from two databases, if they were
    long records = 0;
    long headwordsCut = 0;
    long itemsCut = 0;
    // Shown in UTF-8, as the person reading the summary reads them.
    std::vector<DirectionRecords::Collision> collisions;
};

struct ImportSummary {
    std::vector<std::string> sources;  // the databases read
    EntryCounts counts;
    std::vector<DirectionSummary> directions;
    const std::map<char32_t, TallyingEncoder::Tally>* tally = nullptr;
};

// Writes the summary; verbose lists every headword collision and every
// character spelt otherwise rather than the most frequent.
void writeSummary(std::ostream& out, const ImportSummary& summary, bool verbose);
