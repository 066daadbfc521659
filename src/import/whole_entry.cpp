/*
 * Turns parsed FreeDict entries into stored Entry values and keeps them encoded on a scratch file
 * until the entry file is written. wholeEntry moves fields by swapping, so the parsed entry is
 * emptied and the reused Entry keeps its capacity. EntryCollection encodes each entry, appends it
 * to the scratch file and records offset and size by line. write maps the file and passes views of
 * every entry to writeEntryFile. DerivedEntries builds reverse entries: for each translation word
 * it keeps a linked chain of packed origins (grammar, label, headword, sense), which addTo expands
 * into senses stored at firstId_ plus the word's id.
 */
#include "import/whole_entry.h"

#include <optional>

#include "entries/entry_codec.h"
#include "entries/entry_file.h"

namespace {

void pack(std::string& out, std::string_view text) {
    appendVarint(out, text.size());
    out += text;
}

// The next text pack wrote; the packer wrote them whole.
std::string_view unpack(std::string_view& packed) {
    const size_t size = takeVarint(packed).value();
    const std::string_view text = packed.substr(0, size);
    packed.remove_prefix(size);
    return text;
}

// Whether any translation has grammar: an entry keeps none when none has.
bool anyGrammar(const std::vector<std::string>& grammar) {
    for (const std::string& one : grammar)
        if (!one.empty()) return true;
    return false;
}

}  // namespace

void wholeEntry(FreedictEntry& entry, Entry& whole) {
    // The first headword becomes the headword and the rest become forms; with no headwords both
    // are empty.
    const size_t forms = entry.headwords.empty() ? 0 : entry.headwords.size() - 1;
    if (entry.headwords.empty())
        whole.headword.clear();
    else
        whole.headword.swap(entry.headwords.front());
    whole.forms.resize(forms);
    for (size_t i = 0; i < forms; ++i) whole.forms[i].swap(entry.headwords[i + 1]);
    whole.pronunciation.swap(entry.pronunciation);
    whole.grammar.swap(entry.grammar);
    // An entry with no senses but with top-level translations gets a single sense holding just
    // those translations.
    const bool oneSense = entry.senses.empty() && !entry.translations.empty();
    // Every kept sense has each field swapped in or cleared, so nothing from the entry last held
    // in whole survives the reuse.
    whole.senses.resize(oneSense ? 1 : entry.senses.size());
    for (size_t i = 0; i < entry.senses.size(); ++i) {
        Sense& sense = entry.senses[i];
        EntrySense& kept = whole.senses[i];
        kept.group.swap(sense.group);
        kept.grammar.swap(sense.grammar);
        kept.number.swap(sense.number);
        kept.labels.swap(sense.labels);
        kept.translations.swap(sense.translations);
        if (anyGrammar(sense.translationGrammar))
            kept.translationGrammar.swap(sense.translationGrammar);
        else
            kept.translationGrammar.clear();
        kept.definition.swap(sense.definition);
        kept.examples.swap(sense.examples);
        // from is filled only for derived entries.
        kept.from.clear();
    }
    if (oneSense) {
        EntrySense& only = whole.senses.front();
        only.group.clear();
        only.grammar.clear();
        only.number.clear();
        only.labels.clear();
        only.translations.resize(entry.translations.size());
        for (size_t i = 0; i < entry.translations.size(); ++i)
            only.translations[i].swap(entry.translations[i].text);
        only.translationGrammar.clear();
        only.definition.clear();
        only.examples.clear();
        only.from.clear();
    }
    whole.synonyms.swap(entry.synonyms);
    whole.notes.swap(entry.notes);
    whole.see.swap(entry.see);
}

void EntryCollection::set(long line, const Entry& entry) {
    // places_ grows to line + 1; lines never set keep a default place.
    if (places_.size() <= static_cast<size_t>(line)) places_.resize(line + 1);
    // One encoding buffer is reused for every entry, so its room is kept.
    encoding_.clear();
    encodeEntry(entry, encoding_);
    places_[line] = {file_.append(encoding_), static_cast<uint32_t>(encoding_.size())};
}

std::string_view EntryCollection::encoded(size_t id) {
    return file_.map().substr(places_[id].offset, places_[id].size);
}

void EntryCollection::write(const std::string& path, const std::vector<uint32_t>& entryOfRecord) {
    std::vector<std::string_view> entries(places_.size());
    for (size_t id = 0; id < places_.size(); ++id) entries[id] = encoded(id);
    writeEntryFile(path, entryOfRecord, entries);
    // The pages read stay in the page cache, no longer counted as this
    // process's memory.
    file_.unmap();
}

void DerivedEntries::findSensesOfTranslations(const FreedictEntry& entry) {
    std::vector<const Sense*>& senses = senseOfTranslation_;
    senses.clear();
    // A phrase's senses translate the phrase, not the headword.
    for (const Sense& sense : entry.senses)
        if (sense.phrase.empty()) senses.insert(senses.end(), sense.translations.size(), &sense);
    // When the counts differ, for instance because phrases or senses do not list every
    // translation, no translation is tied to a sense: all are null.
    if (senses.size() != entry.translations.size()) senses.assign(entry.translations.size(), nullptr);
}

uint32_t DerivedEntries::addOrigin(const FreedictEntry& entry, const Translation& translation,
                                   const Sense* sense) {
    // A word seen for the first time gets an entry with an empty origin chain.
    const auto [id, added] = headwords_.add(translation.word);
    if (added) entries_.push_back({kNone, kNone, 0});
    packing_.clear();
    // The sense's grammar is used if it has any, else the entry's. The fields are packed in the
    // order addTo unpacks them.
    pack(packing_, sense != nullptr && !sense->grammar.empty() ? sense->grammar : entry.grammar);
    pack(packing_, translation.labels);
    pack(packing_, entry.headwords.front());
    // Group and number are joined by a blank when both exist, so group "1" and number "a" give "1
    // a"; otherwise whichever one is present is used.
    if (sense == nullptr) {
        pack(packing_, {});
    } else if (sense->group.empty() || sense->number.empty()) {
        pack(packing_, sense->group.empty() ? sense->number : sense->group);
    } else {
        pack(packing_, sense->group + " " + sense->number);
    }
    Derived& derived = entries_[id];
    // A word met twice in one sense comes from it once.
    if (derived.last != kNone && origins_[derived.last].packed() == packing_) return firstId_ + id;
    const auto origin = static_cast<uint32_t>(origins_.size());
    const std::string_view packed = bytes_.add(packing_);
    origins_.push_back({packed.data(), static_cast<uint32_t>(packed.size()), kNone});
    (derived.last == kNone ? derived.first : origins_[derived.last].next) = origin;
    derived.last = origin;
    ++derived.senses;
    return firstId_ + id;
}

void DerivedEntries::addTo(EntryCollection& collection) const {
    // One entry's fields filled in place, their space kept from one entry
    // to the next.
    Entry entry;
    for (size_t id = 0; id < entries_.size(); ++id) {
        const Derived& derived = entries_[id];
        entry.headword = headwords_.word(static_cast<uint32_t>(id));
        entry.senses.resize(derived.senses);
        uint32_t origin = derived.first;
        // The chain is walked exactly derived.senses steps from first, following next.
        for (size_t i = 0; i < derived.senses; ++i, origin = origins_[origin].next) {
            std::string_view packed = origins_[origin].packed();
            EntrySense& sense = entry.senses[i];
            sense.grammar = unpack(packed);
            const std::string_view label = unpack(packed);
            // A sense holds at most one label, the one packed.
            sense.labels.resize(label.empty() ? 0 : 1);
            if (!label.empty()) sense.labels.front() = label;
            sense.translations.resize(1);
            sense.translations.front() = unpack(packed);
            sense.from = unpack(packed);
            // Senses are numbered from 1 only when there is more than one.
            sense.number = derived.senses > 1 ? std::to_string(i + 1) : std::string();
        }
        collection.set(static_cast<long>(firstId_ + id), entry);
    }
}
