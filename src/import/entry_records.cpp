#include "import/entry_records.h"

namespace {

std::string joinedTranslations(const FreedictEntry& entry) {
    std::string joined;
    for (const Translation& translation : entry.translations) {
        if (!joined.empty()) joined += ", ";
        joined += translation.text;
    }
    return joined;
}

}  // namespace

void addForwardRecords(const FreedictEntry& entry, long line, TallyingEncoder& encoder,
                       DirectionRecords& forward) {
    if (entry.translations.empty()) return;
    const std::string translation = encoder.encode(joinedTranslations(entry));
    for (const std::string& headword : entry.headwords) {
        const std::string word = encoder.encode(headword);
        if (!word.empty()) forward.add(word, translation, line);
    }
}

void addBackwardRecords(const FreedictEntry& entry, long line, TallyingEncoder& encoder,
                        DirectionRecords& backward) {
    if (entry.headwords.empty()) return;
    const std::string& headword = entry.headwords.front();
    for (const Translation& translation : entry.translations) {
        if (translation.word.empty()) continue;
        const std::string word = encoder.encode(translation.word);
        if (word.empty()) continue;
        backward.add(word,
                     encoder.encode(translation.labels.empty() ? headword
                                                               : translation.labels + " " + headword),
                     line);
    }
}

void importEntries(DictdDatabase& database, TallyingEncoder& encoder, DirectionRecords& forward,
                   DirectionRecords* backward, EntryCounts& counts, ProgressBar& progress) {
    progress.start("Reading " + database.files().name, static_cast<long>(database.entryCount()));
    long done = 0;
    database.readEntries([&](std::string_view text, long line) {
        const FreedictEntry entry = parseFreedictEntry(text);
        ++counts.entries;
        for (size_t kind = 0; kind < kDroppedKinds; ++kind) counts.dropped[kind] += entry.dropped[kind];
        if (entry.headwords.empty()) {
            ++counts.withoutHeadword;
        } else if (entry.translations.empty()) {
            ++counts.withoutTranslation;
        }
        addForwardRecords(entry, line, encoder, forward);
        if (backward != nullptr) addBackwardRecords(entry, line, encoder, *backward);
        progress.update(++done);
    });
}
