/*
 * Splits a typed line on blanks, then rejoins its words with single blanks, cut to the source
 * field.
 */
#include "database/typed_word.h"

#include "database/field_cut.h"

strings typedWords(const std::string& line) {
    strings words = split(line, " ", -1);
    if (!words.empty() && words.front().empty()) words.clear();
    return words;
}

std::string typedText(const std::string& line) {
    return cutToSourceField(join(typedWords(line), " "));
}
