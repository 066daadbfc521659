// What lexaro-lookup says when the dictionary named cannot be found.
#pragma once

#include <string>

#include "config/dictionary_places.h"

// Whether the configuration file to open exists.
bool dictionaryExists(const std::string& configuration);

// The message for a dictionary name found nowhere: the program, the name as
// given, every place searched, and how to see what there is.
std::string missingDictionary(const std::string& program, const std::string& name,
                              const DictionaryPlaces& places);
