// English forms no Hunspell affix rule makes ("went" of "go", "mice" of
// "mouse"), from WordNet's exception lists (Debian's wordnet-base), as a
// small Hunspell dictionary whose entries name their stems: imported beside
// an English dictionary, it lets its stems be found too.
#pragma once

#include <string>
#include <vector>

// The dictionary's name in an imported dictionary's directory.
inline const std::string kIrregularFormsName = "english-irregular";

// Where Debian's wordnet-base puts the exception lists.
inline const std::string kWordNetDirectory = "/usr/share/wordnet";

// The Hunspell dictionary's two files.
struct IrregularForms {
    std::string aff;
    std::string dic;
};

// The exception lists of the directory (noun.exc, verb.exc, adj.exc,
// adv.exc: lines of a form followed by its stems) as a Hunspell dictionary:
// one entry "form<TAB>st:stem" for each stem, phrases left out. Empty files
// when the directory holds no list.
IrregularForms irregularForms(const std::string& directory = kWordNetDirectory);
