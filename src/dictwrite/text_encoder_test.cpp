#include "dictwrite/text_encoder.h"

#include <gtest/gtest.h>

// Shows a substitution in failure messages.
void PrintTo(const Substitution& s, std::ostream* os) {
    *os << "U+" << std::hex << static_cast<long>(s.character) << " as \"" << s.spelling << "\""
        << (s.transliterated ? "" : " (no spelling)");
}

namespace {

struct Case {
    const char* text;
    std::string bytes;
    std::vector<Substitution> substitutions;
};

void expectEncoded(const TextEncoder& encoder, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const EncodedText encoded = encoder.encode(c.text);
        EXPECT_EQ(encoded.bytes, c.bytes) << c.text;
        EXPECT_EQ(encoded.substitutions, c.substitutions) << c.text;
        EXPECT_TRUE(encoded.validUtf8) << c.text;
    }
}

TEST(TextEncoder, SpellsWhatTheWesternCharsetLacks) {
    const TextEncoder encoder(PairCharsets::choose("fra", "eng"));
    expectEncoded(encoder, {
        {"Schlüssel «été»", "Schl\xfcssel \xab\xe9t\xe9\xbb", {}},
        // An accent typed apart from its letter.
        {"e\u0301te\u0301", "\xe9t\xe9", {}},
        {"cœur", "coeur", {{U'œ', "oe", true}}},
        {"„Zitat“ ‚so‘", "\"Zitat\" 'so'",
         {{U'„', "\"", true}, {U'“', "\"", true}, {U'‚', "'", true}, {U'‘', "'", true}}},
        {"a–b—c", "a-b-c", {{U'–', "-", true}, {U'—', "-", true}}},
        // Byte 255 is white space to the record reader.
        {"L'Haÿ", "L'Hay", {{U'ÿ', "y", true}}},
        {"a\u00a0b\tc", "a b c", {{U'\u00a0', " ", true}, {U'\t', " ", true}}},
        {"\ufeffsoft\u00adware", "software", {{U'\ufeff', "", true}, {U'\u00ad', "", true}}},
        // No spelling: a letter of another script, a comma that is not one.
        {"дом", "???", {{U'д', "?", false}, {U'о', "?", false}, {U'м', "?", false}}},
        {"a，b", "a?b", {{U'，', "?", false}}},
    });
    const EncodedText broken = encoder.encode("caf\xe9!");
    EXPECT_EQ(broken.bytes, "caf?!");
    EXPECT_FALSE(broken.validUtf8);
}

TEST(TextEncoder, SpellsWhatCyrillicAndGreekCharsetsLack) {
    expectEncoded(TextEncoder(PairCharsets::choose("rus", "eng", "KOI8-R")), {
        {"ёж", "\xa3\xd6", {}},
        // KOI8-R has the capital hard sign at byte 255 only.
        {"ЪЕ", "\xdf\xe5", {{U'Ъ', "ъ", true}}},
        {"œil", "oeil", {{U'œ', "oe", true}}},
    });
    expectEncoded(TextEncoder(PairCharsets::choose("rus", "eng")), {
        {"дом", "\xd4\xde\xdc", {}},
        // In ISO-8859-5, but code page 866 cannot show it.
        {"Ђ", "?", {{U'Ђ', "?", false}}},
    });
    expectEncoded(TextEncoder(PairCharsets::choose("ell", "eng")), {
        {"σοφός", "\xf3\xef\xf6\xfc\xf2", {}},
        {"ß", "ss", {{U'ß', "ss", true}}},
        // In ISO-8859-7, but code page 737 cannot show it: spelt as where it is missing.
        {"l’eau", "l'eau", {{U'’', "'", true}}},
    });
    // ISO-8859-13 has it at byte 255, which records do not hold.
    expectEncoded(TextEncoder(PairCharsets::choose("eng", "fin")), {
        {"don’t", "don't", {{U'’', "'", true}}},
    });
}

// A configured section: its bytes stand for what the display shows for them.
TEST(TextEncoder, WritesInAConfiguredSectionOrLeavesOutWhatItCannot) {
    const CodePage cp850 = *CodePage::Open("CP850");
    const FileCharacters characters =
        sectionCharacters({"ABab\xe9\xff", "ABab\x82\x98", "aabbe?"}, cp850);
    EXPECT_EQ(characters.byteOf(U'é'), 0xE9);
    EXPECT_EQ(characters.byteOf(U'ÿ'), 0);  // byte 255 is never written
    EXPECT_EQ(characters.byteOf(U'-'), '-');  // the separators are always there
    expectEncoded(TextEncoder(characters, cp850), {
        {"Abé, a-b", "Ab\xe9, a-b", {}},
        {"Éa", "\xe9" "a", {{U'É', "é", true}}},
        // Neither the letter nor "?" is in the section.
        {"aca", "aa", {{U'c', "", false}}},
    });
}

}  // namespace
