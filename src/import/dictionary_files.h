// The files of an imported dictionary: their names, the configuration that
// ties them together, and the sound-alike indexes built by the library.
#pragma once

#include <string>

#include "dictwrite/language_charsets.h"

struct DictionaryLayout {
    std::string name;  // of the directory and its configuration: "eng-fra"
    std::string from;  // ISO 639 codes of the two languages, as given
    std::string to;

    std::string configuration() const { return name + ".ini"; }
    std::string forward() const { return from + "-" + to + ".wb"; }
    std::string backward() const { return to + "-" + from + ".wb"; }
    std::string userForward() const { return from + "-" + to + "-user.wb"; }
    std::string userBackward() const { return to + "-" + from + "-user.wb"; }
    std::string forwardEntries() const { return from + "-" + to + ".entries"; }
    std::string backwardEntries() const { return to + "-" + from + ".entries"; }
};

// The dictionary's directory: name inside output, which must hold it
// directly. A name that is empty, "." or "..", holds a "/" or begins with
// "." (hidden, and taken for an unfinished import's directory) is refused,
// so no import can replace the output directory, its parent or another
// dictionary. Throws ImportError naming database, where the name came from.
std::string dictionaryTarget(const std::string& output, const std::string& name,
                             const std::string& database);

// The English name of a language ("French" for "fra" or "fr"); the code
// itself when ICU does not know it.
std::string languageName(const std::string& code);

// The configuration: a comment naming where the dictionary came from, the
// languages, the data, user and entry files, the pair's charset and display
// sections, and the section naming the languages' Hunspell dictionaries
// (empty when none is installed).
std::string configurationText(const DictionaryLayout& layout, const PairCharsets& charsets,
                              const std::string& origin, const std::string& hunspell);

// Builds the sound-alike indexes of both directions and their user files, as
// "lexaro -K" does, for the dictionary whose configuration is in directory.
// The library reports a record it cannot read and ends the program; an index
// that cannot be written throws AtomicFileError.
void buildIndexes(const std::string& directory, const DictionaryLayout& layout);
