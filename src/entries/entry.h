// A dictionary entry whole, as the source gave it: what the records' cut,
// code-page fields cannot hold. Every text is UTF-8.
#pragma once

#include <string>
#include <vector>

struct EntrySense {
    std::string group{};    // homograph group ("I", "II"); empty when none
    std::string grammar{};  // the sense's own grammar, when it differs from the entry's
    std::string number{};   // "1", "2"; empty when unnumbered
    std::vector<std::string> labels{};        // domain labels: "[jur.]"
    std::vector<std::string> translations{};
    // By translation, its own grammar ("neut" of "Haus <neut>"), empty where
    // it has none; empty when no translation has any.
    std::vector<std::string> translationGrammar{};
    std::string definition{};                 // in the headword's language
    std::vector<std::string> examples{};
    // For an entry derived from the other direction, whose translation is
    // the headword there: the sense of that entry that gave this one ("2",
    // "II 1"); empty when it has no numbered senses.
    std::string from{};

    bool operator==(const EntrySense&) const = default;
};

struct Entry {
    std::string headword{};
    std::vector<std::string> forms{};  // alternative forms, also headwords
    std::string pronunciation{};       // without slashes
    std::string grammar{};             // part of speech, gender, ...
    std::vector<EntrySense> senses{};
    std::vector<std::string> synonyms{};
    std::vector<std::string> notes{};
    std::vector<std::string> see{};    // cross-references

    bool operator==(const Entry&) const = default;
};
