/*
 * Writes UTF-8 text as a JSON string literal. It walks the text one UTF-8 sequence at a time,
 * copying or escaping each valid sequence and writing each invalid byte as the escape for U+FFFD,
 * so the result is always valid JSON. appendJsonArray builds string arrays with the same routine.
 */
#include "lookup/json.h"

#include <cstdio>

namespace {

// The length of the valid UTF-8 sequence at the start of text, or 0.
size_t utf8Sequence(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t size;
    // low and high narrow the second byte's range for the lead bytes where overlong forms,
    // surrogates or code points past U+10FFFF are possible; for example, E0 80 80 fails because E0
    // needs a second byte from A0 on.
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    // Called only with text that is not empty, so byte(0) always exists.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) size = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text is invalid; this is checked before any byte
    // after the first is read.
    if (text.size() < size || byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < size; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return size;
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    while (!text.empty()) {
        const auto c = static_cast<unsigned char>(text.front());
        const size_t size = utf8Sequence(text);
        // Only the bad byte is skipped, so the byte after it gets its own chance to start a valid
        // sequence.
        if (size == 0) {
            out += "\\ufffd";
            text.remove_prefix(1);
            continue;
        }
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                // Printable ASCII and whole multi-byte sequences are copied unchanged.
                out.append(text.substr(0, size));
            }
        }
        text.remove_prefix(size);
    }
    out += '"';
}

void appendJsonArray(std::string& out, const std::vector<std::string>& texts) {
    out += '[';
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) out += ',';
        appendJsonString(out, texts[i]);
    }
    out += ']';
}
