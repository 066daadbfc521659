// The stems of inflected words ("Häuser" → "Haus", "książki" → "książka"),
// found by Hunspell in the language dictionaries a dictionary's
// configuration names.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/config.h"
#include "database/file.h"
#include "foundation/codepage.h"
#include "foundation/str.h"

class Recoder;

class Stemmer {
public:
    // Each name is a Hunspell dictionary's path without ".aff" and ".dic";
    // names whose two files do not both exist are left out. The dictionaries
    // are read when the first stems are asked for, so that a look-up that
    // finds its word never waits for them.
    explicit Stemmer(const strings& dictionaries);
    ~Stemmer();
    Stemmer(const Stemmer&) = delete;
    Stemmer& operator=(const Stemmer&) = delete;

    // Whether any of the named dictionaries exists.
    bool usable() const { return !names_.empty(); }

    // The stems of a UTF-8 word, in UTF-8, other than the word itself and
    // without repeats. Those beginning with the word's own first character
    // come first, so that "Häuser" gives "Haus" before "haus".
    strings stems(const std::string& word) const;

    // Frees the dictionaries read, which take megabytes; the next stems
    // asked for read them again.
    void release() const;

private:
    struct Language;
    const std::vector<std::unique_ptr<Language>>& languages() const;

    strings names_;
    mutable std::vector<std::unique_ptr<Language>> languages_;
    mutable bool read_ = false;
};

// The configuration's section naming the Hunspell dictionaries: "from" for
// the source language, "to" for the destination language, each a list of
// dictionaries separated by ",".
extern const char* const kHunspellSection;

// The stemmer of the language words are typed in for one direction (the
// source language forward, the destination language backward), from the
// configuration read from configPath; null when the configuration names no
// Hunspell dictionary for it, or none of those named exists. Relative names
// are found beside the configuration.
std::unique_ptr<Stemmer> stemmerFor(CConfig& config, const std::string& configPath,
                                    bool backward);

// The stems of a word (display bytes in page) that the database or its user
// databases hold, in display bytes, in the stemmer's order, each headword
// once however its stems differ in case; a stem the page or the dictionary
// cannot hold is left out.
strings stemsFound(const Stemmer& stemmer, file& database, const std::string& word,
                   const CodePage& page);
