// A dictionary as its configuration describes it: the forward and backward
// databases, each with the user database of learned words chained behind it.
#pragma once

#include <memory>
#include <string>

#include "config/config.h"
#include "database/file.h"

struct Dictionary {
    std::string from;                // name of the source language
    std::string to;                  // name of the destination language
    std::unique_ptr<file> forward;   // never null
    std::unique_ptr<file> backward;  // null for a one-direction dictionary
};

// How the databases translate between file and display bytes.
struct DictionaryMode {
    bool translate = true;      // the forward and backward databases
    bool translateUser = true;  // the user databases behind them
    bool probing = false;       // opened for the charset probing run
};

// Opens the databases the configuration read from configPath names; data
// files named relative to a configuration elsewhere are found beside it.
// Every failure is fatal and reported by the part that meets it (unknown kind
// of data file, missing file, bad charset), so a dictionary returned is
// always open.
Dictionary openDictionary(CConfig& config, const std::string& configPath, DictionaryMode mode);
