// From the entries of a dictd database to the records of a dictionary.
#pragma once

#include "import/dictd_database.h"
#include "import/direction_records.h"
#include "import/freedict_entry.h"
#include "import/progress_bar.h"
#include "import/tallying_encoder.h"
#include "import/whole_entry.h"

// What was read, and what could not become a record, for the summary.
struct EntryCounts {
    long entries = 0;
    long withoutHeadword = 0;     // nothing a person would type on the headword line
    long withoutTranslation = 0;  // neither a translation nor a translated phrase
    // The entries that made no record: the index and its line that lead to
    // each, and the entry's first line.
    struct Place {
        std::string index;
        long line;
        std::string firstLine;
    };
    std::vector<Place> notUnderstood;
    DroppedLines dropped{};
    // Entries passed over as larger than DictdDatabase::kLargestEntry, each
    // as its index and line ("freedict-eng-fra.index:12").
    std::vector<std::string> oversized;
};

// An entry's text in the data files' charset, as its records hold it.
struct EncodedEntry {
    std::vector<std::string> headwords;
    std::vector<std::string> translations;  // Translation::text of each
};

// Makes the records of entries one after another. Its texts keep their room
// from one entry to the next: a large database gives millions of records.
class EntryRecords {
public:
    explicit EntryRecords(TallyingEncoder& encoder) : encoder_(encoder) {}

    // The entry's headwords and translations, none of them empty; they stay
    // until the next entry is encoded.
    const EncodedEntry& encode(const FreedictEntry& entry);

    // The records of one entry in its own direction: each headword
    // translated by all its translations, in the entry's order.
    void addForward(const FreedictEntry& entry, long line, DirectionRecords& forward);

    // The records the entry gives the other direction: each translation a
    // headword, translated by the entry's headword after the translation's
    // domain labels. Each record carries the number of its derived entry,
    // which lists where it came from.
    void addBackward(const FreedictEntry& entry, DirectionRecords& backward,
                     DerivedEntries& derived);

    // The records of the entry's phrases: each phrase a headword of the
    // forward direction, each of its translations, when backward and derived
    // are given, one of the derived direction.
    void addPhrases(const FreedictEntry& entry, long line, DirectionRecords& forward,
                    DirectionRecords* backward, DerivedEntries* derived);

private:
    // Encodes text as the next of texts unless it comes out empty, in the
    // room of a string texts held before; count is how many it holds so far.
    void addEncoded(std::string_view text, std::vector<std::string>& texts, size_t& count);

    TallyingEncoder& encoder_;
    EncodedEntry encoded_;
    std::string item_, word_, labels_, headword_, joined_;
};

// Reads every entry of the database into forward and its whole entries into
// entries, and, when backward and derived are given, into the direction
// derived from it.
void importEntries(DictdDatabase& database, TallyingEncoder& encoder, DirectionRecords& forward,
                   EntryCollection& entries, DirectionRecords* backward, DerivedEntries* derived,
                   EntryCounts& counts, ProgressBar& progress);
