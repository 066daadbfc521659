#include "database/letters.h"

#include <string_view>

#include "foundation/codepage.h"

namespace letters {
namespace {

// The ASCII letter each Latin-1 byte from 192 to 255 is placed beside: its
// base letter for the accented ones, the nearest letter for Æ, Ð, Þ and ß;
// "-" for the multiplication and division signs.
constexpr std::string_view kLatin1Letters =
    "aaaaaaaceeeeiiiidnooooo-ouuuuyts"
    "aaaaaaaceeeeiiiidnooooo-ouuuuyty";

// Letters without an ASCII base: each forms a family with its case variant.
bool ownFamily(unsigned char byte) {
    switch (byte) {
        case 198: case 230:  // Æ æ
        case 208: case 240:  // Ð ð
        case 222: case 254:  // Þ þ
        case 223:            // ß
            return true;
        default:
            return false;
    }
}

// The ASCII letter a byte sorts beside, or 0.
unsigned char placementLetter(unsigned char byte) {
    if (byte >= 'A' && byte <= 'Z') return byte - 'A' + 'a';
    if (byte >= 'a' && byte <= 'z') return byte;
    if (byte >= 192) {
        const char letter = kLatin1Letters[byte - 192];
        return letter == '-' ? 0 : static_cast<unsigned char>(letter);
    }
    return 0;
}

}  // namespace

unsigned char family(unsigned char byte) {
    if (ownFamily(byte)) return byte == 198 || byte == 208 || byte == 222 ? byte + 32 : byte;
    return placementLetter(byte);
}

Kind kind(unsigned char byte) {
    if (placementLetter(byte) != 0) return Kind::kLetter;
    if (byte >= '0' && byte <= '9') return Kind::kDigit;
    return byte < 128 ? Kind::kSymbol : Kind::kOther;
}

uint32_t naturalRank(unsigned char byte) {
    const uint32_t k = static_cast<uint32_t>(kind(byte));
    if (const unsigned char letter = placementLetter(byte)) {
        // Capital, small, then the accented forms in code order.
        const uint32_t variant = byte < 'a' ? 0 : byte <= 'z' ? 1 : 2 + (byte - 192);
        return k << 16 | static_cast<uint32_t>(letter) << 8 | variant;
    }
    return k << 16 | byte;
}

std::array<unsigned char, 256> displayForms(bool codePage850) {
    std::array<unsigned char, 256> forms{};
    for (int byte = 0; byte < 256; ++byte) forms[byte] = static_cast<unsigned char>(byte);
    if (!codePage850) return forms;

    // Code page 850 is built in, so this never fails where the C library has no such page.
    const std::optional<CodePage> page850 = CodePage::Open("CP850");
    std::array<bool, 256> taken{};
    for (int byte = 0; byte < 128; ++byte) taken[byte] = true;
    std::array<bool, 256> unmapped{};
    for (int byte = 128; byte < 256; ++byte) {
        // An ISO-8859-1 byte is the code point of its character.
        const unsigned char form = page850->fromUnicode(static_cast<char32_t>(byte)).value_or(0);
        if (form >= 128 && !taken[form]) {
            forms[byte] = form;
            taken[form] = true;
        } else {
            unmapped[byte] = true;
        }
    }
    int spare = 128;
    for (int byte = 128; byte < 256; ++byte) {
        if (!unmapped[byte]) continue;
        while (taken[spare]) ++spare;
        forms[byte] = static_cast<unsigned char>(spare);
        taken[spare] = true;
    }
    return forms;
}

}  // namespace letters
