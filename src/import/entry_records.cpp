#include "import/entry_records.h"

EncodedEntry encodeEntry(const FreedictEntry& entry, TallyingEncoder& encoder) {
    EncodedEntry encoded;
    for (const std::string& headword : entry.headwords) {
        std::string word = encoder.encode(headword);
        if (!word.empty()) encoded.headwords.push_back(std::move(word));
    }
    for (const Translation& translation : entry.translations) {
        std::string text = encoder.encode(translation.text);
        if (!text.empty()) encoded.translations.push_back(std::move(text));
    }
    return encoded;
}

void addForwardRecords(const FreedictEntry& entry, long line, TallyingEncoder& encoder,
                       DirectionRecords& forward) {
    const EncodedEntry encoded = encodeEntry(entry, encoder);
    if (encoded.translations.empty()) return;
    std::string translation;
    for (const std::string& text : encoded.translations)
        translation += (translation.empty() ? "" : ", ") + text;
    for (const std::string& headword : encoded.headwords) forward.add(headword, translation, line);
}

void addBackwardRecords(const FreedictEntry& entry, TallyingEncoder& encoder,
                        DirectionRecords& backward, DerivedEntries& derived) {
    if (entry.headwords.empty()) return;
    const std::string headword = encoder.encode(entry.headwords.front());
    if (headword.empty()) return;
    derived.add(entry, [&](uint32_t id, const Translation& translation) {
        const std::string word = encoder.encode(translation.word);
        if (word.empty()) return;
        const std::string labels = encoder.encode(translation.labels);
        backward.add(word, labels.empty() ? headword : labels + " " + headword, id);
    });
}

void importEntries(DictdDatabase& database, TallyingEncoder& encoder, DirectionRecords& forward,
                   EntryCollection& entries, DirectionRecords* backward, DerivedEntries* derived,
                   EntryCounts& counts, ProgressBar& progress) {
    progress.start("Reading " + database.files().name, static_cast<long>(database.entryCount()));
    long done = 0;
    database.readEntries([&](std::string_view text, long line) {
        const FreedictEntry entry = parseFreedictEntry(text);
        ++counts.entries;
        for (size_t kind = 0; kind < kDroppedKinds; ++kind)
            counts.dropped[kind] += entry.dropped[kind];
        if (entry.headwords.empty()) {
            ++counts.withoutHeadword;
        } else if (entry.translations.empty()) {
            ++counts.withoutTranslation;
        }
        addForwardRecords(entry, line, encoder, forward);
        if (!entry.headwords.empty()) entries.set(line, wholeEntry(entry));
        if (backward != nullptr) addBackwardRecords(entry, encoder, *backward, *derived);
        progress.update(++done);
    });
    for (const long line : database.oversizedLines())
        counts.oversized.push_back(database.files().index + ":" + std::to_string(line));
}
