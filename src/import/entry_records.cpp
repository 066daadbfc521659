#include "import/entry_records.h"

#include "foundation/str.h"

namespace {

// A record's translation is shown split at every comma: a comma inside
// brackets, braces or parentheses is written as a semicolon, so that
// "assign (rights, claims) to sb." stays one translation, and a comma between
// thousands is left out ("$ 20,000" is "$ 20000"). Most items hold no comma
// and are the text itself; the others are written into room.
std::string_view asRecordItem(std::string_view text, std::string& room) {
    if (text.find(',') == std::string_view::npos) return text;
    room.clear();
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(' || c == '[' || c == '{') ++depth;
        if ((c == ')' || c == ']' || c == '}') && depth > 0) --depth;
        if (c == ',' && depth == 0 && groupsDigits(text, i)) continue;
        room += c == ',' && depth > 0 ? ';' : c;
    }
    return room;
}

}  // namespace

void EntryRecords::addEncoded(std::string_view text, std::vector<std::string>& texts,
                              size_t& count) {
    if (count == texts.size()) texts.emplace_back();
    encoder_.encode(text, texts[count]);
    if (!texts[count].empty()) ++count;
}

const EncodedEntry& EntryRecords::encode(const FreedictEntry& entry) {
    size_t headwords = 0, translations = 0;
    for (const std::string& headword : entry.headwords)
        addEncoded(headword, encoded_.headwords, headwords);
    for (const Translation& translation : entry.translations)
        addEncoded(asRecordItem(translation.text, item_), encoded_.translations, translations);
    encoded_.headwords.resize(headwords);
    encoded_.translations.resize(translations);
    return encoded_;
}

void EntryRecords::addForward(const FreedictEntry& entry, long line, DirectionRecords& forward) {
    encode(entry);
    std::vector<std::string>& translations = encoded_.translations;
    // A word given only in phrases ("accordance": "in accordance with")
    // is translated by them, each after its phrase.
    if (translations.empty()) {
        size_t count = 0;
        for (const Phrase& phrase : entry.phrases)
            for (const Translation& translation : phrase.translations) {
                std::string text = "(" + phrase.text + ") " + translation.text;
                addEncoded(asRecordItem(text, item_), translations, count);
            }
        translations.resize(count);
    }
    if (translations.empty()) return;
    joinInto(translations, ", ", joined_);
    for (const std::string& headword : encoded_.headwords) forward.add(headword, joined_, line);
}

// A phrase of the entry is a headword of its own, translated by its own
// translations.
void EntryRecords::addPhrases(const FreedictEntry& entry, long line, DirectionRecords& forward,
                              DirectionRecords* backward, DerivedEntries* derived) {
    for (const Phrase& phrase : entry.phrases) {
        encoder_.encode(phrase.text, headword_);
        if (headword_.empty()) continue;
        size_t count = 0;
        for (const Translation& translation : phrase.translations)
            addEncoded(asRecordItem(translation.text, item_), encoded_.translations, count);
        encoded_.translations.resize(count);
        joinInto(encoded_.translations, ", ", joined_);
        if (!joined_.empty()) forward.add(headword_, joined_, line);
        if (backward == nullptr || derived == nullptr) continue;
        // In the derived direction the phrase is what its translations translate.
        FreedictEntry asEntry;
        asEntry.headwords = {phrase.text};
        asEntry.translations = phrase.translations;
        addBackward(asEntry, *backward, *derived);
    }
}

void EntryRecords::addBackward(const FreedictEntry& entry, DirectionRecords& backward,
                               DerivedEntries& derived) {
    if (entry.headwords.empty()) return;
    encoder_.encode(asRecordItem(entry.headwords.front(), item_), headword_);
    if (headword_.empty()) return;
    derived.add(entry, [&](uint32_t id, const Translation& translation) {
        encoder_.encode(translation.word, word_);
        if (word_.empty()) return;
        encoder_.encode(asRecordItem(translation.labels, item_), labels_);
        if (!labels_.empty()) {
            labels_ += ' ';
            labels_ += headword_;
        }
        backward.add(word_, labels_.empty() ? headword_ : labels_, id);
    });
}

void importEntries(DictdDatabase& database, TallyingEncoder& encoder, DirectionRecords& forward,
                   EntryCollection& entries, DirectionRecords* backward, DerivedEntries* derived,
                   EntryCounts& counts, ProgressBar& progress) {
    progress.start("Reading " + database.files().name, static_cast<long>(database.entryCount()));
    long done = 0;
    FreedictParser parser;
    EntryRecords records(encoder);
    Entry whole;  // each entry's, its room kept for the next
    database.readEntries([&](std::string_view text, long line, size_t headwords) {
        // The description, at the head of the data, tells the layout.
        if (done == 0) parser = FreedictParser(freedictLayout(database.description()));
        FreedictEntry& entry = parser.parse(text, headwords);
        ++counts.entries;
        for (size_t kind = 0; kind < kDroppedKinds; ++kind)
            counts.dropped[kind] += entry.dropped[kind];
        const bool withoutHeadword = entry.headwords.empty();
        const bool withoutTranslation = entry.translations.empty() && entry.phrases.empty();
        if (withoutHeadword || withoutTranslation) {
            ++(withoutHeadword ? counts.withoutHeadword : counts.withoutTranslation);
            counts.notUnderstood.push_back(
                {database.files().index, line, std::string(text.substr(0, text.find('\n')))});
        }
        records.addForward(entry, line, forward);
        if (backward != nullptr) records.addBackward(entry, *backward, *derived);
        records.addPhrases(entry, line, forward, backward, derived);
        // Last, as the whole entry takes the parsed texts over.
        if (!entry.headwords.empty()) {
            wholeEntry(entry, whole);
            entries.set(line, whole);
        }
        progress.update(++done);
    });
    for (const long line : database.oversizedLines())
        counts.oversized.push_back(database.files().index + ":" + std::to_string(line));
}
