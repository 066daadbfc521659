// The interactive look-up loop: one pass reads a line (queued or typed) and
// either looks it up in the forward database or carries out a command.
#pragma once

#include <memory>
#include <string>

#include "foundation/str.h"

class file;

// The dialogs take lists as null-terminated arrays that borrow the list's
// texts: keep the list unchanged while the array lives.
inline std::unique_ptr<const char*[]> textArray(const strings& list) {
    return std::unique_ptr<const char*[]>(csalloc(list));
}

class Session {
public:
    std::string input;     // the current line, words separated by single blanks
    std::string pending;   // taken as the next line instead of asking the user
    std::string lastword;  // the last line the forward database found
    strings results;       // translations of lastword, numbered from 1 for "/cross"
    strings args;          // the words of input
    strings suggestions;   // corrections offered last, numbered from 1 for "/choose"
    std::string command;   // first word, lower case after its first character
    // What the entry key shows: the entries of the line last found, whole,
    // in the database that found it (db1, or db2 after a cross look-up);
    // null before any.
    file* entryDatabase = nullptr;
    std::string entryWord;

    // One pass; a recoverable error drops the rest of the pass.
    void step();

private:
    void pass();
    std::string ask();
    void lookUp();
    void NoMatch();
    std::string alternatives(const std::string& word, const strings& list);
    void showBusy();
    void hideBusy();
    void showOpenHint(bool show);
    bool busy = false;
    bool openHintShown = false;
    // What the next main dialog's word field starts with: a misspelt word
    // whose correction was cancelled, to be mended by hand.
    std::string retype;

    // Commands, in commands.cpp.
    void runCommand();
    long numberArgument() const;
    void addDefinition();
    void quit();
    void swapDirections();
    void crossLookUp();
    void checkDatabases();
    void probeCharsets();
    void about();
    void more();
    void learn();
    void candidatesOfRest();
    void choose();
    void loadAnother();
    void showEntry();
};
