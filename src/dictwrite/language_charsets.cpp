#include "dictwrite/language_charsets.h"

#include "dictwrite/language_codes.h"

#include <strings.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/ulocdata.h>
#include <unicode/unistr.h>
#include <unicode/uset.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

struct Candidate {
    const char* fileCharset;
    const char* displayCodePage;
};

// In order of preference when two cover a pair equally well.
constexpr Candidate kCandidates[] = {
    {"ISO-8859-1", "CP850"},   // Western European
    {"ISO-8859-2", "CP852"},   // Central European
    {"ISO-8859-5", "CP866"},   // Cyrillic
    {"ISO-8859-5", "CP855"},   // Cyrillic with the Serbian and Macedonian letters
    {"KOI8-R", "CP866"},       // Cyrillic as Russian systems wrote it
    {"KOI8-U", "CP1125"},      // Ukrainian
    {"ISO-8859-7", "CP737"},   // Greek
    {"ISO-8859-9", "CP857"},   // Turkish
    {"ISO-8859-13", "CP775"},  // Baltic
};

// The record reader trims this byte as white space.
constexpr unsigned char kReaderWhiteSpace = 255;
constexpr char kSkipKey = '?';
// What a code page gives for a byte it leaves undefined.
constexpr char32_t kUndefined = 0xFFFD;
// Valid in every charset, whether or not a section lists them.
constexpr std::u32string_view kSeparators = U", '-";

// Text a record may hold: no controls, format characters or white space but
// the blank, nothing unassigned.
bool isText(char32_t c) {
    if (c == U' ') return true;
    if (c == kUndefined) return false;
    switch (u_charType(static_cast<UChar32>(c))) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_UNASSIGNED:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
        return false;
    default:
        return true;
    }
}

// The language subtag ICU knows the code by ("deu" and "de" both give "de").
std::string languageOf(const std::string& code) {
    const bool letters = std::all_of(code.begin(), code.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c));
    });
    if (!letters || code.size() < 2 || code.size() > 3)
        throw CharsetError("\"" + code +
                           "\" is not a language code: give two or three letters of ISO 639, "
                           "such as de or deu");
    std::string lower;
    for (const char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return canonicalLocale(lower).getLanguage();
}

// The letters a language writes, in both cases.
std::set<char32_t> lettersOf(const std::string& language) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<ULocaleData, decltype(&ulocdata_close)> data(
        ulocdata_open(language.c_str(), &status), &ulocdata_close);
    std::set<char32_t> letters;
    if (U_FAILURE(status)) return letters;
    USet* exemplars = ulocdata_getExemplarSet(data.get(), nullptr, 0, ULOCDATA_ES_STANDARD, &status);
    if (U_FAILURE(status)) return letters;
    const int32_t ranges = uset_getItemCount(exemplars);
    for (int32_t i = 0; i < ranges; ++i) {
        UChar32 first, last;
        // A string item (a digraph) has length above 0; only single characters count.
        if (uset_getItem(exemplars, i, &first, &last, nullptr, 0, &status) != 0) continue;
        for (UChar32 c = first; c <= last; ++c) {
            letters.insert(static_cast<char32_t>(c));
            letters.insert(static_cast<char32_t>(u_toupper(c)));
            letters.insert(static_cast<char32_t>(u_tolower(c)));
        }
    }
    uset_close(exemplars);
    return letters;
}

std::unique_ptr<icu::Collator> collatorFor(const std::string& language, bool primary) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(icu::Locale(language.c_str()), status));
    if (U_FAILURE(status)) throw CharsetError("no collation for the language " + language);
    if (primary) {
        // Case and accents fold, punctuation counts for nothing.
        collator->setStrength(icu::Collator::PRIMARY);
        collator->setAttribute(UCOL_ALTERNATE_HANDLING, UCOL_SHIFTED, status);
    } else {
        // Within a group, the capital first and the plain letter before its
        // accented forms: "AaÀà".
        collator->setAttribute(UCOL_CASE_FIRST, UCOL_UPPER_FIRST, status);
    }
    return collator;
}

std::string sortKey(const icu::Collator& collator, const icu::UnicodeString& text) {
    std::string key(collator.getSortKey(text, nullptr, 0), '\0');
    collator.getSortKey(text, reinterpret_cast<uint8_t*>(key.data()),
                        static_cast<int32_t>(key.size()));
    return key;
}

bool byCharacter(const std::pair<char32_t, unsigned char>& entry, char32_t character) {
    return entry.first < character;
}

}  // namespace

void FileCharacters::set(unsigned char byte, char32_t character) {
    forget(characters_[byte], byte);
    characters_[byte] = character;
    if (character < kDirect) {
        direct_[character] = byte;
        return;
    }
    const auto at = std::lower_bound(bytes_.begin(), bytes_.end(), character, byCharacter);
    if (at != bytes_.end() && at->first == character)
        at->second = byte;
    else
        bytes_.insert(at, {character, byte});
}

// A byte listed again for another character no longer stands for the first.
void FileCharacters::forget(char32_t character, unsigned char byte) {
    if (character == 0 || byteOf(character) != byte) return;
    if (character < kDirect) {
        direct_[character] = 0;
        return;
    }
    bytes_.erase(std::lower_bound(bytes_.begin(), bytes_.end(), character, byCharacter));
}

unsigned char FileCharacters::byteOf(char32_t character) const {
    if (character < kDirect) return direct_[character];
    const auto at = std::lower_bound(bytes_.begin(), bytes_.end(), character, byCharacter);
    return at != bytes_.end() && at->first == character ? at->second : 0;
}

FileCharacters sectionCharacters(const CharsetStrings& charset, const CodePage& display) {
    FileCharacters characters;
    for (const char32_t separator : kSeparators)
        if (charset.input.find(static_cast<char>(separator)) == std::string::npos)
            characters.set(static_cast<unsigned char>(separator), separator);
    for (size_t i = 0; i < charset.input.size() && i < charset.output.size(); ++i) {
        const auto byte = static_cast<unsigned char>(charset.input[i]);
        const char32_t shown = display.toUnicode(static_cast<unsigned char>(charset.output[i]));
        if (byte != kReaderWhiteSpace && isText(shown)) characters.set(byte, shown);
    }
    return characters;
}

PairCharsets::PairCharsets(CodePage filePage, CodePage displayPage)
    : filePage_(std::move(filePage)), displayPage_(std::move(displayPage)) {
    for (int byte = 1; byte < 256; ++byte) {
        const char32_t c = filePage_.toUnicode(static_cast<unsigned char>(byte));
        if (byte != kReaderWhiteSpace && isText(c) && displayPage_.fromUnicode(c))
            characters_.set(static_cast<unsigned char>(byte), c);
    }
}

PairCharsets PairCharsets::open(const std::string& fileCharset,
                                const std::string& displayCodePage) {
    auto filePage = CodePage::Open(fileCharset);
    if (!filePage)
        throw CharsetError("the charset " + fileCharset +
                           " is unknown to iconv or not an 8-bit one (iconv -l lists the names)");
    auto displayPage = CodePage::Open(displayCodePage);
    if (!displayPage)
        throw CharsetError("the code page " + displayCodePage + " is unknown to iconv");
    return PairCharsets(std::move(*filePage), std::move(*displayPage));
}

PairCharsets PairCharsets::choose(const std::string& from, const std::string& to,
                                  const std::string& forcedFileCharset) {
    const std::string first = languageOf(from), second = languageOf(to);
    if (!forcedFileCharset.empty()) {
        for (const Candidate& candidate : kCandidates)
            if (strcasecmp(candidate.fileCharset, forcedFileCharset.c_str()) == 0)
                return open(candidate.fileCharset, candidate.displayCodePage);
        // A charset of its own: the screen shows its bytes as they are.
        return open(forcedFileCharset, forcedFileCharset);
    }
    const std::set<char32_t> firstLetters = lettersOf(first), secondLetters = lettersOf(second);
    std::set<char32_t> letters = firstLetters;
    letters.insert(secondLetters.begin(), secondLetters.end());
    std::optional<PairCharsets> best;
    long bestCount = -1;
    for (const Candidate& candidate : kCandidates) {
        PairCharsets charsets = open(candidate.fileCharset, candidate.displayCodePage);
        const long count = charsets.writable(letters);
        if (count > bestCount) best = charsets, bestCount = count;
    }
    // Each data file holds words of both languages in its one charset: a
    // charset that writes only one of them would fill the other's records
    // with question marks.
    for (const auto& [code, own] : {std::pair{from, &firstLetters}, std::pair{to, &secondLetters}}) {
        if (2 * best->writable(*own) < static_cast<long>(own->size()))
            throw CharsetError("no 8-bit charset writes the letters of both " + from + " and " +
                               to + ", and each data file holds both languages in one charset (" +
                               best->fileCharset() + " would write most letters of " + code +
                               " as \"?\"); --charset NAME forces a charset all the same");
    }
    return *best;
}

long PairCharsets::writable(const std::set<char32_t>& letters) const {
    return std::count_if(letters.begin(), letters.end(),
                         [&](char32_t c) { return byteOf(c) != 0; });
}

CharsetKeys PairCharsets::keys(const std::string& language) const {
    if (const auto known = keys_.find(language); known != keys_.end()) return known->second;
    const std::string tag = languageOf(language);
    const auto primary = collatorFor(tag, true);
    const auto tertiary = collatorFor(tag, false);
    const auto displayByte = [&](unsigned char byte) {
        return *displayPage_.fromUnicode(characters_.character(byte));
    };
    const std::string ignorable = sortKey(*primary, icu::UnicodeString());

    struct Ranked {
        unsigned char byte;
        std::string primary, tertiary;
    };
    CharsetKeys keys;
    std::vector<Ranked> ranked;
    for (int byte = 1; byte < 256; ++byte) {
        const char32_t c = characters_.character(static_cast<unsigned char>(byte));
        if (c == 0) continue;
        // The blank keeps the words of a phrase apart: it ranks first rather
        // than counting for nothing as it does to ICU.
        if (c == U' ') continue;
        std::string key = sortKey(*primary, icu::UnicodeString(static_cast<UChar32>(c)));
        if (key == ignorable) {
            keys.input += static_cast<char>(byte);
            keys.output += static_cast<char>(displayByte(static_cast<unsigned char>(byte)));
            keys.sort += kSkipKey;
            continue;
        }
        ranked.push_back({static_cast<unsigned char>(byte), std::move(key),
                          sortKey(*tertiary, icu::UnicodeString(static_cast<UChar32>(c)))});
    }
    if (const unsigned char blank = byteOf(U' ')) ranked.insert(ranked.begin(), {blank, "", ""});
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        return std::tie(a.primary, a.tertiary) < std::tie(b.primary, b.tertiary);
    });

    // Each group of equal primary keys is named by its first small letter, or
    // its first member when it has none.
    for (auto group = ranked.begin(); group != ranked.end();) {
        const auto end = std::find_if(group, ranked.end(), [&](const Ranked& r) {
            return r.primary != group->primary;
        });
        const auto small = std::find_if(group, end, [&](const Ranked& r) {
            return u_islower(static_cast<UChar32>(characters_.character(r.byte)));
        });
        const char name = static_cast<char>((small != end ? small : group)->byte);
        for (; group != end; ++group) {
            keys.input += static_cast<char>(group->byte);
            keys.output += static_cast<char>(displayByte(group->byte));
            keys.sort += name;
        }
    }
    return keys_[language] = keys;
}

std::string PairCharsets::sections(const std::string& from, const std::string& to) const {
    std::string text;
    const std::pair<const char*, const std::string*> directions[] = {
        {"source charset", &from}, {"destination charset", &to}};
    for (const auto& [section, language] : directions) {
        const CharsetKeys k = keys(*language);
        text += "[" + std::string(section) + "]\n; " + *language + " words in " + fileCharset() +
                ", shown in " + displayCodePage() + "\ninput=" + k.input + "\noutput=" + k.output +
                "\nsort=" + k.sort + "\n";
    }
    return text + "[display]\ncodepage=" + displayCodePage() + "\n";
}
