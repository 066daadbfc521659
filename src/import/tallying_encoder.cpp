#include "import/tallying_encoder.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr uint64_t kEveryByte = 0x0101010101010101;

// Whether each of the eight bytes is printable ASCII, from the blank to the
// tilde: none has its high bit, none is below the blank, none is DEL.
bool printableAscii(uint64_t eight) {
    const auto anyBelow = [](uint64_t bytes, uint64_t limit) {
        return ((bytes - kEveryByte * limit) & ~bytes & kEveryByte * 0x80) != 0;
    };
    return (eight & kEveryByte * 0x80) == 0 && !anyBelow(eight, 0x20) &&
           !anyBelow(eight ^ kEveryByte * 0x7F, 1);
}

}  // namespace

TallyingEncoder::TallyingEncoder(const PairCharsets& charsets) : encoder_(charsets) {
    for (char32_t c = 1; c < kDirectLimit; ++c) {
        const auto character = static_cast<UChar32>(c);
        if (u_getCombiningClass(character) == 0 &&
            u_getIntPropertyValue(character, UCHAR_NFC_QUICK_CHECK) == UNORM_YES)
            direct_[c] = charsets.byteOf(c);
    }
    printableAsIs_ = true;
    for (char32_t c = ' '; c <= '~'; ++c) printableAsIs_ = printableAsIs_ && direct_[c] == c;
}

bool TallyingEncoder::encodeDirectly(std::string_view utf8, std::string& bytes) const {
    // Never longer than the UTF-8: written in place, then cut to its length.
    bytes.resize(utf8.size());
    char* out = bytes.data();
    const auto* text = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto length = static_cast<int32_t>(utf8.size());
    for (int32_t i = 0; i < length;) {
        // Runs of printable ASCII, most of the text, go eight bytes at a time.
        if (printableAsIs_ && i + 8 <= length) {
            uint64_t eight;
            std::memcpy(&eight, text + i, sizeof eight);
            if (printableAscii(eight)) {
                std::memcpy(out, &eight, sizeof eight);
                out += sizeof eight;
                i += 8;
                continue;
            }
        }
        // Otherwise the eight bytes go character by character: text with many
        // letters beyond ASCII is not looked at again for every one of them.
        for (const int32_t end = std::min(i + 8, length); i < end;) {
            UChar32 c = text[i];
            if (c < 0x80) {
                ++i;
            } else {
                U8_NEXT(text, i, length, c);
            }
            if (c <= 0 || c >= static_cast<UChar32>(kDirectLimit) || direct_[c] == 0)
                return false;
            *out++ = static_cast<char>(direct_[c]);
        }
    }
    bytes.resize(static_cast<size_t>(out - bytes.data()));
    return true;
}

std::string TallyingEncoder::encode(std::string_view utf8) {
    std::string bytes;
    encode(utf8, bytes);
    return bytes;
}

void TallyingEncoder::encode(std::string_view utf8, std::string& bytes) {
    if (encodeDirectly(utf8, bytes)) return;
    const EncodedText encoded = encoder_.encode(utf8);
    for (const Substitution& substitution : encoded.substitutions) {
        Tally& tally = tally_[substitution.character];
        tally.spelling = substitution.spelling;
        tally.transliterated = substitution.transliterated;
        ++tally.count;
    }
    bytes.clear();
    for (const char c : encoded.bytes) {
        if (c == ' ' && (bytes.empty() || bytes.back() == ' ')) continue;
        bytes += c;
    }
    if (!bytes.empty() && bytes.back() == ' ') bytes.pop_back();
}
