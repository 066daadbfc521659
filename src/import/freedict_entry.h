// One entry of a FreeDict database in its dictd form, taken apart into what a
// dictionary record can hold: headwords and translations. The databases come
// in three layouts.
//
// Plain (most FreeDict dictionaries):
//   abandon /abɑ̃dɔ̃/ <n, masc>                headword line: the headword, its
//   1. abandonment                            pronunciation, grammar and, in
//   2. isolation, separation                  parentheses, alternative forms
//    [jur.] section <n>s.,  /ˈɛs/             a sense with a domain label
//      "Il faut quelque chose"                further indented: examples,
//      Synonyms: {Gipfel…}                    synonyms, notes and "see:"
//    see: {fix}                               references
//   (zu Athen gehörig)                        a remark wholly in parentheses
//   3. (iš)eikvoti (energiją ir               a sense going on where the line
//   pan.)                                     below closes its parenthesis
//
// WikDict (the FreeDict+WikDict dictionaries), a definition in the source
// language under each sense's translations, the definitions numbered apart:
//   dom /dɔ̃m/ <n>
//   1. house, home 2.                         the "2." numbers the definition
//   (architektura) oddzielny budynek          below it, as does a lone " 3."
//    3.
//   (heraldyka) ród, rodzina, dynastia
//   2. home, house
//
// Set in (English-Polish): senses set in from the margin, homograph groups
// numbered in roman numerals, phrases with their translations:
//   house
//   I.  <N> 1.  budynek, dom
//    2.  [książek]  wydawnictwo
//    3.  be housed (be V: :housed)            a phrase, its machine-readable
//    - mieszkać                               form dropped, and its translation
//   II.  <V Phras>house up   kwaterować       a group that is a phrase
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

struct Translation {
    // As the entry's own direction shows it, a sense's domain labels before
    // its first translation: "[jur.] section".
    std::string text;
    // The same translation as a headword of the other direction: what a
    // reader would type, without labels or a leading ellipsis ("section").
    std::string word;
    // The domain labels that go with it in the other direction, its sense's
    // and its own: "[jur.]".
    std::string labels;
};

// The lines an entry's records leave out, by kind.
enum class DroppedKind { reference, synonym, note, example, definition };
constexpr size_t kDroppedKinds = 5;

enum class FreedictLayout { plain, wikdict, setIn };

// The layout of a database, told by its one-line description.
FreedictLayout freedictLayout(std::string_view description);
using DroppedLines = std::array<long, kDroppedKinds>;

// One sense of an entry as the source gives it, in UTF-8 and whole.
struct Sense {
    // The homograph group it belongs to ("I", "II"), empty when the entry has
    // none, and that group's grammar ("N", "V"); empty when the headword
    // line's grammar holds.
    std::string group;
    std::string grammar;
    std::string number;                     // "1", "2"; empty when unnumbered
    std::vector<std::string> labels;        // domain labels: "[jur.]"
    std::vector<std::string> translations;  // each item whole, labels apart
    // By translation, the grammar the source gives it ("neut" of "Haus
    // <neut>"), empty where it gives none.
    std::vector<std::string> translationGrammar;
    // A definition in the source language; several, one a line.
    std::string definition;
    std::vector<std::string> examples;      // each with its translation, as written
    // The phrase the sense translates when it is not the headword ("house
    // up", "be housed"); its translations are the phrase's, not the
    // headword's.
    std::string phrase;

    // Empties every field, keeping the lists' room.
    void clear();
};

// A phrase of the entry with the translations that are its own: records of
// their own ("on account of": "z powodu, z przyczyny").
struct Phrase {
    std::string text;
    std::vector<Translation> translations;
};

struct FreedictEntry {
    // The headword first, then its alternative forms; none when the headword
    // line holds nothing a person would type.
    std::vector<std::string> headwords;
    // Every sense's translations, in the entry's order: what the records hold.
    std::vector<Translation> translations;
    std::vector<Phrase> phrases;
    DroppedLines dropped{};

    // The whole entry, for the entry files: nothing here is cut or recoded.
    std::string pronunciation;  // without its slashes: "hˈaʊs"
    std::string grammar;        // the headword line's: "n, masc"
    std::vector<Sense> senses;
    std::vector<std::string> synonyms;
    std::vector<std::string> notes;
    std::vector<std::string> see;  // cross-references, without braces

    // Empties every field, keeping the lists' room.
    void clear();
};

// Whether the comma at position comma of text separates thousands, as in
// "$ 20,000": a digit before it and a group of three after it. Such a comma
// separates no translations.
bool groupsDigits(std::string_view text, size_t comma);

// Takes a UTF-8 entry apart. indexedHeadwords is how many headwords the
// database's index gives the entry (0 when unknown): where a headword line
// without a pronunciation holds as many forms between commas, they are its
// headwords ("iw, iew <v>"); otherwise the commas are the headword's own
// ("Motherland, the <n>").
FreedictEntry parseFreedictEntry(std::string_view text,
                                 FreedictLayout layout = FreedictLayout::plain,
                                 size_t indexedHeadwords = 0);

// Takes the entries of one database apart one after another, as
// parseFreedictEntry does each, the room of its lists and texts kept from one
// entry to the next: a large database has hundreds of thousands.
class FreedictParser {
public:
    explicit FreedictParser(FreedictLayout layout = FreedictLayout::plain) : layout_(layout) {}

    // The entry taken apart, which stays until the next one is; its texts
    // may be taken.
    FreedictEntry& parse(std::string_view text, size_t indexedHeadwords = 0);
    // The last entry taken apart, for a caller done with the parser.
    FreedictEntry entry() && { return std::move(entry_); }

private:
    FreedictLayout layout_;
    FreedictEntry entry_;
    std::vector<Sense> spareSenses_;       // emptied, their lists' room kept
    std::vector<std::string_view> lines_;  // the entry's lines that hold text
    std::vector<std::string_view> parts_;  // one line's items
};
