// The whole entries an import keeps beside the records: each FreeDict entry
// as its own direction shows it, and the entries a derived direction makes
// of the translations.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "entries/entry.h"
#include "import/byte_arena.h"
#include "import/freedict_entry.h"
#include "import/scratch_file.h"
#include "import/word_numbers.h"

// The entry as the source gives it, its texts taken over into whole and
// whole's former ones left in entry, so that both keep their room from one
// entry to the next; entry is to be refilled, not read. Without senses taken
// apart, its translations are one sense.
void wholeEntry(FreedictEntry& entry, Entry& whole);

// The entries of one direction by the number the records carry as their
// line, encoded for the entry file. A dictionary's entries take about as
// much as its text: they wait in a scratch file until the entry file is
// written.
class EntryCollection {
public:
    // The scratch file is made in directory; throws ImportError.
    explicit EntryCollection(const std::string& directory) : file_(directory) {}

    // Throws ImportError when the scratch file cannot be written.
    void set(long line, const Entry& entry);
    // One past the largest number set.
    size_t size() const { return places_.size(); }
    // The bytes of entry number id, empty when none was set; once one is
    // read, no more can be set.
    std::string_view encoded(size_t id);

    // Writes the direction's entry file: record i's entry is number
    // entryOfRecord[i]. Throws AtomicFileError, or ImportError when the
    // scratch file cannot be read back.
    void write(const std::string& path, const std::vector<uint32_t>& entryOfRecord);

private:
    struct Place {
        uint64_t offset;
        uint32_t size;
    };

    ScratchFile file_;
    std::vector<Place> places_;
    std::string encoding_;  // one entry's bytes, its space kept from one to the next
};

// The entries of a direction derived from the other one: one per translation
// word, listing each entry and sense of the other direction it comes from.
class DerivedEntries {
public:
    // Numbered from firstId: a direction that also has entries of its own
    // numbers the derived ones after them.
    explicit DerivedEntries(uint32_t firstId = 0) : firstId_(firstId) {}

    // Adds where each of the entry's translations comes from, calling
    // record(id, translation) with the number of the derived entry that
    // translation's records belong to.
    template <typename Record>
    void add(const FreedictEntry& entry, Record record) {
        if (entry.headwords.empty()) return;
        for (const Translation& translation : entry.translations)
            headwords_.prefetch(translation.word);
        findSensesOfTranslations(entry);
        for (size_t i = 0; i < entry.translations.size(); ++i) {
            const Translation& translation = entry.translations[i];
            if (translation.word.empty()) continue;
            record(addOrigin(entry, translation, senseOfTranslation_[i]), translation);
        }
    }

    // Numbers the senses of each entry and encodes them all into
    // collection, which may hold the direction's own entries.
    void addTo(EntryCollection& collection) const;

private:
    // Sets senseOfTranslation_: by translation, the sense it belongs to, or
    // null where the senses do not list the same translations.
    void findSensesOfTranslations(const FreedictEntry& entry);
    uint32_t addOrigin(const FreedictEntry& entry, const Translation& translation,
                       const Sense* sense);

    // One sense of a derived entry, the place it comes from: its grammar,
    // label, headword and sense packed as lengths and texts, so that the
    // same origin met again compares equal byte for byte. Most words come
    // from a few senses, and a million of them take little room this way.
    struct Origin {
        std::string_view packed() const { return {bytes, size}; }

        const char* bytes;
        uint32_t size;
        uint32_t next;  // the entry's next origin; kNone after its last
    };
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Derived {
        uint32_t first;  // origins, a list in the order they were added
        uint32_t last;
        uint32_t senses;
    };

    uint32_t firstId_;
    ByteArena bytes_;
    WordNumbers headwords_;        // by the entry's number from firstId
    std::vector<Derived> entries_;  // the same
    std::vector<Origin> origins_;
    std::string packing_;  // one origin's bytes, its space kept from one to the next
    std::vector<const Sense*> senseOfTranslation_;  // the entry's, the same
};
