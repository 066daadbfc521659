// One word looked up the way the interactive program looks it up, with the
// outcome kept for writing instead of shown.
#pragma once

#include <string>

#include "database/spelling_corrections.h"
#include "database/file.h"
#include "database/stemmer.h"
#include "entries/entry_search.h"
#include "foundation/codepage.h"
#include "foundation/str.h"
#include "lookup/locale_text.h"

struct Answer {
    std::string word;       // as typed, in the user's encoding
    bool found = false;
    strings translations;   // in the order the screen lists them
    strings corrections;    // best first; asked for a miss only
    std::string error;      // why the word could not be looked up, or empty
    // What was looked up when it was not the word as typed: the word cut to
    // the word field, and the stem a word not found was answered for.
    std::string lookedUp;
    std::string lemma;
    std::vector<EntryView> entries;  // whole, in UTF-8, in the entry file; for a dictionary that keeps them
};

// The encodings an answer passes through: the user's typing, through UTF-8,
// to the dictionary's display code page, and back to the output.
struct Encodings {
    const CodePage& display;
    const LocaleText& locale;
    bool utf8Output;  // JSON is UTF-8 whatever the locale
};

// The typed text in display bytes, each character as typed or else spelled
// in characters the code page has (œ as oe), as the screen takes typing,
// and in UTF-8; false, with the reason, when the code page cannot hold the
// text.
bool typedToDisplay(const std::string& typed, const Encodings& encodings, std::string& display,
                    std::string& unicode, std::string& refused);

// Display bytes, and UTF-8 text, as the output shows them.
std::string shown(const std::string& display, const Encodings& encodings);
std::string shownFromUtf8(const std::string& text, const Encodings& encodings);
// Whether the output shows UTF-8 text as it is: then it need not pass
// through shownFromUtf8.
bool showsUtf8AsIs(const Encodings& encodings);
strings shownAll(const strings& displays, const Encodings& encodings);

// Looks the typed line up in the database and its user databases; a word
// that cannot be looked up (a character the code page or the charset lacks,
// a blank line) gives an answer with its error set. Needs the program's
// recoverable-error routine to be keepRecoverable.
// With a stemmer given, a miss is answered for the first of its stems that is
// found; with corrections given, a miss still unanswered gets its corrections.
// With the database's entries given, a whole typed phrase keeps only the
// translations of its own entries, and a hit answers with what is asked for.
Answer lookUp(file& database, const std::string& typed, SpellingCorrections* corrections,
              const Stemmer* stemmer, const Encodings& encodings,
              const EntryFile* entries = nullptr, Answering what = Answering::translations);

// Keeps a recoverable error's message for the answer it belongs to; register
// it with setRecoverableReport.
void keepRecoverable(const char* message);
// The message of the last recoverable error.
const std::string& recoverableMessage();
