// Infers a language's alphabetical order from a sorted data file: the order
// of its characters, which of them collate as equal and which are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "database/charset_survey.h"

struct ProbeOptions {
    bool smart = false;        // infer the order from the file ("-s")
    bool vague = false;        // characters the file shows interchangeable share a rank ("-V")
    bool strong = false;       // also group each letter with its case and accent variants ("-S")
    bool autoexclude = false;  // skip the characters the analysis recommends ("-a")
    std::string exclude;       // characters to skip ("-x", "-X")
};

// "before" sorts before "after", as the neighbouring records record and
// record + 1 show.
struct Constraint {
    unsigned char before;
    unsigned char after;
    int32_t record;
};

// Data that no order of characters can explain: either a cycle of
// constraints, or a record followed by a word that is its own proper prefix
// (cycle empty, record the earlier of the two).
struct Conflict {
    std::vector<Constraint> cycle;
    int32_t record;
};

struct Collation {
    // Collation groups from first to last; the bytes of a group rank equal.
    std::vector<std::string> groups;
    // Bytes skipped when comparing.
    std::string skipped;
    // Constraints between characters of different groups, one per pair of
    // characters, in the order the file first shows them.
    std::vector<Constraint> constraints;
    std::vector<Conflict> conflicts;
    // Characters whose skipping removes conflicts or tangles of unrelated
    // characters, best first; already skipped when autoexclude is set.
    std::string recommended;
};

// Every byte of the file in code order, each its own group; nothing skipped.
Collation plainCollation(const CharsetSurvey& survey);

// The order that the file's sequence of words implies.
Collation inferCollation(const CharsetSurvey& survey, const ProbeOptions& options);

// Bytes that a configuration value cannot hold: they end its line.
bool unwritable(unsigned char byte);
