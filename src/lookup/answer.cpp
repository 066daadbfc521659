#include "lookup/answer.h"


#include "database/typed_word.h"
#include "entries/entry_search.h"
#include "foundation/transliterate.h"
#include "foundation/utf8.h"

namespace {

std::string lastMessage;

// Display bytes as the output shows them.
std::string shown(const std::string& display, const Encodings& encodings) {
    const std::string text = encodings.display.toUtf8(display);
    return encodings.utf8ToOutput != nullptr ? encodings.utf8ToOutput->shown(text) : text;
}

strings shownAll(const strings& texts, const Encodings& encodings) {
    strings all;
    all.reserve(texts.size());
    for (const std::string& text : texts) all.push_back(shown(text, encodings));
    return all;
}

// The typed text in display bytes, each character as typed or else spelled
// in characters the code page has (œ as oe), as the screen takes typing,
// and the typed text in UTF-8; false, with the reason, when the code page
// cannot hold the text.
bool toDisplay(const std::string& typed, const Encodings& encodings, std::string& display,
               std::string& unicode, std::string& refused) {
    const auto cannotType = [&](const std::string& what) {
        refused = what + " cannot be typed in this dictionary's code page (" +
                  encodings.display.name() + ")";
        return false;
    };
    unicode = typed;
    if (encodings.typedToUtf8 != nullptr) {
        std::string_view rest = typed;
        unicode.clear();
        if (!encodings.typedToUtf8->append(rest, unicode))
            return cannotType("a byte outside the locale's character set");
    }
    display.clear();
    for (std::string_view rest = unicode; !rest.empty();) {
        const std::optional<char32_t> c = takeUtf8(rest);
        if (!c) return cannotType("a byte that is not UTF-8");
        if (const auto byte = encodings.display.fromUnicode(*c)) {
            display += static_cast<char>(*byte);
            continue;
        }
        const std::optional<std::string> spelling = transliterate(*c, encodings.display);
        if (!spelling) return cannotType(utf8(*c));
        for (std::string_view part = *spelling; !part.empty();)
            display += static_cast<char>(*encodings.display.fromUnicode(*takeUtf8(part)));
    }
    return true;
}

}  // namespace

void keepRecoverable(const char* message) { lastMessage = message; }

Answer lookUp(file& database, const std::string& typed, SpellingCorrections* corrections,
              const Encodings& encodings, const EntryFile* entries, bool wantEntries) {
    Answer answer;
    answer.word = typed;
    std::string display, unicode;
    if (!toDisplay(typed, encodings, display, unicode, answer.error)) return answer;
    const std::string text = typedText(display);
    if (text.empty()) {
        answer.error = "the line is blank: there is no word to look up";
        return answer;
    }
    // A recoverable error abandons this word only; the message it left
    // becomes the answer's error.
    try {
        std::string found;
        if (entries != nullptr) {
            // The phrase as typed, its words single-spaced as the text's are.
            const std::string whole = join(typedWords(display), " ");
            EntryAnswer withEntries =
                searchWithEntries(database, *entries, text, join(typedWords(unicode), " "),
                                  whole.size() > text.size(), wantEntries);
            answer.found = withEntries.found;
            found = std::move(withEntries.translations);
            answer.entries = std::move(withEntries.entries);
        } else {
            answer.found = database.search(text, found) != 0;
        }
        if (answer.found) {
            answer.translations = shownAll(split(found, ",", -1), encodings);
        } else if (corrections != nullptr) {
            answer.corrections = shownAll(corrections->of(text), encodings);
        }
    } catch (int) {
        answer.found = false;
        answer.translations.clear();
        answer.entries.clear();
        answer.error = shown(lastMessage, encodings);
    }
    return answer;
}
