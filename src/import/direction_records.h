// The records of one direction of an imported dictionary, in the data file's
// charset: headwords cut to the word field as look-up cuts a typed word,
// translations continued in further records, sorted under the direction's
// collation.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "database/file.h"
#include "import/record_store.h"

class DirectionRecords {
public:
    // Records of headword translated by translation (both file bytes), tied
    // to the index line of the entry they come from. A translation longer
    // than its field continues in further records.
    void add(const std::string& headword, const std::string& translation, long line);

    // Dictionary order under collation, translations of equal headwords in
    // the order added; with dropRepeats, a record met again is kept once.
    void sort(const file& collation, bool dropRepeats);

    // Headwords that became equal to another by being cut, after sort: each
    // as its stored form and the different headwords stored as it.
    struct Collision {
        std::string stored;
        std::vector<std::string> headwords;
    };
    std::vector<Collision> collisions(const file& collation) const;

    const RecordStore& records() const { return records_; }
    long headwordsCut() const { return static_cast<long>(cutHeadwords_.size()); }
    long itemsCut() const { return itemsCut_; }

    // Writes the data file through the atomic writer; throws AtomicFileError.
    void write(const std::string& path) const;

    // Releases the records once they are written.
    void clear();

private:
    // Calls visit with the first and one-past-last index of every run of
    // records whose words compare equal.
    template <typename Visit>
    void forEachGroup(const file& collation, Visit visit) const;

    RecordStore records_;
    // (line, stored form) → the whole headword, for the headwords cut.
    std::map<std::pair<long, std::string>, std::string> cutHeadwords_;
    std::vector<bool> linesWithCuts_;  // by line, for finding them quickly
    long itemsCut_ = 0;
};
