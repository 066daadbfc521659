// --list and --all: the dictionaries in the places the programs search, and
// each word looked up in all of them, both directions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/dictionary_places.h"
#include "lookup/answer.h"
#include "lookup/opened_dictionary.h"

// --from and --to: the languages of the directions to use; empty for any. A
// language is given by its name in the configuration ("German", in any
// case) or by the code a dictionary named as its two codes has for it
// ("deu" in "deu-eng").
struct LanguageFilter {
    std::string from;
    std::string to;

    bool accepts(const OpenedDictionary& dictionary, Direction direction) const;
};

class EveryDictionary {
public:
    // Opens every dictionary in the places; one that cannot be opened is
    // reported and left out. Its fatal errors end in the exit given, once
    // they are open.
    EveryDictionary(const DictionaryPlaces& places, void (*fatalExit)(int));

    // Whether a dictionary could not be opened.
    bool trouble() const { return trouble_; }

    // --list: one line a dictionary with a direction the filter accepts:
    // NAME<TAB>FROM<TAB>TO<TAB>FORWARD RECORDS<TAB>BACKWARD RECORDS<TAB>PATH,
    // or a JSON object with the same fields.
    std::string listing(const LanguageFilter& filter, bool json) const;

    // --all: the answers to one word from every direction the filter
    // accepts, each text line behind a column naming the dictionary ("NAME",
    // or "NAME -b" for its backward direction), each JSON object with
    // "dictionary"; for a word found in none, one line "<TAB>WORD<TAB>" or
    // one object with "dictionary" null. found says whether any had it.
    std::string answers(const std::string& typed, const LanguageFilter& filter,
                        const LocaleText& locale, bool json, bool& found) const;

private:
    std::vector<std::unique_ptr<OpenedDictionary>> dictionaries_;
    bool trouble_ = false;
};
