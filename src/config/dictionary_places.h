// Where dictionaries are kept, and how the names users give are turned into
// the files the programs open. Every program that takes a configuration name
// goes through here, so they all find the same dictionary.
#pragma once

#include <string>
#include <vector>

// The two places that hold one directory per dictionary.
struct DictionaryPlaces {
    // $XDG_DATA_HOME/lexaro, by default ~/.local/share/lexaro; empty when the
    // environment names no home at all. Imported dictionaries and the working
    // copies of installed ones live here.
    std::string user;
    // share/lexaro of the installation the running program belongs to, found
    // from the program's own location so that a staged or unpacked tree works
    // too. Read-only to users.
    std::string installed;

    static DictionaryPlaces fromEnvironment();

    // Every dictionary directory (a directory directly inside user, then inside
    // installed), each place's in name order.
    std::vector<std::string> directories() const;

    // The configuration file (".ini") of every dictionary in those
    // directories, in the same order; of several with one file name, the
    // first, as a name finds it.
    std::vector<std::string> configurations() const;

    // The dictionary directories of one place, in name order; none when the
    // place is empty or cannot be read.
    static std::vector<std::string> directoriesIn(const std::string& place);
};

// The configuration file name a user means: ".ini" is added when the name has
// no "." anywhere ("words" becomes "words.ini", "../words" and "words.cfg"
// stay as given).
std::string configurationFileName(const std::string& argument);

// The configuration to open for a name given on a command line or picked from
// a list. A name that exists as given, or that holds a directory part, is used
// unchanged: a given path always wins. Otherwise the first dictionary
// directory holding a file of that name has it. A name found nowhere comes
// back unchanged, so the loader's message names it as the user gave it.
std::string findConfiguration(const std::string& name, const DictionaryPlaces& places);

// Like findConfiguration, for a program that writes beside the configuration
// (learning adds words to the user data files): a dictionary found among the
// installed ones is first copied, file by file, into a directory of the same
// name in the user's place, and the copy is opened. Files already in the
// user's directory are never overwritten, so the copy is made once and what
// was learnt in it stays. Ends the program with a message when the copy
// cannot be made.
std::string findWorkingConfiguration(const std::string& name, const DictionaryPlaces& places);

// The file to open for a data file name read from the configuration at
// configPath. A relative name that does not exist from the current directory
// is taken from the configuration's directory, where dictionaries keep their
// data files; a name found in neither place comes back unchanged.
std::string dataFilePath(const std::string& name, const std::string& configPath);
