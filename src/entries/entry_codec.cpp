#include "entries/entry_codec.h"

namespace {

// The tags; a sense's fields belong to the last kSense before them.
enum Tag : char {
    kHeadword = 'h',
    kForm = 'f',
    kPronunciation = 'p',
    kGrammar = 'g',
    kSynonym = 'y',
    kNote = 'o',
    kSee = 's',
    kSense = 'S',
    kGroup = 'G',
    kSenseGrammar = 'R',
    kNumber = 'N',
    kLabel = 'L',
    kTranslation = 'T',
    kDefinition = 'D',
    kExample = 'E',
    kFrom = 'F',
};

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
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7f) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

std::optional<size_t> takeVarint(std::string_view& bytes) {
    size_t value = 0;
    for (unsigned shift = 0; !bytes.empty() && shift < 64; shift += 7) {
        const auto byte = static_cast<unsigned char>(bytes.front());
        bytes.remove_prefix(1);
        value |= static_cast<size_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) return value;
    }
    return std::nullopt;
}

std::string encodeEntry(const Entry& entry) {
    std::string out;
    field(out, kHeadword, entry.headword);
    fields(out, kForm, entry.forms);
    optionalField(out, kPronunciation, entry.pronunciation);
    optionalField(out, kGrammar, entry.grammar);
    for (const EntrySense& sense : entry.senses) {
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
    return out;
}

std::optional<Entry> decodeEntry(std::string_view bytes) {
    Entry entry;
    EntrySense* sense = nullptr;
    while (!bytes.empty()) {
        const char tag = bytes.front();
        bytes.remove_prefix(1);
        if (tag == kSense) {
            sense = &entry.senses.emplace_back();
            continue;
        }
        const std::optional<size_t> size = takeVarint(bytes);
        if (!size || *size > bytes.size()) return std::nullopt;
        std::string text(bytes.substr(0, *size));
        bytes.remove_prefix(*size);
        switch (tag) {
        case kHeadword: entry.headword = std::move(text); continue;
        case kForm: entry.forms.push_back(std::move(text)); continue;
        case kPronunciation: entry.pronunciation = std::move(text); continue;
        case kGrammar: entry.grammar = std::move(text); continue;
        case kSynonym: entry.synonyms.push_back(std::move(text)); continue;
        case kNote: entry.notes.push_back(std::move(text)); continue;
        case kSee: entry.see.push_back(std::move(text)); continue;
        default: break;
        }
        if (sense == nullptr) return std::nullopt;
        switch (tag) {
        case kGroup: sense->group = std::move(text); break;
        case kSenseGrammar: sense->grammar = std::move(text); break;
        case kNumber: sense->number = std::move(text); break;
        case kLabel: sense->labels.push_back(std::move(text)); break;
        case kTranslation: sense->translations.push_back(std::move(text)); break;
        case kDefinition: sense->definition = std::move(text); break;
        case kExample: sense->examples.push_back(std::move(text)); break;
        case kFrom: sense->from = std::move(text); break;
        default: return std::nullopt;
        }
    }
    return entry;
}
