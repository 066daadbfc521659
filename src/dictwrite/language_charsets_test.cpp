/*
 * Checks PairCharsets end to end: which file charset and display code page a language pair gets,
 * which characters records refuse, and whether the configuration sections it writes compare words
 * in each language's order once loaded back. fileBytes turns UTF-8 words into file bytes through
 * byteOf, and decode reads code page bytes back through iconv. LoadedCharset writes the sections
 * to a temporary dict.ini beside an empty dict.wb and opens the database on one section, so
 * comparisons run through the configuration reader and the database's own compare. The kAlphabets
 * tables list words in order with equal words grouped, and two tests hold the loaded keys to that
 * order and to ICU's collator.
 */
#include "dictwrite/language_charsets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iconv.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <fstream>
#include <memory>

#include "config/config.h"
#include "database/file.h"
#include "database/testing/record_file.h"

namespace {

// The file bytes of a UTF-8 word; every character must have one.
std::string fileBytes(const PairCharsets& charsets, const std::string& utf8) {
    std::string bytes;
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(utf8);
    // Steps by code point rather than by UTF-16 unit, so a character outside the BMP is looked up
    // whole; a missing byte still appends 0, so the word keeps its length and the failure names
    // it.
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const unsigned char byte = charsets.byteOf(static_cast<char32_t>(text.char32At(i)));
        EXPECT_NE(byte, 0) << "no byte for a character of " << utf8;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

// Bytes of an 8-bit code page as UTF-8, through iconv.
std::string decode(const std::string& codePage, const std::string& bytes) {
    iconv_t cd = iconv_open("UTF-8", codePage.c_str());
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << codePage;
    // Each byte of an 8-bit code page decodes to one character, and UTF-8 needs at most four bytes
    // for one, so this buffer is always large enough.
    std::string in = bytes, out(bytes.size() * 4, '\0');
    char* inPtr = in.data();
    char* outPtr = out.data();
    size_t inLeft = in.size(), outLeft = out.size();
    EXPECT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<size_t>(-1));
    iconv_close(cd);
    // outLeft is the part of the buffer iconv did not fill, so this keeps only the converted text.
    out.resize(out.size() - outLeft);
    return out;
}

// Reduces a comparison to -1, 0 or 1 so results of any size can be matched against a group
// distance; sign(-7) is -1.
int sign(long value) { return (value > 0) - (value < 0); }

TEST(PairCharsets, ChoosesTheCharsetThatWritesBothLanguages) {
    struct Case {
        const char *from, *to, *forced, *fileCharset, *displayCodePage;
    };
    // Two-letter codes must give the same choice as three-letter ones; a forced charset comes back
    // under its upper-case name, and one outside the listed eight (ISO-8859-15) is shown on screen
    // in itself.
    const Case cases[] = {
        {"eng", "fra", "", "ISO-8859-1", "CP850"},
        {"deu", "eng", "", "ISO-8859-1", "CP850"},
        {"spa", "swe", "", "ISO-8859-1", "CP850"},
        {"pol", "eng", "", "ISO-8859-2", "CP852"},
        {"ces", "deu", "", "ISO-8859-2", "CP852"},
        {"hun", "eng", "", "ISO-8859-2", "CP852"},
        {"eng", "rus", "", "ISO-8859-5", "CP866"},
        {"bul", "deu", "", "ISO-8859-5", "CP866"},
        {"en", "ru", "", "ISO-8859-5", "CP866"},
        // Ј, Љ, Њ, Ћ, Џ, Ѓ, Ќ, Ѕ are not in code page 866.
        {"srp", "eng", "", "ISO-8859-5", "CP855"},
        {"mkd", "bul", "", "ISO-8859-5", "CP855"},
        {"ukr", "eng", "", "KOI8-U", "CP1125"},
        {"ell", "eng", "", "ISO-8859-7", "CP737"},
        {"tur", "eng", "", "ISO-8859-9", "CP857"},
        {"eng", "rus", "koi8-r", "KOI8-R", "CP866"},
        {"eng", "fra", "ISO-8859-15", "ISO-8859-15", "ISO-8859-15"},
    };
    for (const Case& c : cases) {
        const PairCharsets charsets = PairCharsets::choose(c.from, c.to, c.forced);
        EXPECT_EQ(charsets.fileCharset(), c.fileCharset) << c.from << "-" << c.to;
        EXPECT_EQ(charsets.displayCodePage(), c.displayCodePage) << c.from << "-" << c.to;
    }
}

TEST(PairCharsets, RefusesWhatIsNotALanguageCodeOrAKnownCharset) {
    // Too long, too short, a digit and empty: none is a two- or three-letter code.
    for (const char* code : {"english", "e", "d1", ""})
        EXPECT_THROW(PairCharsets::choose(code, "fra"), CharsetError) << code;
    EXPECT_THROW(PairCharsets::choose("eng", "fra", "NO-SUCH-CHARSET"), CharsetError);
}

// No 8-bit charset writes Greek and Cyrillic letters both; a forced one is
// taken all the same.
TEST(PairCharsets, RefusesAPairNoCharsetWrites) {
    // Greek is refused whether it comes first or second in the pair.
    for (const auto& [from, to] : {std::pair{"ell", "rus"}, {"ell", "bul"}, {"rus", "ell"}}) {
        try {
            PairCharsets::choose(from, to);
            ADD_FAILURE() << from << "-" << to << " was not refused";
        } catch (const CharsetError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr("no 8-bit charset writes the letters of both"));
        }
    }
    // A forced charset skips the coverage check even for a pair that would otherwise be refused.
    EXPECT_EQ(PairCharsets::choose("ell", "rus", "ISO-8859-7").fileCharset(), "ISO-8859-7");
}

// Records never hold byte 255 (white space to the record reader), controls,
// the no-break space or the soft hyphen, nor what the display cannot show.
TEST(PairCharsets, RecordsHoldOnlyTextTheReaderKeepsAndTheScreenShows) {
    const PairCharsets western = PairCharsets::choose("fra", "eng");
    EXPECT_EQ(western.byteOf(U'é'), 0xE9);
    EXPECT_EQ(western.byteOf(U' '), ' ');
    EXPECT_EQ(western.character(0xE9), U'é');
    // ÿ is byte 255 in ISO-8859-1, œ and ж are not in it at all, and character 0 cannot be asked
    // for because 0 is the answer meaning no byte.
    for (const char32_t refused : {U'ÿ', U'\u00A0', U'\u00AD', U'\t', U'œ', U'ж', char32_t{0}})
        EXPECT_EQ(western.byteOf(refused), 0) << static_cast<long>(refused);
    // 0x85 is a C1 control and 0xFF is ÿ, which the record reader takes as white space.
    for (const int byte : {0x00, 0x0A, 0x7F, 0x85, 0xFF}) EXPECT_EQ(western.character(byte), 0);

    const PairCharsets koi8 = PairCharsets::choose("rus", "eng", "KOI8-R");
    EXPECT_EQ(koi8.byteOf(U'ъ'), 0xDF);
    EXPECT_EQ(koi8.byteOf(U'Ъ'), 0);  // KOI8-R puts it at 255
    // ISO-8859-5 has Ђ, code page 866 cannot show it.
    EXPECT_EQ(PairCharsets::choose("rus", "eng").byteOf(U'Ђ'), 0);
}

// A language's words, in its alphabetical order; words in one group are
// equal under its collation.
struct Alphabet {
    const char* language;
    const char* other;
    std::vector<std::vector<const char*>> groups;
};

// The groups hold what the collator must fold: case, German umlauts and Russian ё against their
// base letters, hyphen and apostrophe (E-Mail, aujourd'hui), Greek accents and final sigma.
// Spanish ñ, Swedish å ä ö and the Polish letters with marks stay letters of their own after their
// base letters, and "ice cream" between "ice" and "icebox" shows the blank ranking before every
// letter.
const Alphabet kAlphabets[] = {
    {"deu", "eng",
     {{"Abend"}, {"Affe"}, {"ähnlich"}, {"Apfel", "Äpfel", "apfel"}, {"email", "E-Mail"},
      {"Mull"}, {"Müller", "muller"}, {"oben"}, {"Öl", "ol"}, {"über", "Uber"}, {"Ufer"},
      {"Zug"}}},
    {"spa", "eng",
     {{"cana"}, {"canal"}, {"caña"}, {"chico"}, {"cita"}, {"nube"}, {"nunca"}, {"ñandú", "ÑANDU"},
      {"Ñu", "ñu"}, {"oso"}}},
    {"swe", "eng",
     {{"vår"}, {"yxa"}, {"zebra"}, {"ål", "Ål"}, {"äpple"}, {"öl", "Öl"}}},
    {"rus", "eng",
     {{"дом", "Дом"}, {"еда"}, {"ёж", "еж"}, {"ёлка", "елка"}, {"жук"}, {"юла"}, {"яма"},
      {"apple"}, {"zebra"}}},
    {"pol", "eng",
     {{"cel"}, {"ćma"}, {"dom"}, {"lis"}, {"łódź", "ŁÓDŹ"}, {"mama"}, {"osa"}, {"ósmy"},
      {"zebra"}, {"źle"}, {"żaba", "Żaba"}}},
    {"ell", "eng",
     {{"άλφα", "αλφα", "ΑΛΦΑ"}, {"βήτα"}, {"γάμμα"}, {"σοφός", "σοφοσ"}, {"ωμέγα", "Ωμέγα"},
      {"alpha"}}},
    {"eng", "fra",
     {{"aujourd'hui", "aujourdhui"}, {"cafe", "café", "Café"}, {"ice"}, {"ice cream"},
      {"icebox"}}},
};

// The keys as the configuration holds them, loaded by the dictionary's own
// reader into a database opened on them.
class LoadedCharset {
public:
    LoadedCharset(const PairCharsets& charsets, const std::string& from, const std::string& to,
                  const std::string& section) {
        std::ofstream(dir.file("dict.ini"), std::ios::binary) << charsets.sections(from, to);
        // An empty data file is enough, since the tests only call the database's compare and
        // convert.
        testdata::writeBytes(dir.file("dict.wb"), "");
        config.Load(dir.file("dict.ini"), nullptr);
        // All three sections are written, so the name passed here decides which language's keys
        // are tested.
        db.open(dir.file("dict.wb"), config, section, true, false);
    }

    testdata::TempDir dir;
    CConfig config;
    file db;
};

TEST(PairCharsets, SectionsCollateEachLanguageInItsOwnOrder) {
    for (const Alphabet& alphabet : kAlphabets) {
        SCOPED_TRACE(alphabet.language);
        const PairCharsets charsets = PairCharsets::choose(alphabet.language, alphabet.other);
        const LoadedCharset loaded(charsets, alphabet.language, alphabet.other, "source charset");
        for (size_t g = 0; g < alphabet.groups.size(); ++g)
            for (size_t h = 0; h < alphabet.groups.size(); ++h)
                for (const char* a : alphabet.groups[g])
                    for (const char* b : alphabet.groups[h]) {
                        // Every ordered pair is checked, a word against itself and its group
                        // included, so equal words must compare 0 and words of group 1 must
                        // compare below those of group 3, whatever the size of the result.
                        EXPECT_EQ(sign(loaded.db.compare(fileBytes(charsets, a),
                                                         fileBytes(charsets, b))),
                                  sign(static_cast<long>(g) - static_cast<long>(h)))
                            << a << " : " << b;
                    }
    }
}

// The order of the loaded keys is ICU's own for the language, at primary
// strength with punctuation ignored, word for word.
TEST(PairCharsets, LoadedKeysCompareAsTheLanguagesCollator) {
    for (const Alphabet& alphabet : kAlphabets) {
        SCOPED_TRACE(alphabet.language);
        const PairCharsets charsets = PairCharsets::choose(alphabet.language, alphabet.other);
        // The pair is given the other way round and the destination section opened, so the second
        // language's section is tested on the same words.
        const LoadedCharset loaded(charsets, alphabet.other, alphabet.language,
                                   "destination charset");
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> icu(icu::Collator::createInstance(
            icu::Locale::createCanonical(alphabet.language), status));
        icu->setStrength(icu::Collator::PRIMARY);
        // Primary strength with shifted handling folds case and accents and ignores punctuation,
        // the behaviour the keys are built to copy.
        icu->setAttribute(UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, status);
        ASSERT_TRUE(U_SUCCESS(status));
        std::vector<std::string> words;
        for (const auto& group : alphabet.groups)
            for (const char* word : group)
                if (std::string(word).find(' ') == std::string::npos) words.push_back(word);
        for (const std::string& a : words)
            for (const std::string& b : words) {
                const long expected = icu->compareUTF8(a, b, status);
                EXPECT_EQ(sign(loaded.db.compare(fileBytes(charsets, a), fileBytes(charsets, b))),
                          sign(expected))
                    << a << " : " << b;
            }
    }
}

// Every file byte shows on the screen as the character it stands for.
TEST(PairCharsets, OutputShowsEachByteAsItsCharacterInTheDisplayCodePage) {
    for (const auto& [from, to] : {std::pair{"deu", "eng"}, {"pol", "eng"}, {"eng", "rus"},
                                   {"ukr", "eng"}, {"ell", "eng"}}) {
        const PairCharsets charsets = PairCharsets::choose(from, to);
        const CharsetKeys keys = charsets.keys(to);
        ASSERT_EQ(keys.output.size(), keys.input.size());
        ASSERT_EQ(keys.sort.size(), keys.input.size());
        // Equal decoded texts mean each output byte shows, in the display code page, the very
        // character its input byte stands for in the file charset.
        EXPECT_EQ(decode(charsets.displayCodePage(), keys.output),
                  decode(charsets.fileCharset(), keys.input))
            << from << "-" << to;
        // The keys are written into lines of the configuration text, which a NUL, a line feed or a
        // carriage return would cut short.
        for (const char byte : keys.input + keys.output)
            EXPECT_TRUE(byte != '\0' && byte != '\n' && byte != '\r') << from << "-" << to;
    }
    const PairCharsets western = PairCharsets::choose("deu", "eng");
    const LoadedCharset loaded(western, "deu", "eng", "source charset");
    // ü is 0xFC in ISO-8859-1; convert turns it into 0x81, ü's place in code page 850, the code
    // page the display section names.
    std::string word = fileBytes(western, "Schlüssel");
    loaded.db.convert(word);
    EXPECT_EQ(word, "Schl\x81ssel");  // code page 850
    // The display section comes last in the text, so everything from the final "[" is that section
    // alone.
    EXPECT_EQ(western.sections("deu", "eng").substr(western.sections("deu", "eng").rfind('[')),
              "[display]\ncodepage=CP850\n");
}

}  // namespace
