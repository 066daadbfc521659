#include "app/session.h"

#include <cctype>
#include <utility>

#include "app/entry_window.h"
#include "app/globals.h"
#include "database/file.h"
#include "database/typed_word.h"
#include "kit/codepage.h"
#include "kit/pal.h"
#include "palmtop/mydl3.h"

void session() {
    Session state;
    for (;;) state.step();
}

void Session::step() {
    try {
        pass();
    } catch (int) {
        // The error has been shown; nothing done so far is rolled back.
        hideBusy();
    }
}

void Session::pass() {
    if (!pending.empty()) {
        input = pending;
        pending.clear();
    } else {
        input = ask();
    }
    args = typedWords(input);
    if (args.empty()) return;
    input = join(args, " ");
    command = args.front();
    for (size_t i = 1; i < command.size(); ++i)
        command[i] = char(std::tolower(static_cast<unsigned char>(command[i])));
    if (command.front() == '/') runCommand();
    else lookUp();
}

std::string Session::ask() {
    showOpenHint(db1 == nullptr);
    // The label names the list, so both are shown or neither.
    std::unique_ptr<const char*[]> lines;
    std::string label;
    if (!results.empty()) {
        lines = textArray(results);
        label = src + ": " + lastword;
    }
    bool canAdd = db1 && db1->getSlave();
    bool canSwap = db2 != nullptr;
    const std::string word = std::exchange(retype, std::string());
    const bool canShowEntry = !results.empty() && hasEntries(entryDatabase);
    return dialog(title.c_str(), lines.get(), label.c_str(), canAdd, canSwap, word.c_str(),
                  canShowEntry);
}

void Session::lookUp() {
    if (!db1) carp("No database loaded");
    showBusy();
    // A word longer than the word field is stored cut, and is looked up so;
    // the label then shows the cut word that was found. Where the dictionary
    // keeps whole entries, the whole line picks its own among those cut alike.
    const std::string word = typedText(input);
    std::string found;
    if (searchLine(*db1, input, found)) {
        results = split(found, ",", -1);
        lastword = word;
        entryDatabase = db1;
        entryWord = input;
        hideBusy();
        return;
    }
    // A miss keeps the last translations on screen. An inflected word's
    // stems come before the other candidates.
    suggestions = db1->candidates(word);
    if (stemmer1) {
        strings stems = stemsFound(*stemmer1, *db1, word, codepage::Current());
        suggestions.insert(suggestions.begin(), stems.begin(), stems.end());
    }
    if (suggestions.empty()) {
        NoMatch();
        return;
    }
    pending = alternatives(word, suggestions);
    if (pending.empty()) retype = input;
}

void Session::NoMatch() {
    hideBusy();
    const char* lines[] = {"No match!", nullptr};
    popup("Failed", lines);
}

std::string Session::alternatives(const std::string& word, const strings& list) {
    hideBusy();
    auto lines = textArray(list);
    return dialog3(word.c_str(), lines.get());
}

// Without a dictionary the screen would show only an empty dialog: a line
// above it says how to open one, until one is open. It is written on every
// pass, since reopening the screen (after "/check") clears it.
void Session::showOpenHint(bool show) {
    static const std::string hint = "No dictionary is open: press F8 (Open) to choose one";
    if (show) WriteText(50, 0, hint.c_str());
    else if (openHintShown) WriteText(50, 0, std::string(hint.size(), ' ').c_str());
    openHintShown = show;
}

void Session::showBusy() {
    if (busy) return;
    HourGlassOn();
    busy = true;
}

// The indicator puts back the screen it saved, so it is removed only once.
void Session::hideBusy() {
    if (!busy) return;
    busy = false;
    HourGlassOff();
}
