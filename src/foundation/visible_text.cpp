#include "foundation/visible_text.h"

#include <cstdio>

namespace {

void appendEscaped(std::string& out, unsigned char byte) {
    char escaped[5];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    out += escaped;
}

}  // namespace

std::string visibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Bytes kept as they are go in runs, as almost every byte is.
    size_t kept = 0;  // where the run not yet appended starts
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const bool c1 = byte == 0xC2 && i + 1 < text.size() &&
                        static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        if (!c1 && byte >= 0x20 && byte != 0x7F) continue;
        out.append(text, kept, i - kept);
        appendEscaped(out, byte);
        if (c1) appendEscaped(out, static_cast<unsigned char>(text[++i]));
        kept = i + 1;
    }
    return out.append(text, kept);
}
