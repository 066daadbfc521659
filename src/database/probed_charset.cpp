#include "database/probed_charset.h"

#include <string_view>

#include "database/letters.h"

namespace {

constexpr char kSkipKey = '?';
// Ranked below every letter when absent from "input", so never a key of
// another group.
constexpr std::string_view kSeparators = ", '-";

unsigned char byteOf(char c) { return static_cast<unsigned char>(c); }

// The byte naming a group in "sort": a member, so that no other group can
// claim it; a byte outside the charset only for a group of "?" alone, since
// "?" as a key means skipping.
char keyOf(const std::string& group, const std::string& input) {
    for (const char c : group) {
        if (letters::family(byteOf(c)) == byteOf(c)) return c;
    }
    for (const char c : group) {
        if (c != kSkipKey) return c;
    }
    for (int b = '!'; b < 256; ++b) {
        const char c = static_cast<char>(b);
        if (input.find(c) == std::string::npos && kSeparators.find(c) == std::string_view::npos &&
            c != kSkipKey && b != 127) {
            return c;
        }
    }
    return kSkipKey;  // unreachable: at most 253 bytes can be in a charset
}

}  // namespace

CharsetStrings probedCharset(const Collation& collation, const std::array<unsigned char, 256>& display) {
    CharsetStrings charset;
    charset.input = collation.skipped;
    charset.sort.assign(collation.skipped.size(), kSkipKey);
    for (const std::string& group : collation.groups) charset.input += group;
    for (const std::string& group : collation.groups) charset.sort.append(group.size(), keyOf(group, charset.input));
    for (const char c : charset.input) charset.output += static_cast<char>(display[byteOf(c)]);
    return charset;
}

std::string sectionBody(const CharsetStrings& charset) {
    return "input=" + charset.input + "\noutput=" + charset.output + "\nsort=" + charset.sort + "\n";
}
