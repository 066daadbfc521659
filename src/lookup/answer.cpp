#include "lookup/answer.h"

#include "database/typed_word.h"
#include "entries/entry_search.h"
#include "foundation/transliterate.h"
#include "foundation/utf8.h"

namespace {

std::string lastMessage;

// UTF-8 text in display bytes, as typedToDisplay makes them.
bool toDisplay(const std::string& unicode, const Encodings& encodings, std::string& display,
               std::string& refused) {
    std::optional<std::string> bytes = inPage(unicode, encodings.display, &refused);
    if (bytes) {
        display = std::move(*bytes);
        return true;
    }
    refused += " cannot be typed in this dictionary's code page (" + encodings.display.name() + ")";
    return false;
}

// A word not found answered for the first of its stems the database holds:
// false when none is.
bool answerForStem(file& database, const std::string& text, const Stemmer& stemmer,
                   const Encodings& encodings, Answer& answer) {
    const strings stems = stemsFound(stemmer, database, text, encodings.display);
    if (stems.empty()) return false;
    std::string found;
    answer.found = database.search(stems.front(), found) != 0;
    answer.translations = shownAll(split(found, ",", -1), encodings);
    answer.lemma = shown(stems.front(), encodings);
    return true;
}

}  // namespace

void keepRecoverable(const char* message) { lastMessage = message; }

const std::string& recoverableMessage() { return lastMessage; }

std::string shown(const std::string& display, const Encodings& encodings) {
    return shownFromUtf8(encodings.display.toUtf8(display), encodings);
}

std::string shownFromUtf8(const std::string& text, const Encodings& encodings) {
    return showsUtf8AsIs(encodings) ? text : encodings.locale.fromUtf8(text);
}

bool showsUtf8AsIs(const Encodings& encodings) {
    return encodings.utf8Output || encodings.locale.writesUtf8();
}

strings shownAll(const strings& texts, const Encodings& encodings) {
    strings all;
    all.reserve(texts.size());
    for (const std::string& text : texts) all.push_back(shown(text, encodings));
    return all;
}

bool typedToDisplay(const std::string& typed, const Encodings& encodings, std::string& display,
                    std::string& unicode, std::string& refused) {
    if (encodings.locale.toUtf8(typed, unicode)) return toDisplay(unicode, encodings, display, refused);
    refused = "a byte outside the locale's character set cannot be typed in this dictionary's "
              "code page (" + encodings.display.name() + ")";
    return false;
}

Answer lookUp(file& database, const std::string& typed, SpellingCorrections* corrections,
              const Stemmer* stemmer, const Encodings& encodings, const EntryFile* entries,
              Answering what) {
    Answer answer;
    answer.word = typed;
    std::string display, unicode;
    if (!typedToDisplay(typed, encodings, display, unicode, answer.error)) return answer;
    const std::string text = typedText(display);
    if (text.empty()) {
        answer.error = "the line is blank: there is no word to look up";
        return answer;
    }
    // A word longer than the field is looked up cut, as it is stored.
    const std::string whole = join(typedWords(display), " ");
    if (text != whole) answer.lookedUp = shown(text, encodings);
    // A recoverable error abandons this word only; the message it left
    // becomes the answer's error.
    try {
        std::string found;
        if (entries != nullptr) {
            EntryAnswer withEntries =
                searchWithEntries(database, *entries, text, join(typedWords(unicode), " "),
                                  whole.size() > text.size(), what);
            answer.found = withEntries.found;
            found = std::move(withEntries.translations);
            answer.entries = std::move(withEntries.entries);
            // The entries answered the whole phrase, not the cut one.
            if (withEntries.phraseFoundWhole) answer.lookedUp.clear();
        } else {
            answer.found = database.search(text, found) != 0;
        }
        if (answer.found) {
            // An answer of entries alone has none.
            if (!found.empty()) answer.translations = shownAll(split(found, ",", -1), encodings);
        } else if (stemmer == nullptr || !answerForStem(database, text, *stemmer, encodings, answer)) {
            if (corrections != nullptr) {
                // The stemmer's dictionaries and the table of corrections
                // are the look-up's two large memories: the table is built
                // without the dictionaries beside it.
                if (stemmer != nullptr && corrections->headwords() == 0) stemmer->release();
                answer.corrections = shownAll(corrections->of(text), encodings);
            }
        }
    } catch (int) {
        answer.found = false;
        answer.translations.clear();
        answer.entries.clear();
        answer.error = shown(lastMessage, encodings);
    }
    return answer;
}
