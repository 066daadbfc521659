#include "import/entry_records.h"

namespace {

// A record's translation is shown split at every comma: a comma inside
// brackets, braces or parentheses is written as a semicolon, so that
// "assign (rights, claims) to sb." stays one translation, and a comma between
// thousands is left out ("$ 20,000" is "$ 20000").
std::string asRecordItem(std::string text) {
    // Most items hold no comma at all.
    if (text.find(',') == std::string::npos) return text;
    int depth = 0;
    size_t kept = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '(' || c == '[' || c == '{') ++depth;
        if ((c == ')' || c == ']' || c == '}') && depth > 0) --depth;
        if (c == ',' && depth == 0 && groupsDigits(text, i)) continue;
        text[kept++] = c == ',' && depth > 0 ? ';' : c;
    }
    text.resize(kept);
    return text;
}

}  // namespace

EncodedEntry encodeEntry(const FreedictEntry& entry, TallyingEncoder& encoder) {
    EncodedEntry encoded;
    for (const std::string& headword : entry.headwords) {
        std::string word = encoder.encode(headword);
        if (!word.empty()) encoded.headwords.push_back(std::move(word));
    }
    for (const Translation& translation : entry.translations) {
        std::string text = encoder.encode(asRecordItem(translation.text));
        if (!text.empty()) encoded.translations.push_back(std::move(text));
    }
    return encoded;
}

void addForwardRecords(const FreedictEntry& entry, long line, TallyingEncoder& encoder,
                       DirectionRecords& forward) {
    EncodedEntry encoded = encodeEntry(entry, encoder);
    // A word given only in phrases ("accordance": "in accordance with")
    // is translated by them, each after its phrase.
    if (encoded.translations.empty()) {
        for (const Phrase& phrase : entry.phrases)
            for (const Translation& translation : phrase.translations) {
                std::string text = encoder.encode(
                    asRecordItem("(" + phrase.text + ") " + translation.text));
                if (!text.empty()) encoded.translations.push_back(std::move(text));
            }
    }
    if (encoded.translations.empty()) return;
    std::string translation;
    for (const std::string& text : encoded.translations)
        translation += (translation.empty() ? "" : ", ") + text;
    for (const std::string& headword : encoded.headwords) forward.add(headword, translation, line);
}

// A phrase of the entry is a headword of its own, translated by its own
// translations.
void addPhraseRecords(const FreedictEntry& entry, long line, TallyingEncoder& encoder,
                      DirectionRecords& forward, DirectionRecords* backward,
                      DerivedEntries* derived) {
    for (const Phrase& phrase : entry.phrases) {
        const std::string headword = encoder.encode(phrase.text);
        if (headword.empty()) continue;
        std::string joined;
        for (const Translation& translation : phrase.translations) {
            const std::string text = encoder.encode(asRecordItem(translation.text));
            if (!text.empty()) joined += (joined.empty() ? "" : ", ") + text;
        }
        if (!joined.empty()) forward.add(headword, joined, line);
        if (backward == nullptr || derived == nullptr) continue;
        // In the derived direction the phrase is what its translations translate.
        FreedictEntry asEntry;
        asEntry.headwords = {phrase.text};
        asEntry.translations = phrase.translations;
        addBackwardRecords(asEntry, encoder, *backward, *derived);
    }
}

void addBackwardRecords(const FreedictEntry& entry, TallyingEncoder& encoder,
                        DirectionRecords& backward, DerivedEntries& derived) {
    if (entry.headwords.empty()) return;
    const std::string headword = encoder.encode(asRecordItem(entry.headwords.front()));
    if (headword.empty()) return;
    derived.add(entry, [&](uint32_t id, const Translation& translation) {
        const std::string word = encoder.encode(translation.word);
        if (word.empty()) return;
        const std::string labels = encoder.encode(asRecordItem(translation.labels));
        backward.add(word, labels.empty() ? headword : labels + " " + headword, id);
    });
}

void importEntries(DictdDatabase& database, TallyingEncoder& encoder, DirectionRecords& forward,
                   EntryCollection& entries, DirectionRecords* backward, DerivedEntries* derived,
                   EntryCounts& counts, ProgressBar& progress) {
    progress.start("Reading " + database.files().name, static_cast<long>(database.entryCount()));
    long done = 0;
    FreedictParser parser;
    database.readEntries([&](std::string_view text, long line, size_t headwords) {
        // The description, at the head of the data, tells the layout.
        if (done == 0) parser = FreedictParser(freedictLayout(database.description()));
        FreedictEntry entry = parser.parse(text, headwords);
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
        addForwardRecords(entry, line, encoder, forward);
        if (backward != nullptr) addBackwardRecords(entry, encoder, *backward, *derived);
        addPhraseRecords(entry, line, encoder, forward, backward, derived);
        // Last, as the whole entry takes the parsed texts over.
        if (!entry.headwords.empty()) entries.set(line, wholeEntry(std::move(entry)));
        progress.update(++done);
    });
    for (const long line : database.oversizedLines())
        counts.oversized.push_back(database.files().index + ":" + std::to_string(line));
}
