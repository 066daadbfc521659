#include "import/whole_entry.h"

#include "entries/entry_codec.h"
#include "entries/entry_file.h"

namespace {

// The translations' grammar as an entry keeps it: none when no translation
// has any.
std::vector<std::string> keptGrammar(const Sense& sense) {
    for (const std::string& grammar : sense.translationGrammar)
        if (!grammar.empty()) return sense.translationGrammar;
    return {};
}

}  // namespace

Entry wholeEntry(const FreedictEntry& entry) {
    Entry whole;
    if (!entry.headwords.empty()) {
        whole.headword = entry.headwords.front();
        whole.forms.assign(entry.headwords.begin() + 1, entry.headwords.end());
    }
    whole.pronunciation = entry.pronunciation;
    whole.grammar = entry.grammar;
    for (const Sense& sense : entry.senses)
        whole.senses.push_back(EntrySense{.group = sense.group,
                                          .grammar = sense.grammar,
                                          .number = sense.number,
                                          .labels = sense.labels,
                                          .translations = sense.translations,
                                          .translationGrammar = keptGrammar(sense),
                                          .definition = sense.definition,
                                          .examples = sense.examples});
    if (whole.senses.empty() && !entry.translations.empty()) {
        EntrySense only;
        for (const Translation& translation : entry.translations)
            only.translations.push_back(translation.text);
        whole.senses.push_back(std::move(only));
    }
    whole.synonyms = entry.synonyms;
    whole.notes = entry.notes;
    whole.see = entry.see;
    return whole;
}

void EntryCollection::set(long line, const Entry& entry) {
    if (encoded_.size() <= static_cast<size_t>(line)) encoded_.resize(line + 1);
    encoded_[line] = encodeEntry(entry);
}

void EntryCollection::write(const std::string& path, const RecordStore& records) const {
    std::vector<uint32_t> entryOfRecord(records.size());
    for (size_t i = 0; i < records.size(); ++i)
        entryOfRecord[i] = static_cast<uint32_t>(records.line(i));
    writeEntryFile(path, entryOfRecord, encoded_);
}

std::vector<const Sense*> DerivedEntries::sensesOfTranslations(const FreedictEntry& entry) {
    std::vector<const Sense*> senses;
    // A phrase's senses translate the phrase, not the headword.
    for (const Sense& sense : entry.senses)
        if (sense.phrase.empty()) senses.insert(senses.end(), sense.translations.size(), &sense);
    if (senses.size() != entry.translations.size()) senses.assign(entry.translations.size(), nullptr);
    return senses;
}

uint32_t DerivedEntries::addOrigin(const FreedictEntry& entry, const Translation& translation,
                                   const Sense* sense) {
    const auto [place, added] =
        ids_.try_emplace(translation.word, static_cast<uint32_t>(entries_.size()));
    if (added) entries_.push_back(Entry{.headword = translation.word});
    const std::string& headword = entry.headwords.front();
    EntrySense origin;
    origin.grammar = sense != nullptr && !sense->grammar.empty() ? sense->grammar : entry.grammar;
    if (!translation.labels.empty()) origin.labels.push_back(translation.labels);
    origin.translations.push_back(headword);
    if (sense != nullptr) {
        origin.from = sense->group;
        if (!sense->number.empty()) origin.from += (origin.from.empty() ? "" : " ") + sense->number;
    }
    std::vector<EntrySense>& senses = entries_[place->second].senses;
    // A word met twice in one sense comes from it once.
    if (senses.empty() || !(senses.back() == origin)) senses.push_back(std::move(origin));
    return firstId_ + place->second;
}

EntryCollection DerivedEntries::collection() const {
    EntryCollection collection;
    addTo(collection);
    return collection;
}

void DerivedEntries::addTo(EntryCollection& collection) const {
    for (size_t id = 0; id < entries_.size(); ++id) {
        Entry entry = entries_[id];
        if (entry.senses.size() > 1)
            for (size_t i = 0; i < entry.senses.size(); ++i)
                entry.senses[i].number = std::to_string(i + 1);
        collection.set(static_cast<long>(firstId_ + id), entry);
    }
}
