// Taking FreeDict entries apart: a table of the layouts the databases use.
#include "import/freedict_entry.h"

#include <gtest/gtest.h>

namespace {

// A row of the layout table: an entry's text and what parseFreedictEntry must make of it. The
// fields after translations have defaults, so most rows give only four values. A row that sets
// indexedHeadwords must also spell out dropped, layout and phrases, in that order, before it.
struct Case {
    // Streamed after each failing expectation, so a failure names its row while the loop goes on
    // through the rest.
    const char* what;
    // The whole entry as the database gives it, in UTF-8, one line per newline.
    const char* text;
    // In order: the headword, then its alternative forms. Empty when the headword line holds
    // nothing typeable, as for "… /ə/".
    std::vector<std::string> headwords;
    // Each translation as "text | word | labels".
    std::vector<std::string> translations;
    // Counts in DroppedKind order: reference, synonym, note, example, definition. A shorter brace
    // list leaves the rest zero, so {0, 0, 0, 2} means two example lines and {0, 0, 0, 0, 3} three
    // definitions.
    DroppedLines dropped = {};
    // Chooses the rule set parseFreedictEntry applies and, in the second test, the parser that
    // takes the row.
    FreedictLayout layout = FreedictLayout::plain;
    // Each phrase as "phrase: translation word, ...".
    std::vector<std::string> phrases = {};
    // Zero leaves commas to the headword-line rules. The row "iw, iew <v>" with 2 gets two
    // headwords, and "Motherland, the <n>" with 1 stays one.
    size_t indexedHeadwords = 0;  // how many the database's index gives the entry
};

// Joins the three fields with " | " so a single string comparison checks them all. An empty field
// leaves two spaces, as in "[sic] |  | [sic]" for a translation made only of a label.
std::string show(const Translation& t) { return t.text + " | " + t.word + " | " + t.labels; }

// An entry of the plain layout with every kind of line.
const char kWholeEntry[] =
    "Smiley /smˈaɪli/ (:-)) <masc, n, sg>\n"
    "1. [comp.] smiley <n>, smily\n"
    "      \"Ein Smiley\"  - a smiley\n"
    "   Synonyms: {Grinsemännchen}, {Emoticon}\n"
    "         Note: of a face\n"
    " see: {Smileys}\n";

// Built once, on the first call, as a function-local static and handed out by reference. The
// second test copies it to append a row.
const std::vector<Case>& layoutCases() {
    // Worked row "Aal": the line " [cook.]  [Ös.] eel, eel-like fish [coll.]" splits at its comma
    // into two translations. Both get the sense's labels "[cook.] [Ös.]", which stay in the first
    // text only. The trailing "[coll.]" stays in the second text and is added to only that one's
    // labels.
    static const std::vector<Case> cases = {
        {"pronunciation and one sense", "cat /kæt/\nchat\n", {"cat"}, {"chat | chat | "}},
        {"grammar after the pronunciation", "chat /ʃa/ <n, masc>\ncat, puss\n", {"chat"},
         {"cat | cat | ", "puss | puss | "}},
        {"runs of blanks become one space, wherever they fall in the line",
         "x /x/\nabcdefg  hij klmnop, qrs\ttuv, wx \r yz   end\n", {"x"},
         {"abcdefg hij klmnop | abcdefg hij klmnop | ", "qrs tuv | qrs tuv | ",
          "wx yz end | wx yz end | "}},
        {"numbered senses, each split at commas",
         "abandon /əbændən/\n1. abdiquer\n2. abandonner, délaisser\n3. quitter\n",
         {"abandon"},
         {"abdiquer | abdiquer | ", "abandonner | abandonner | ", "délaisser | délaisser | ",
          "quitter | quitter | "}},
        {"a number that does not count the senses is text",
         "Krieg /kriːk/\n2. Weltkrieg, World War II\n", {"Krieg"},
         {"2. Weltkrieg | 2. Weltkrieg | ", "World War II | World War II | "}},
        {"a sense list starting at 2.",
         "Afer /ˈafɛr/ (Aferis /ˈafɛrɪs/ <gen>) <n, sg, m>\n2. Nordafrikaner\n3. Karthager\n",
         {"Afer", "Aferis"},
         {"Nordafrikaner | Nordafrikaner | ", "Karthager | Karthager | "}, {}},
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
        {"a headword line set in with where the word is used",
         " [Am.] aeromoza /ˌaeɾomˈoθa/ <n, f>\nStewardess <n, f>\n", {"aeromoza"},
         {"Stewardess | Stewardess | "}},
        {"a headword line set in with two labels",
         " [coloq.]  [Esp.] chachi /tʃˈatʃi/ <adj>\n1. toll\n2. super\n", {"chachi"},
         {"toll | toll | ", "super | super | "}},
        {"forms each with pronunciation and grammar",
         "afro /ˈafɾo/ <n, m>, afropeinado /ˌafɾopeɪnˈaðo/ <n, m>\nAfro <n, m>\n",
         {"afro", "afropeinado"}, {"Afro | Afro | "}},
        {"a form named by what it is, in braces",
         "jina /ɟˈina/ <n> (pl: {majina})\n\nname\n", {"jina", "majina"}, {"name | name | "}},
        {"no pronunciation: forms in parentheses that start as the headword",
         "azenez (azenezed)\nânesse\n", {"azenez", "azenezed"}, {"ânesse | ânesse | "}},
        // Cut from kha-deu and eng-ces.
        {"no pronunciation: forms the index lists apart", "iw, iew <v>\nriechen\n",
         {"iw", "iew"}, {"riechen | riechen | "}, {}, FreedictLayout::plain, {}, 2},
        {"no pronunciation: a comma the index keeps in the headword",
         "Motherland, the <n>\nvlast\n", {"Motherland, the"}, {"vlast | vlast | "}, {},
         FreedictLayout::plain, {}, 1},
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
        // Cut from bre-fra and fra-bre.
        {"no pronunciation: grammar, then alternative forms", "abad <g> (ebed, abaded)\nabbé\n",
         {"abad", "ebed", "abaded"}, {"abbé | abbé | "}},
        {"grammar holding an apostrophe", "Zinzag-Lokrist <anv lec'h>\nInzinzac-Lochrist\n",
         {"Zinzag-Lokrist"}, {"Inzinzac-Lochrist | Inzinzac-Lochrist | "}},
        {"a headword line opening with its context",
         " (saladenn a.) a bep seurt\ncomposée (salade c.)\n", {"a bep seurt"},
         {"composée (salade c.) | composée (salade c.) | "}},
        {"a pronunciation inside a translation's parentheses",
         "anse /ˈɑ̃s/\nkrogenn (krogennoù /kʁoʒɛnˈu/), brok\n", {"anse"},
         {"krogenn (krogennoù) | krogenn (krogennoù) | ", "brok | brok | "}},
        // Cut from spa-deu.
        {"forms each with its pronunciation",
         "modisto, | modista /moðˈisto/ /moðˈista/ <n, f>\nSchneider, | Schneiderin <n, f>\n",
         {"modisto", "modista"}, {"Schneider | Schneider | ", "Schneiderin | Schneiderin | "}},
        {"forms that share one pronunciation stay one headword",
         "über, unter /ˈyːbɐ/\nabove\n", {"über, unter"}, {"above | above | "}},
        {"a label holding brackets", "afwassen /a/\n [[1] het schoonmaken, borden] lavare\n",
         {"afwassen"},
         {"[[1] het schoonmaken, borden] lavare | lavare | [[1] het schoonmaken, borden]"}},
        {"commas inside braces do not split", "x /x/\na {b, c}, d\n", {"x"},
         {"a {b, c} | a {b, c} | ", "d | d | "}},
        // Cut from deu-eng.
        {"a comma between thousands does not split",
         "Demonstranten /d/\nThe demonstrators numbered more than 2,000., 30,000-mile, 1,5\n",
         {"Demonstranten"},
         {"The demonstrators numbered more than 2,000. | The demonstrators numbered more than "
          "2,000. | ",
          "30,000-mile | 30,000-mile | ", "1 | 1 | ", "5 | 5 | "}},
        // Cut from lat-deu.
        {"a remark in parentheses at the margin is a note",
         "Afer /ˈafɛr/ <n, sg, m>\n(Ägypter wurden nicht mit diesem Begriff bezeichnet)\n"
         "2. Nordafrikaner\n3. Karthager\n",
         {"Afer"},
         {"Nordafrikaner | Nordafrikaner | ", "Karthager | Karthager | "},
         {0, 0, 1, 0, 0}},
        // Cut from eng-lit.
        {"a sense line that leaves a parenthesis open goes on at the margin",
         "consume /kən'sju:m/ <v>\n1. (su)valgyti\n2. (iš)eikvoti (energiją ir\npan.), leisti\n",
         {"consume"},
         {"(su)valgyti | (su)valgyti | ", "(iš)eikvoti (energiją ir pan.) | (iš)eikvoti "
          "(energiją ir pan.) | ", "leisti | leisti | "}},
        // Cut from deu-kur.
        {"a parenthesis the source leaves open does not join the next sense",
         "kochen /kˈɔxən/\npatin (Essen\nkelandin\n", {"kochen"},
         {"patin (Essen | patin (Essen | ", "kelandin | kelandin | "}},
        // Cut from eng-tur.
        {"a homograph's numeral before the first item is no translation",
         "thorax /θˈɔːɹaks/\n1. I., (anat.) göğüs, toraks\n2. (zool.) toraks\n", {"thorax"},
         {"(anat.) göğüs | (anat.) göğüs | ", "toraks | toraks | ",
          "(zool.) toraks | (zool.) toraks | "}},
        // Cut from pol-eng: a definition under each sense's translations, the
        // definitions numbered apart from the senses.
        {"WikDict: definitions are no translations, definition numbers no markers",
         "dom /dɔ̃m/ /ˈdɔmɨ/ <n>\n"
         "1. house, home 2.\n"
         "(architektura, architektoniczny) (urbanistyka, urbanistyczny) oddzielny budynek\n"
         " 3.\n"
         "(heraldyka, heraldyczny) ród, rodzina, dynastia\n"
         "2. home, house\n"
         "pomieszczenie lub miejsce\n",
         {"dom"},
         {"house | house | ", "home | home | ", "home | home | ", "house | house | "},
         {0, 0, 0, 0, 3},
         FreedictLayout::wikdict},
        {"WikDict: one unnumbered sense", "chleb /xlɛp/ <n>\nbread\npieczywo z mąki, wody\n",
         {"chleb"}, {"bread | bread | "}, {0, 0, 0, 0, 1}, FreedictLayout::wikdict},
        {"WikDict: a numbered definition under an unnumbered sense",
         "aluminium //alyˈminijʏm// <n>\naluminium\n1. scheikundig element met symbool Al\n",
         {"aluminium"}, {"aluminium | aluminium | "}, {0, 0, 0, 0, 1}, FreedictLayout::wikdict},
        // Cut from ita-rus.
        {"WikDict: a translation of wiki links",
         "abortire /abortˈire/ <v>\n[[име́ть]] [[вы́кидыш]] 2.\nfigurato, fallire\n",
         {"abortire"}, {"име́ть вы́кидыш | име́ть вы́кидыш | "}, {0, 0, 0, 0, 1},
         FreedictLayout::wikdict},
        {"WikDict: a sense without a definition", "Teichufer /ˈtaɪ̯çˌʔuːfɐ/ <n, neut>\nrive d'étang\n",
         {"Teichufer"}, {"rive d'étang | rive d'étang | "}, {}, FreedictLayout::wikdict},
        // Cut from eng-pol: homograph groups, senses set in, phrases.
        {"set in: roman groups, grammar and the first sense on one line",
         "house\n"
         "I.  <N> 1.  budynek, dom\n"
         " 2.  [książek]  wydawnictwo\n"
         "II.  <V> 1.  mieścić\n"
         " 2.  be housed (be V: :housed)\n"
         " - mieszkać\n"
         " 3.  provided (that) (:provided (:that))\n"
         " - pod warunkiem, że\n",
         {"house"},
         {"budynek | budynek | ", "dom | dom | ",
          "[książek] wydawnictwo | wydawnictwo | [książek]", "mieścić | mieścić | "},
         {}, FreedictLayout::setIn,
         {"be housed: mieszkać", "provided (that): pod warunkiem, że"}},
        {"set in: an unnumbered sense further in, a group that is a phrase",
         "water /ˈwɔ:tə/\n"
         "I.  <N>  woda\n"
         "III.  <V Phras>water down   rozwadniać\n"
         "IV.  <N Comp>water lily /ˈwɔ:təlɪlɪ/   nenufar, lilia wodna\n"
         "V.  <V Phras>account for  1.  wytłumaczyć się\n"
         " 2.  składać się (sth - na coś)\n",
         {"water"},
         {"woda | woda | "},
         {}, FreedictLayout::setIn,
         {"water down: rozwadniać", "water lily: nenufar, lilia wodna",
          "account for: wytłumaczyć się, składać się (sth - na coś)"}},
        {"set in: senses of a sense, numbered again",
         "any /ˈenɪ/ <Pron>\n 1.  żaden\n 2.  1. którykolwiek\n 2. jakikolwiek\n 3.  dowolny\n",
         {"any"},
         {"żaden | żaden | ", "którykolwiek | którykolwiek | ", "jakikolwiek | jakikolwiek | ",
          "dowolny | dowolny | "},
         {}, FreedictLayout::setIn},
        {"set in: spellings on the headword line, a word given only in a phrase",
         "adapter, adaptor /əˈdæptə/ <N>\n  in accordance with ((ADV) :in :accordance :with)\n"
         " - zgodnie z\n",
         {"adapter", "adaptor"}, {}, {}, FreedictLayout::setIn,
         {"in accordance with: zgodnie z"}},
        {"set in: grammar opening the first sense, without a group",
         "bursting\n <Adj> 1.  pełen (with sth - czegoś)\n 2.  rozsadzany\n", {"bursting"},
         {"pełen (with sth - czegoś) | pełen (with sth - czegoś) | ",
          "rozsadzany | rozsadzany | "},
         {}, FreedictLayout::setIn},
        {"set in: a group that is a phrase, its translation below",
         "ally /ˈælaɪ/\nI.  <V> 1.  sprzymierzać\nII.   ally oneself with (ally V: PROREFL :with)\n"
         " - sprzymierzać się\n",
         {"ally"}, {"sprzymierzać | sprzymierzać | "}, {}, FreedictLayout::setIn,
         {"ally oneself with: sprzymierzać się"}},
        {"set in: a sense two blanks in", "cat /kæt/ <N>\n  kot\n", {"cat"}, {"kot | kot | "},
         {}, FreedictLayout::setIn},
        {"set in: a form of the headword with its translation",
         "account /əˈkaʊnt/\n 1.  konto\n 2. accounts  rachunki księgowe\n", {"account"},
         {"konto | konto | "}, {}, FreedictLayout::setIn, {"accounts: rachunki księgowe"}},
    };
    // Every test sees the same rows, since the vector is built once.
    return cases;
}

// Parses each row alone and checks its headwords, translations, dropped counts and phrases. Senses
// and the other whole-entry fields are checked elsewhere.
TEST(FreedictEntry, LayoutRules) {
    for (const Case& c : layoutCases()) {
        // Parsed by the free function with the row's own layout and index count. The other test
        // then checks FreedictParser against exactly this result.
        const FreedictEntry entry = parseFreedictEntry(c.text, c.layout, c.indexedHeadwords);
        EXPECT_EQ(entry.headwords, c.headwords) << c.what;
        std::vector<std::string> translations;
        // Turned into strings so a mismatch prints every differing field of every translation.
        for (const Translation& t : entry.translations) translations.push_back(show(t));
        EXPECT_EQ(translations, c.translations) << c.what;
        // Compared as a whole array of longs, so rows that leave dropped out require all five
        // counts to be zero.
        EXPECT_EQ(entry.dropped, c.dropped) << c.what;
        std::vector<std::string> phrases;
        // Shows a phrase as "text: w1, w2", using only each translation's word and not its text or
        // labels.
        for (const Phrase& phrase : entry.phrases) {
            std::string shown = phrase.text + ":";
            for (const Translation& t : phrase.translations)
                shown += (shown.back() == ':' ? " " : ", ") + t.word;
            phrases.push_back(shown);
        }
        // Rows that leave phrases out expect none. Only set-in rows give phrases here.
        EXPECT_EQ(phrases, c.phrases) << c.what;
    }
}

// Every field of an entry, one per line.
std::string describe(const FreedictEntry& entry) {
    // Flattens every field of an entry into one string, so two entries compare in one expectation
    // and a mismatch shows the field. Unlike the table, it also covers pronunciation, grammar,
    // senses, synonyms, notes and see.
    std::string all;
    // Appends to the string captured by reference, ending each text with a newline.
    const auto line = [&](const std::string& text) { all += text + "\n"; };
    const auto lines = [&](const std::vector<std::string>& texts) {
        // Writes the list's size before its items, so an empty list ("0:") and one holding an
        // empty string ("1:" then a newline) tell apart.
        all += std::to_string(texts.size()) + ":";
        for (const std::string& text : texts) line(text);
    };
    lines(entry.headwords);
    for (const Translation& t : entry.translations) line(show(t));
    for (const Phrase& phrase : entry.phrases) {
        line(phrase.text);
        for (const Translation& t : phrase.translations) line(show(t));
    }
    // One count per line, in DroppedKind order.
    for (const long count : entry.dropped) line(std::to_string(count));
    line(entry.pronunciation);
    line(entry.grammar);
    // For each sense, its five text fields, then its four lists, each with its count.
    for (const Sense& sense : entry.senses) {
        // An initializer list of strings, copying the five fields so one loop writes them.
        for (const std::string& text : {sense.group, sense.grammar, sense.number,
                                         sense.definition, sense.phrase})
            line(text);
        lines(sense.labels);
        lines(sense.translations);
        lines(sense.translationGrammar);
        lines(sense.examples);
    }
    // The entry-wide lists come last, each with its count.
    lines(entry.synonyms);
    lines(entry.notes);
    lines(entry.see);
    return all;
}

// A parser taking entries one after another keeps nothing of one in the
// next: each comes out as it does alone, whatever came before it.
TEST(FreedictEntry, EachEntryOfADatabaseAsItIsAlone) {
    // Copied so a row for kWholeEntry can be added. Its expectations stay empty because this test
    // compares only parser and free function.
    std::vector<Case> cases = layoutCases();
    cases.push_back({"a plain entry with everything", kWholeEntry, {}, {}});
    // Runs the table forwards, then backwards, each pass with new parsers, so every entry follows
    // different predecessors. Anything one entry left behind would show when a later entry came
    // out differently.
    for (const bool reversed : {false, true}) {
        // One parser per layout, since a parser's layout is fixed when it is made. The plain one
        // takes the default.
        FreedictParser plain, wikdict(FreedictLayout::wikdict), setIn(FreedictLayout::setIn);
        for (size_t i = 0; i < cases.size(); ++i) {
            // In reverse, with three rows, i = 0, 1, 2 picks rows 2, 1, 0.
            const Case& c = cases[reversed ? cases.size() - 1 - i : i];
            // Each parser sees only entries of its own layout, as it would taking one database.
            FreedictParser& parser = c.layout == FreedictLayout::wikdict ? wikdict
                                     : c.layout == FreedictLayout::setIn ? setIn
                                                                         : plain;
            // parse returns the parser's own entry, which the next call overwrites. It is
            // described here at once and compared with a fresh parse using the same arguments.
            EXPECT_EQ(describe(parser.parse(c.text, c.indexedHeadwords)),
                      describe(parseFreedictEntry(c.text, c.layout, c.indexedHeadwords)))
                << c.what;
        }
    }
}

// The whole entry, for the entry files: what the records leave out is kept,
// in UTF-8 and uncut.
TEST(FreedictEntry, KeepsTheWholeEntry) {
    // Parsed with the default plain layout and no index count.
    const FreedictEntry plain = parseFreedictEntry(kWholeEntry);
    // Kept without its slashes.
    EXPECT_EQ(plain.pronunciation, "smˈaɪli");
    // The headword line's grammar, without its angle brackets.
    EXPECT_EQ(plain.grammar, "masc, n, sg");
    // Stops here, before senses[0] is read, when no sense came out.
    ASSERT_EQ(plain.senses.size(), 1u);
    EXPECT_EQ(plain.senses[0].number, "1");
    // The sense's domain label, held apart from its translations.
    EXPECT_EQ(plain.senses[0].labels, std::vector<std::string>{"[comp.]"});
    EXPECT_EQ(plain.senses[0].translations, (std::vector<std::string>{"smiley", "smily"}));
    // Runs parallel to translations: "smiley <n>" gives "n", and "smily" gives none, so an empty
    // string keeps its place.
    EXPECT_EQ(plain.senses[0].translationGrammar, (std::vector<std::string>{"n", ""}));
    // The quotes stay, and the run of blanks before "- a smiley" becomes one space.
    EXPECT_EQ(plain.senses[0].examples, std::vector<std::string>{"\"Ein Smiley\" - a smiley"});
    // Each braced name, without its braces.
    EXPECT_EQ(plain.synonyms, (std::vector<std::string>{"Grinsemännchen", "Emoticon"}));
    // Without its "Note:" prefix.
    EXPECT_EQ(plain.notes, std::vector<std::string>{"of a face"});
    // The cross-reference, without its braces.
    EXPECT_EQ(plain.see, std::vector<std::string>{"Smileys"});

    // The definition under sense 1 and the one numbered " 3." apart both belong to the first
    // sense.
    const FreedictEntry wikdict = parseFreedictEntry(
        "dom /dɔ̃m/ <n>\n1. house 2.\n(architektura) budynek\n 3.\nród\n2. home\n",
        FreedictLayout::wikdict);
    ASSERT_EQ(wikdict.senses.size(), 2u);
    // The two definition lines are joined by a newline, without their numbers "2." and "3.".
    EXPECT_EQ(wikdict.senses[0].definition, "(architektura) budynek\nród");
    // "2. home" at the margin opens the second sense, its number kept without the dot.
    EXPECT_EQ(wikdict.senses[1].number, "2");

    // Two homograph groups, the second a phrase with its translation after a run of blanks.
    const FreedictEntry setIn = parseFreedictEntry(
        "house\nI.  <N> 1.  dom\nII.  <V Phras>house up   kwaterować\n", FreedictLayout::setIn);
    ASSERT_EQ(setIn.senses.size(), 2u);
    // The roman numeral without its dot.
    EXPECT_EQ(setIn.senses[0].group, "I");
    // The group's grammar, without its angle brackets.
    EXPECT_EQ(setIn.senses[0].grammar, "N");
    EXPECT_EQ(setIn.senses[1].group, "II");
    EXPECT_EQ(setIn.senses[1].grammar, "V Phras");
    // The phrase is the text between the grammar and the run of blanks.
    EXPECT_EQ(setIn.senses[1].phrase, "house up");
    // These translations are the phrase's, not the headword's.
    EXPECT_EQ(setIn.senses[1].translations, std::vector<std::string>{"kwaterować"});
}

// Each description shown maps to one layout: "FreeDict+WikDict" gives wikdict, the English -
// Polish description gives setIn, and an ordinary FreeDict description gives plain.
TEST(FreedictEntry, LayoutOfADatabaseFromItsDescription) {
    EXPECT_EQ(freedictLayout("język polski-English FreeDict+WikDict dictionary ver. 2022.11.18"),
              FreedictLayout::wikdict);
    EXPECT_EQ(freedictLayout("English - Polish Piotrowski+Saloni/FreeDict dictionary ver. 0.2"),
              FreedictLayout::setIn);
    EXPECT_EQ(freedictLayout("English-French FreeDict Dictionary ver. 0.1.6"),
              FreedictLayout::plain);
}

}  // namespace
