/*
 * Checks that a dictionary's configuration file exists and, when it does not, builds the message
 * that names the file looked for and the places searched.
 */
#include "lookup/dictionary_missing.h"

#include <filesystem>

bool dictionaryExists(const std::string& configuration) {
    // Given an error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(configuration, error);
}

std::string missingDictionary(const std::string& program, const std::string& name,
                              const DictionaryPlaces& places) {
    const std::string file = configurationFileName(name);
    std::string out = program + ": no dictionary " + name + ": no file " + file +
                      " here, nor in a dictionary directory of";
    // Only places that are set are named, the user's before the installed ones.
    for (const std::string* place : {&places.user, &places.installed})
        if (!place->empty()) out += " " + *place;
    return out + "\n" + program + ": '" + program + " --list' lists the dictionaries there\n";
}
