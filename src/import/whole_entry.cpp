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

}  // namespace

Entry wholeEntry(FreedictEntry entry) {
    Entry whole;
    if (!entry.headwords.empty()) {
        whole.headword = std::move(entry.headwords.front());
        whole.forms.assign(std::make_move_iterator(entry.headwords.begin() + 1),
                           std::make_move_iterator(entry.headwords.end()));
    }
    whole.pronunciation = std::move(entry.pronunciation);
    whole.grammar = std::move(entry.grammar);
    whole.senses.reserve(entry.senses.size());
    for (Sense& sense : entry.senses)
        whole.senses.push_back(EntrySense{.group = std::move(sense.group),
                                          .grammar = std::move(sense.grammar),
                                          .number = std::move(sense.number),
                                          .labels = std::move(sense.labels),
                                          .translations = std::move(sense.translations),
                                          .definition = std::move(sense.definition),
                                          .examples = std::move(sense.examples)});
    if (whole.senses.empty() && !entry.translations.empty()) {
        EntrySense only;
        for (Translation& translation : entry.translations)
            only.translations.push_back(std::move(translation.text));
        whole.senses.push_back(std::move(only));
    }
    whole.synonyms = std::move(entry.synonyms);
    whole.notes = std::move(entry.notes);
    whole.see = std::move(entry.see);
    return whole;
}

void EntryCollection::set(long line, const Entry& entry) {
    if (places_.size() <= static_cast<size_t>(line)) places_.resize(line + 1);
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
    const auto [id, added] = headwords_.add(translation.word);
    if (added) entries_.push_back({kNone, kNone, 0});
    packing_.clear();
    pack(packing_, sense != nullptr && !sense->grammar.empty() ? sense->grammar : entry.grammar);
    pack(packing_, translation.labels);
    pack(packing_, entry.headwords.front());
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
        for (size_t i = 0; i < derived.senses; ++i, origin = origins_[origin].next) {
            std::string_view packed = origins_[origin].packed();
            EntrySense& sense = entry.senses[i];
            sense.grammar = unpack(packed);
            const std::string_view label = unpack(packed);
            sense.labels.assign(label.empty() ? 0 : 1, std::string(label));
            sense.translations.assign(1, std::string(unpack(packed)));
            sense.from = unpack(packed);
            sense.number = derived.senses > 1 ? std::to_string(i + 1) : std::string();
        }
        collection.set(static_cast<long>(firstId_ + id), entry);
    }
}
