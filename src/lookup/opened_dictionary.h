// A dictionary opened for answering from the shell: its databases, the code
// page its words are shown in and the stemmers its configuration names.
#pragma once

#include <memory>
#include <string>

#include "config/config.h"
#include "database/dictionary.h"
#include "database/stemmer.h"
#include "foundation/codepage.h"

#include "lookup/direction.h"

struct OpenedDictionary {
    std::string path;  // of the configuration
    CConfig config;
    std::string name;  // the configuration's file name without ".ini"
    CodePage display;
    Dictionary dictionary;
    std::unique_ptr<Stemmer> forwardStemmer;
    std::unique_ptr<Stemmer> backwardStemmer;

    // Null for the backward direction of a one-direction dictionary.
    file* database(Direction direction) const;
    const Stemmer* stemmer(Direction direction) const;
    // The language words are typed in, and the one they are answered in.
    const std::string& source(Direction direction) const;
    const std::string& target(Direction direction) const;
};

// Opens the dictionary whose configuration is at path, its notices (a
// charset assumed) on standard error, since standard output is for answers.
// Failures are fatal, as they are for the other programs.
std::unique_ptr<OpenedDictionary> openForAnswers(const std::string& path);
