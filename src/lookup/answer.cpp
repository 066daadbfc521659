#include "lookup/answer.h"

#include <cwchar>

#include "database/corrections.h"
#include "database/typed_word.h"

namespace {

std::string lastMessage;

strings shownAll(const strings& texts, const Recoder& recoder) {
    strings shown;
    shown.reserve(texts.size());
    for (const std::string& text : texts) shown.push_back(recoder.shown(text));
    return shown;
}

// The typed text in display bytes, each character as typed or else in its
// nearest form (œ as oe), as the screen takes typing; false, with the first
// character that has neither, when the code page cannot hold the text.
bool toDisplay(std::string_view typed, const Encodings& encodings, std::string& display,
               std::string& refused) {
    display.clear();
    std::mbstate_t state{};
    while (!encodings.typedToDisplay.append(typed, display)) {
        size_t size = std::mbrlen(typed.data(), typed.size(), &state);
        if (size == 0 || size > typed.size()) {  // not a character of the locale
            size = 1;
            state = {};
        }
        std::string_view character = typed.substr(0, size);
        refused.assign(character);
        std::string nearest;
        // The library writes "?" for a character it has no nearer form for.
        if (!encodings.typedTransliterated.append(character, nearest) ||
            (nearest.find('?') != std::string::npos && refused != "?"))
            return false;
        display += nearest;
        typed.remove_prefix(size);
    }
    return true;
}

}  // namespace

void keepRecoverable(const char* message) { lastMessage = message; }

Answer lookUp(file& database, const std::string& typed, bool withCorrections,
              const Encodings& encodings) {
    Answer answer;
    answer.word = typed;
    std::string display, refused;
    if (!toDisplay(typed, encodings, display, refused)) {
        answer.error = refused + " cannot be typed in this dictionary's code page (" +
                       encodings.displayName + ")";
        return answer;
    }
    const std::string text = typedText(display);
    if (text.empty()) {
        answer.error = "the line is blank: there is no word to look up";
        return answer;
    }
    // A recoverable error abandons this word only; the message it left
    // becomes the answer's error.
    try {
        std::string found;
        answer.found = database.search(text, found) != 0;
        if (answer.found) {
            answer.translations = shownAll(split(found, ",", -1), encodings.displayToShown);
        } else if (withCorrections) {
            answer.corrections = shownAll(corrections(database, text), encodings.displayToShown);
        }
    } catch (int) {
        answer.found = false;
        answer.translations.clear();
        answer.error = encodings.displayToShown.shown(lastMessage);
    }
    return answer;
}
