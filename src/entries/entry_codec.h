// An entry's bytes in an entry file: a run of fields, each a tag byte, the
// length of its text as a variable-length number and the text. Fields a
// sense holds follow the sense's own tag; absent fields take no bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "entries/entry.h"

// The tags; a sense's fields belong to the last kSense before them, which
// alone has no length and text.
enum EntryTag : char {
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

// Appends a variable-length number: seven bits a byte, low bits first, the
// high bit set on every byte but the last.
void appendVarint(std::string& out, size_t value);
// The bytes appendVarint writes for value.
constexpr size_t varintSize(size_t value) {
    size_t size = 1;
    for (; value >= 0x80; value >>= 7) ++size;
    return size;
}
// Takes one from the front of bytes; nothing when they end inside it.
inline std::optional<size_t> takeVarint(std::string_view& bytes) {
    size_t value = 0;
    for (unsigned shift = 0; !bytes.empty() && shift < 64; shift += 7) {
        const auto byte = static_cast<unsigned char>(bytes.front());
        bytes.remove_prefix(1);
        value |= static_cast<size_t>(byte & 0x7f) << shift;
        if ((byte & 0x80) == 0) return value;
    }
    return std::nullopt;
}

std::string encodeEntry(const Entry& entry);
// The same appended to out, for a writer that packs many entries in one buffer.
void encodeEntry(const Entry& entry, std::string& out);

// Takes the first field from the front of fields, which are not empty: its
// tag and text (empty for kSense). False when the bytes end inside it.
// Inline, as reading an entry in place is little else.
inline bool takeField(std::string_view& fields, char& tag, std::string_view& text) {
    tag = fields.front();
    fields.remove_prefix(1);
    text = {};
    if (tag == kSense) return true;
    const std::optional<size_t> size = takeVarint(fields);
    if (!size || *size > fields.size()) return false;
    text = fields.substr(0, *size);
    fields.remove_prefix(*size);
    return true;
}
