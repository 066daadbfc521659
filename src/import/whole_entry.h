// The whole entries an import keeps beside the records: each FreeDict entry
// as its own direction shows it, and the entries a derived direction makes
// of the translations.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "entries/entry.h"
#include "import/freedict_entry.h"
#include "import/record_store.h"

// The entry as the source gives it. Without senses taken apart, its
// translations are one sense.
Entry wholeEntry(const FreedictEntry& entry);

// The entries of one direction by the number the records carry as their
// line, encoded for the entry file.
class EntryCollection {
public:
    void set(long line, const Entry& entry);
    const std::vector<std::string>& encoded() const { return encoded_; }

    // Writes the direction's entry file, the records sorted and final.
    // Throws AtomicFileError.
    void write(const std::string& path, const RecordStore& records) const;

private:
    std::vector<std::string> encoded_;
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
        const std::vector<const Sense*> senses = sensesOfTranslations(entry);
        for (size_t i = 0; i < entry.translations.size(); ++i) {
            const Translation& translation = entry.translations[i];
            if (translation.word.empty()) continue;
            record(addOrigin(entry, translation, senses[i]), translation);
        }
    }

    // Numbers the senses of each entry and encodes them all.
    EntryCollection collection() const;
    // The same, into a collection that holds a direction's own entries.
    void addTo(EntryCollection& collection) const;

private:
    // By translation: the sense it belongs to, or null where the senses do
    // not list the same translations.
    static std::vector<const Sense*> sensesOfTranslations(const FreedictEntry& entry);
    uint32_t addOrigin(const FreedictEntry& entry, const Translation& translation,
                       const Sense* sense);

    uint32_t firstId_;
    std::unordered_map<std::string, uint32_t> ids_;
    std::vector<Entry> entries_;
};
