// Taking FreeDict entries apart: a table of the layouts the databases use.
#include "import/freedict_entry.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    const char* text;
    std::vector<std::string> headwords;
    // Each translation as "text | word | labels".
    std::vector<std::string> translations;
    DroppedLines dropped = {};
};

std::string show(const Translation& t) { return t.text + " | " + t.word + " | " + t.labels; }

TEST(FreedictEntry, LayoutRules) {
    const std::vector<Case> cases = {
        {"pronunciation and one sense", "cat /kæt/\nchat\n", {"cat"}, {"chat | chat | "}},
        {"grammar after the pronunciation", "chat /ʃa/ <n, masc>\ncat, puss\n", {"chat"},
         {"cat | cat | ", "puss | puss | "}},
        {"numbered senses, each split at commas",
         "abandon /əbændən/\n1. abdiquer\n2. abandonner, délaisser\n3. quitter\n",
         {"abandon"},
         {"abdiquer | abdiquer | ", "abandonner | abandonner | ", "délaisser | délaisser | ",
          "quitter | quitter | "}},
        {"a number that does not count the senses is text",
         "Krieg /kriːk/\n2. Weltkrieg, World War II\n", {"Krieg"},
         {"2. Weltkrieg | 2. Weltkrieg | ", "World War II | World War II | "}},
        {"a sense number alone, its example dropped",
         "falloir /falwaʀ/ <v>\n1.\n      \"Il faut quelque chose\"\n We need something\n",
         {"falloir"}, {}, {0, 0, 0, 2}},
        {"alternative forms become headwords",
         "Ampere /ˈampərə/ (A /ˈɑː/) <neut, n, sg>\n [electr.] ampere <n>, amp <n>A,  /ˈɑː/\n",
         {"Ampere", "A"},
         {"[electr.] ampere | ampere | [electr.]", "amp | amp | [electr.]",
          "A | A | [electr.]"}},
        {"several alternative groups, forms with a trailing comma",
         "Folio /fˈoːlɪˌoː/ (fo /fˈoː/, ) (2° /tsvˈaɪ/) <neut, n, sg>\nfolio\n",
         {"Folio", "fo", "2°"}, {"folio | folio | "}},
        {"a form holding a parenthesis, a pronunciation holding parentheses",
         "Smiley /(en)smˈaɪli(de)/ (:-)) <masc, n, sg>\n [comp.] smiley <n>, smily <n>:-)\n",
         {"Smiley", ":-)"},
         {"[comp.] smiley | smiley | [comp.]", "smily | smily | [comp.]",
          ":-) | :-) | [comp.]"}},
        {"a headword holding parentheses and slashes",
         "Habe ich bereits (gesehen, gemacht)! /hɑːbə ɪç/\nI've already done that!\n",
         {"Habe ich bereits (gesehen, gemacht)!"},
         {"I've already done that! | I've already done that! | "}},
        {"a headword holding \" / \"",
         "Abflachung / Abplattung an den Polen /ˈapflˌaxʊŋ/\nflattening at the poles\n",
         {"Abflachung / Abplattung an den Polen"},
         {"flattening at the poles | flattening at the poles | "}},
        {"no pronunciation: only trailing grammar is told apart",
         "occurrence (rare) <n>\névénement\n", {"occurrence (rare)"},
         {"événement | événement | "}},
        {"a leading ellipsis is not typed",
         "… aber dalli! /ˌɑːbɜ dˈaliː/\n… and pronto!\n", {"aber dalli!"},
         {"… and pronto! | and pronto! | "}},
        {"dots and a comma before the words", "..., das gebe ich zu /das/\n…. period! [Am.]\n",
         {"das gebe ich zu"}, {"…. period! [Am.] | period! | [Am.]"}},
        {"labels: the sense's go with every translation, a translation's own stay with it",
         "Aal /ˈɑːl/\n [cook.]  [Ös.] eel, eel-like fish [coll.]\n", {"Aal"},
         {"[cook.] [Ös.] eel | eel | [cook.] [Ös.]",
          "eel-like fish [coll.] | eel-like fish | [cook.] [Ös.] [coll.]"}},
        {"commas inside brackets and parentheses do not split",
         "abtreten /ˈaptreːtən/ <v>\n [Rechte, Forderungen] assign (rights, claims) to sb. <v>\n",
         {"abtreten"},
         {"[Rechte, Forderungen] assign (rights, claims) to sb. | assign (rights, claims) to "
          "sb. | [Rechte, Forderungen]"}},
        {"pronunciations in a sense line go, slashes between words stay",
         "Paragraph /pˌaraɡɾˈɑːf/ (§) <masc, n, sg>\n [jur.] section <n>s.,  /ˈɛs/\n",
         {"Paragraph", "§"},
         {"[jur.] section | section | [jur.]", "s. | s. | [jur.]"}},
        {"a translation made only of a label has no word",
         "sic /zɪk/\nso, [sic]\n[Am.]\n", {"sic"}, {"so | so | ", "[sic] |  | [sic]"}},
        {"further-indented lines are dropped and counted by kind",
         "Smileys /smˈiːlaɪs/ (:-)) <pl>\n"
         "smileys, smilies\n"
         "   Synonym: {Grinsemännchen}\n"
         "   Synonyms: {Gipfel…}, {Spitzen…}\n"
         "         Note: of a legal document\n"
         "      \"Paragraph 15, Absatz 3\"  - section 15, subsection 3\n"
         " see: {Grinsemännchen}, {Smiley}\n\n\n",
         {"Smileys", ":-)"},
         {"smileys | smileys | ", "smilies | smilies | "},
         {1, 2, 1, 1}},
        {"blank runs shrink to one", "a  b /ab/\n  \nc   d ,  e\n", {"a b"},
         {"c d | c d | ", "e | e | "}},
        {"a headword line with nothing typeable", "… /ə/\nx\n", {}, {"x | x | "}},
        {"an alternative form equal to the headword is not repeated", "AA /a/ (AA)\nx\n",
         {"AA"}, {"x | x | "}},
        {"an empty entry", "", {}, {}},
    };
    for (const Case& c : cases) {
        const FreedictEntry entry = parseFreedictEntry(c.text);
        EXPECT_EQ(entry.headwords, c.headwords) << c.what;
        std::vector<std::string> translations;
        for (const Translation& t : entry.translations) translations.push_back(show(t));
        EXPECT_EQ(translations, c.translations) << c.what;
        EXPECT_EQ(entry.dropped, c.dropped) << c.what;
    }
}

}  // namespace
