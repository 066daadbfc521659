/*
 * Turns an Entry into the tag, length and text layout that readEntry reads in place. Each field is
 * its tag byte, a varint length and the text. A sense opens with a bare kSense tag, and its fields
 * follow it. Empty optional strings and empty lists write no bytes.
 */
#include "entries/entry_codec.h"

namespace {

void field(std::string& out, char tag, const std::string& text) {
    out += tag;
    appendVarint(out, text.size());
    out += text;
}

void optionalField(std::string& out, char tag, const std::string& text) {
    if (!text.empty()) field(out, tag, text);
}

void fields(std::string& out, char tag, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) field(out, tag, text);
}

}  // namespace

void appendVarint(std::string& out, size_t value) {
    // For 300, the low seven bits give 0x2C, which is written as 0xAC with the high bit set. Then
    // 300 >> 7 = 2 is written as 0x02, so two bytes in all, as varintSize(300) gives.
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7f) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

std::string encodeEntry(const Entry& entry) {
    std::string out;
    encodeEntry(entry, out);
    return out;
}

void encodeEntry(const Entry& entry, std::string& out) {
    // The headword is written even when empty, so every encoding starts with a kHeadword field and
    // is never empty. takeField needs non-empty input.
    field(out, kHeadword, entry.headword);
    fields(out, kForm, entry.forms);
    optionalField(out, kPronunciation, entry.pronunciation);
    optionalField(out, kGrammar, entry.grammar);
    for (const EntrySense& sense : entry.senses) {
        // A bare tag with no length: every sense field after it, up to the next kSense, belongs to
        // this sense.
        out += kSense;
        optionalField(out, kGroup, sense.group);
        optionalField(out, kSenseGrammar, sense.grammar);
        optionalField(out, kNumber, sense.number);
        fields(out, kLabel, sense.labels);
        fields(out, kTranslation, sense.translations);
        optionalField(out, kDefinition, sense.definition);
        fields(out, kExample, sense.examples);
        optionalField(out, kFrom, sense.from);
    }
    fields(out, kSynonym, entry.synonyms);
    fields(out, kNote, entry.notes);
    fields(out, kSee, entry.see);
}
