#include "import/entry_records.h"

namespace {

// Encoded text with single blanks and none at its ends.
std::string encodeTidily(std::string_view text, TallyingEncoder& encoder) {
    const std::string bytes = encoder.encode(text);
    std::string tidy;
    tidy.reserve(bytes.size());
    for (const char c : bytes) {
        if (c == ' ' && (tidy.empty() || tidy.back() == ' ')) continue;
        tidy += c;
    }
    if (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
    return tidy;
}

}  // namespace

EncodedEntry encodeEntry(const FreedictEntry& entry, TallyingEncoder& encoder) {
    EncodedEntry encoded;
    for (const std::string& headword : entry.headwords) {
        std::string word = encodeTidily(headword, encoder);
        if (!word.empty()) encoded.headwords.push_back(std::move(word));
    }
    for (const Translation& translation : entry.translations) {
        std::string text = encodeTidily(translation.text, encoder);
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

void addBackwardRecords(const FreedictEntry& entry, long line, TallyingEncoder& encoder,
                        DirectionRecords& backward) {
    if (entry.headwords.empty()) return;
    const std::string& headword = entry.headwords.front();
    for (const Translation& translation : entry.translations) {
        if (translation.word.empty()) continue;
        const std::string word = encodeTidily(translation.word, encoder);
        if (word.empty()) continue;
        backward.add(word,
                     encodeTidily(translation.labels.empty() ? headword
                                                             : translation.labels + " " + headword,
                                  encoder),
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
