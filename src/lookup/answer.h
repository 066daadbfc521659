// One word looked up the way the interactive program looks it up, with the
// outcome kept for writing instead of shown.
#pragma once

#include <string>

#include "database/spelling_corrections.h"
#include "database/file.h"
#include "entries/entry_file.h"
#include "foundation/codepage.h"
#include "foundation/str.h"
#include "lookup/recoder.h"

struct Answer {
    std::string word;       // as typed, in the user's encoding
    bool found = false;
    strings translations;   // in the order the screen lists them
    strings corrections;    // best first; asked for a miss only
    std::string error;      // why the word could not be looked up, or empty
    std::vector<EntryView> entries;  // whole, in UTF-8, in the entry file; for a dictionary that keeps them
};

// The encodings an answer passes through: the user's typing, through UTF-8,
// to the dictionary's display code page, and back to the output.
struct Encodings {
    const CodePage& display;
    const Recoder* typedToUtf8;   // null when the typing is UTF-8
    const Recoder* utf8ToOutput;  // null when the output is UTF-8
};

// Looks the typed line up in the database and its user databases; a word
// that cannot be looked up (a character the code page or the charset lacks,
// a blank line) gives an answer with its error set. Needs the program's
// recoverable-error routine to be keepRecoverable.
// With corrections given, a miss gets its corrections. With the database's
// entries given, a whole typed phrase keeps only the translations of its own
// entries, and with wantEntries a hit gets its entries.
Answer lookUp(file& database, const std::string& typed, SpellingCorrections* corrections,
              const Encodings& encodings, const EntryFile* entries = nullptr,
              bool wantEntries = false);

// Keeps a recoverable error's message for the answer it belongs to; register
// it with setRecoverableReport.
void keepRecoverable(const char* message);
