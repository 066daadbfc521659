#include "import/freedict_entry.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr std::string_view kEllipsis = "\u2026";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

inline std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Whether the text, with no blank at either end, has only single spaces
// between its words.
bool tidy(std::string_view text) {
    static constexpr auto kBlank = [] {
        std::array<bool, 256> blank{};
        for (const unsigned char c : std::string_view(" \t\r")) blank[c] = true;
        return blank;
    }();
    constexpr uint64_t kEveryByte = 0x0101010101010101;
    constexpr uint64_t kLow7 = kEveryByte * 0x7F;
    for (size_t i = 0; i < text.size();) {
        // Eight bytes at a time while they hold no tab, no return and no other
        // control character: then only two spaces side by side are untidy.
        // Windows overlap by a byte, so every neighbouring pair is seen.
        if (uint64_t eight; i + sizeof eight <= text.size()) {
            std::memcpy(&eight, text.data() + i, sizeof eight);
            if (((eight - kEveryByte * 0x20) & ~eight & kEveryByte * 0x80) == 0) {
                const uint64_t others = eight ^ kEveryByte * ' ';
                const uint64_t spaces = ~(((others & kLow7) + kLow7) | others | kLow7);
                if ((spaces & spaces >> 8) != 0) return false;
                i += sizeof eight - 1;
                continue;
            }
        }
        const auto c = static_cast<unsigned char>(text[i++]);
        // A space is never last: the one after it is there.
        if (kBlank[c] && (c != ' ' || text[i] == ' ')) return false;
    }
    return true;
}

// Runs of blanks become one space; none at either end.
std::string tidyBlanks(std::string_view text) {
    text = trim(text);
    // Most texts are tidy already: one copy, without building them word by word.
    if (tidy(text)) return std::string(text);
    std::string tidy;
    tidy.reserve(text.size());
    // Word by word, each run of blanks between them one space.
    for (;;) {
        size_t word = 0;
        while (word < text.size() && !isBlank(text[word])) ++word;
        tidy.append(text.data(), word);
        text.remove_prefix(word);
        if (text.empty()) return tidy;
        tidy += ' ';
        while (isBlank(text.front())) text.remove_prefix(1);
    }
}

// Without what no one types first: an ellipsis standing for the words before
// ("… and pronto!"), dots, commas and blanks.
std::string_view withoutUntypedStart(std::string_view text) {
    for (;;) {
        if (text.substr(0, kEllipsis.size()) == kEllipsis) {
            text.remove_prefix(kEllipsis.size());
        } else if (!text.empty() &&
                   (text.front() == '.' || text.front() == ',' || isBlank(text.front()))) {
            text.remove_prefix(1);
        } else {
            return text;
        }
    }
}

std::string typeable(std::string_view text) { return tidyBlanks(withoutUntypedStart(text)); }

// The end of a pronunciation "/…/" whose opening slash is at position open,
// a blank before it: a slash with no blank after it, and a closing slash at
// the end of the text or before a blank, a comma or the parenthesis around
// it ("krogenn (krogennoù /kʁoʒɛnˈu/)"). 0 when there is none.
size_t slashedEnd(std::string_view text, size_t open) {
    if (open + 1 >= text.size() || text[open] != '/' || isBlank(text[open + 1])) return 0;
    for (size_t close = text.find('/', open + 1); close != std::string_view::npos;
         close = text.find('/', close + 1)) {
        const size_t after = close + 1;
        if (after == text.size() || isBlank(text[after]) || text[after] == ',' ||
            text[after] == ')')
            return after;
    }
    return 0;
}

// The end of a pronunciation " /…/" that starts with the blank at position
// at, or 0.
size_t pronunciationEnd(std::string_view text, size_t at) {
    return at + 2 < text.size() && text[at] == ' ' ? slashedEnd(text, at + 1) : 0;
}

// Where the first pronunciation starts, or npos.
size_t findPronunciation(std::string_view text) {
    for (size_t at = text.find(" /"); at != std::string_view::npos; at = text.find(" /", at + 1))
        if (pronunciationEnd(text, at) > 0) return at;
    return std::string_view::npos;
}

// Grammar between angle brackets: "<n>", "<v, intr>", "<n, masc>", "<anv
// lec'h>".
bool isGrammar(std::string_view group) {
    if (group.size() < 3 || group.front() != '<' || group.back() != '>') return false;
    return std::all_of(group.begin() + 1, group.end() - 1, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ',' || c == '.' ||
               c == ' ' || c == '\'';
    });
}

// The grammar group starting at position at, or 0 when there is none.
size_t grammarLength(std::string_view text, size_t at) {
    const size_t close = text.find('>', at);
    if (close == std::string_view::npos) return 0;
    return isGrammar(text.substr(at, close - at + 1)) ? close - at + 1 : 0;
}

// The grammar groups of a translation, without their brackets: "neut" of
// "Haus <neut>"; several are joined by commas.
std::string grammarOf(std::string_view part) {
    std::string grammar;
    for (size_t open = part.find('<'); open != std::string_view::npos;
         open = part.find('<', open + 1)) {
        const size_t length = grammarLength(part, open);
        if (length == 0) continue;
        if (!grammar.empty()) grammar += ", ";
        grammar += part.substr(open + 1, length - 2);
        open += length - 1;
    }
    return grammar;
}

// Drops pronunciations and grammar groups.
std::string withoutPronunciationAndGrammar(std::string_view part) {
    std::string kept;
    kept.reserve(part.size() + 1);
    // Where a dropped group ends, a blank stands for it, unless a
    // parenthesis around it closes there.
    const auto dropUntil = [&](size_t end) {
        if (end == part.size() || part[end] != ')') kept += ' ';
        return end;
    };
    // Only a blank or an angle bracket may start what is dropped: the text
    // from i up to the next one is kept in one piece.
    const auto keepFrom = [&](size_t i) {
        size_t end = i + 1;
        while (end < part.size() && part[end] != ' ' && part[end] != '<') ++end;
        kept.append(part, i, end - i);
        return end;
    };
    // A pronunciation may open the text, after the comma that ended the
    // translation it belongs to: "s.,  /ˈɛs/"; otherwise the text is kept
    // after a blank up to where something may be dropped.
    size_t i = slashedEnd(part, 0);
    if (i > 0) {
        dropUntil(i);
    } else {
        kept += ' ';
        while (i < part.size() && part[i] != ' ' && part[i] != '<') ++i;
        kept.append(part, 0, i);
    }
    while (i < part.size()) {
        size_t skip = part[i] == ' ' ? pronunciationEnd(part, i) : 0;
        if (skip == 0 && part[i] == '<') {
            if (const size_t length = grammarLength(part, i)) skip = i + length;
        }
        i = skip > 0 ? dropUntil(skip) : keepFrom(i);
    }
    return kept;
}

// The bracket that closes the one at open, brackets nesting ("[[1] het
// schoonmaken]"); npos when none does.
size_t closingBracket(std::string_view text, size_t open) {
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '[') ++depth;
        if (text[i] == ']' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

// Removes every "[label]", gathering the labels.
std::string withoutLabels(std::string_view text, std::string& labels) {
    std::string kept;
    for (size_t i = 0; i < text.size();) {
        const size_t close = text[i] == '[' ? closingBracket(text, i) : std::string_view::npos;
        if (close == std::string_view::npos) {
            kept += text[i++];
            continue;
        }
        if (!labels.empty()) labels += ' ';
        labels += text.substr(i, close - i + 1);
        kept += ' ';
        i = close + 1;
    }
    return kept;
}

// Splits a sense line at its commas, except those inside brackets, braces or
// parentheses ("[Rechte; Forderungen] assign (rights, claims) to sb."). A
// grammar group with text glued to it ends a translation too: the text is the
// translation's abbreviation ("dollar sign <n>$"). The parts go to parts,
// which is emptied first: callers keep its room from one line to the next.
void splitTranslations(std::string_view line, std::vector<std::string_view>& parts) {
    // The characters that nest, separate or open grammar; the rest pass by.
    static constexpr auto kMarks = [] {
        std::array<bool, 256> marks{};
        for (const unsigned char c : std::string_view("[({])},|<")) marks[c] = true;
        return marks;
    }();
    parts.clear();
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (!kMarks[static_cast<unsigned char>(c)]) continue;
        if (c == '[' || c == '(' || c == '{') ++depth;
        if ((c == ']' || c == ')' || c == '}') && depth > 0) --depth;
        // A bar between forms separates as a comma does: "Schneider, | Schneiderin".
        if ((c == ',' || c == '|') && depth == 0 && !groupsDigits(line, i)) {
            parts.push_back(line.substr(start, i - start));
            start = i + 1;
        } else if (c == '<' && depth == 0) {
            const size_t length = grammarLength(line, i);
            const size_t after = i + length;
            if (length > 0 && after < line.size() && !isBlank(line[after]) && line[after] != ',') {
                parts.push_back(line.substr(start, after - start));
                start = after;
            }
            // A comma inside the grammar ("<n, f>") separates nothing.
            if (length > 0) i = after - 1;
        }
    }
    parts.push_back(line.substr(start));
}

// The number opening a line ("2. " or a lone "2."), or 0.
int openingNumber(std::string_view line) {
    size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    if (digits == 0 || digits > 3 || digits >= line.size() || line[digits] != '.') return 0;
    if (digits + 1 < line.size() && !isBlank(line[digits + 1])) return 0;
    return std::stoi(std::string(line.substr(0, digits)));
}

// Without its leading "1. " (or a lone "2.") when the line is the next
// numbered sense, which is then counted; a translation that merely starts
// with a number ("2. Weltkrieg") keeps it. A list may start past 1 when its
// first sense went into a note: the following line goes on with the next.
std::string_view withoutSenseNumber(std::string_view line, int& nextSense, std::string& number,
                                    std::string_view following = {}) {
    const int value = openingNumber(line);
    if (value == 0) return line;
    if (value != nextSense && openingNumber(following) != value + 1) return line;
    nextSense = value + 1;
    const size_t digits = line.find('.');
    number = line.substr(0, digits);
    return line.substr(digits + 1);
}

// Without a number and its full stop opening the text: "1. którykolwiek".
std::string_view withoutLeadingNumber(std::string_view text) {
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits == 0 || digits > 3 || digits + 1 >= text.size() || text[digits] != '.' ||
        !isBlank(text[digits + 1]))
        return text;
    return trim(text.substr(digits + 1));
}

// A line that is only a number: "3.".
bool isLoneNumber(std::string_view line) {
    line = trim(line);
    if (line.size() < 2 || line.size() > 4 || line.back() != '.') return false;
    return std::all_of(line.begin(), line.end() - 1, [](char c) { return c >= '0' && c <= '9'; });
}

// Without a number that ends the line and belongs to the line below
// ("house, home 2.").
std::string_view withoutTrailingNumber(std::string_view line) {
    line = trim(line);
    const size_t blank = line.find_last_of(" \t");
    if (blank != std::string_view::npos && isLoneNumber(line.substr(blank + 1)))
        return trim(line.substr(0, blank));
    return line;
}

// The roman numeral of a homograph group opening the line ("II.  <V> …"),
// empty when there is none; line is left after it.
std::string takeGroupNumeral(std::string_view& line) {
    size_t letters = 0;
    while (letters < line.size() && std::string_view("IVXL").find(line[letters]) != std::string_view::npos)
        ++letters;
    if (letters == 0 || letters >= line.size() || line[letters] != '.' ||
        (letters + 1 < line.size() && !isBlank(line[letters + 1])))
        return {};
    std::string numeral(line.substr(0, letters));
    line = trim(line.substr(letters + 1));
    return numeral;
}

// Without the double brackets of wiki links: "[[име́ть]]" is "име́ть".
std::string withoutWikiLinks(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 2) == "[[" || text.substr(i, 2) == "]]") {
            ++i;
            continue;
        }
        plain += text[i];
    }
    return plain;
}

// How many more brackets, braces or parentheses the text opens than it
// closes: below 0 when it closes what an earlier line opened.
int bracketDepth(std::string_view text) {
    // What each byte adds to the depth: a line is looked at byte by byte.
    static constexpr auto kStep = [] {
        std::array<signed char, 256> step{};
        for (const unsigned char c : std::string_view("([{")) step[c] = 1;
        for (const unsigned char c : std::string_view(")]}")) step[c] = -1;
        return step;
    }();
    int depth = 0;
    for (const char c : text) depth += kStep[static_cast<unsigned char>(c)];
    return depth;
}

// Whether the whole text is one parenthesis: "(zu Athen gehörig)".
bool isParenthesised(std::string_view text) {
    text = trim(text);
    if (text.size() < 2 || text.front() != '(' || text.back() != ')') return false;
    int depth = 0;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')' && --depth == 0) return false;
    }
    return true;
}

// Without a homograph's roman numeral left before the first item: "I., (anat.)
// göğüs" is "(anat.) göğüs".
std::string_view withoutGroupNumeral(std::string_view text) {
    const std::string_view rest = trim(text);
    const size_t letters = rest.find_first_not_of("IVX");
    if (letters == 0 || letters == std::string_view::npos || rest.substr(letters, 2) != ".,")
        return text;
    return rest.substr(letters + 2);
}

// Takes the sense's labels and items from what follows its number: the
// records' translations go to translations, the sense keeps each item whole.
// parts is room for the line's items.
void readTranslations(std::string_view line, Sense& sense, std::vector<Translation>& translations,
                      std::vector<std::string_view>& parts) {
    std::string_view rest = trim(line);
    // Labels before the first translation belong to the whole sense.
    std::string senseLabels;
    const size_t labelsBefore = sense.labels.size();
    while (!rest.empty() && rest.front() == '[') {
        const size_t close = closingBracket(rest, 0);
        if (close == std::string_view::npos) break;
        sense.labels.emplace_back(rest.substr(0, close + 1));
        if (!senseLabels.empty()) senseLabels += ' ';
        senseLabels += rest.substr(0, close + 1);
        rest = trim(rest.substr(close + 1));
    }
    // A line of nothing but brackets holds wiki links, not labels:
    // "[[име́ть]] [[вы́кидыш]]" is "име́ть вы́кидыш".
    std::string unlinked;
    if (rest.empty() && trim(line).substr(0, 2) == "[[") {
        unlinked = withoutWikiLinks(trim(line));
        rest = unlinked;
        sense.labels.resize(labelsBefore);
        senseLabels.clear();
    }
    bool first = true;
    splitTranslations(rest, parts);
    for (const std::string_view part : parts) {
        Translation translation;
        // Most translations are plain words: they skip the steps that would
        // copy them unchanged.
        translation.text = std::none_of(part.begin(), part.end(),
                                        [](char c) { return c == '/' || c == '<'; })
                               ? tidyBlanks(part)
                               : tidyBlanks(withoutPronunciationAndGrammar(part));
        if (translation.text.empty()) continue;
        sense.translations.push_back(translation.text);
        sense.translationGrammar.push_back(part.find('<') == std::string_view::npos
                                               ? std::string()
                                               : grammarOf(part));
        std::string ownLabels;
        translation.word = translation.text.find('[') == std::string::npos
                               // Tidy already, and so what follows its start.
                               ? std::string(withoutUntypedStart(translation.text))
                               : typeable(withoutLabels(translation.text, ownLabels));
        translation.labels = senseLabels;
        if (!ownLabels.empty())
            translation.labels += (translation.labels.empty() ? "" : " ") + ownLabels;
        if (first && !senseLabels.empty())
            translation.text = senseLabels + " " + translation.text;
        first = false;
        translations.push_back(std::move(translation));
    }
}

void addHeadword(std::string_view text, std::vector<std::string>& headwords) {
    std::string headword = typeable(text);
    if (!headword.empty() &&
        std::find(headwords.begin(), headwords.end(), headword) == headwords.end())
        headwords.push_back(std::move(headword));
}

// A form named by what it is, in braces: "pl: {majina}" is "majina".
std::string_view unlabelled(std::string_view form) {
    const size_t colon = form.find(": {");
    if (colon == std::string_view::npos || form.back() != '}' ||
        form.substr(0, colon).find_first_of(" {}") != std::string_view::npos)
        return form;
    return form.substr(colon + 3, form.size() - colon - 4);
}

// An alternative form's parentheses: "(a. D. /ˈɑː dˈeː/)", "(fo /fˈoː/, )",
// "(pl: {majina})". Several forms are separated by ", "; each may have its
// pronunciation.
void addAlternatives(std::string_view group, std::vector<std::string>& headwords) {
    size_t start = 0;
    for (;;) {
        const size_t comma = group.find(", ", start);
        std::string_view form = group.substr(start, comma - start);
        form = unlabelled(trim(form.substr(0, findPronunciation(form))));
        addHeadword(form, headwords);
        if (comma == std::string_view::npos) return;
        start = comma + 2;
    }
}

// After the pronunciations: more pronunciations, alternative forms in
// parentheses and grammar in angle brackets, in any order. A parenthesis
// closes where the next group or the line begins, so a form may hold
// parentheses itself ("(:-))").
void addAfterPronunciation(std::string_view rest, FreedictEntry& entry) {
    for (rest = trim(rest); !rest.empty(); rest = trim(rest)) {
        // The blank before it was trimmed off.
        if (const size_t end = slashedEnd(rest, 0)) {
            entry.pronunciation += ", ";
            entry.pronunciation += rest.substr(1, end - 2);
            rest.remove_prefix(end);
        } else if (rest.front() == '<') {
            const size_t close = rest.find('>');
            if (close == std::string_view::npos) return;
            if (entry.grammar.empty()) entry.grammar = rest.substr(1, close - 1);
            rest.remove_prefix(close + 1);
        } else if (rest.front() == '(') {
            size_t close = rest.find(')');
            for (; close != std::string_view::npos; close = rest.find(')', close + 1)) {
                const std::string_view after = trim(rest.substr(close + 1));
                if (after.empty() || after.front() == '(' || after.front() == '<') break;
            }
            if (close == std::string_view::npos) return;
            addAlternatives(rest.substr(1, close - 1), entry.headwords);
            rest.remove_prefix(close + 1);
        } else {
            return;
        }
    }
}

// Where forms of the headword in parentheses end a line without pronunciation
// or grammar: "azenez (azenezed)", "amfeudad (amfeudadoù)". Parentheses whose
// words do not start as the headword does are its own: "occurrence (rare)".
size_t inflectedForms(std::string_view line) {
    const size_t open = line.rfind(" (");
    if (open == std::string_view::npos || open < 3 || line.back() != ')') return std::string_view::npos;
    const std::string_view stem = line.substr(0, 3);
    const std::string_view group = line.substr(open + 2, line.size() - open - 3);
    if (group.find_first_of("()") != std::string_view::npos) return std::string_view::npos;
    for (size_t start = 0;;) {
        const size_t comma = group.find(", ", start);
        if (trim(group.substr(start, comma - start)).substr(0, 3) != stem)
            return std::string_view::npos;
        if (comma == std::string_view::npos) return open;
        start = comma + 2;
    }
}

// forms is room for the forms before a pronunciation.
void parseHeadwordLine(std::string_view line, FreedictEntry& entry,
                       std::vector<std::string_view>& forms, size_t indexedHeadwords = 0) {
    // Set in by a blank, the line starts with the context the headword is
    // used in: " (saladenn a.) a bep seurt".
    if (line.substr(0, 2) == " (") {
        const size_t close = line.find(") ");
        if (close != std::string_view::npos) line.remove_prefix(close + 2);
    }
    // Or with where and how the word is used, kept as notes: " [Am.]
    // aeromoza /…/", " [coloq.]  [Esp.] chachi /…/".
    while (line.substr(0, 2) == " [") {
        const size_t close = line.find("] ");
        if (close == std::string_view::npos) break;
        entry.notes.emplace_back(line.substr(1, close));
        line.remove_prefix(close + 1);
        while (line.substr(0, 2) == "  ") line.remove_prefix(1);
    }
    line = trim(line);
    // Forms each with its pronunciation and grammar, one after the other:
    // "afro /ˈafɾo/ <n, m>, afropeinado /ˌafɾopeɪnˈaðo/ <n, m>".
    for (size_t comma = line.find(", "); comma != std::string_view::npos;
         comma = line.find(", ", comma + 1)) {
        if (comma == 0 || (line[comma - 1] != '/' && line[comma - 1] != '>')) continue;
        const std::string_view before = line.substr(0, comma);
        if (std::count(before.begin(), before.end(), '(') !=
            std::count(before.begin(), before.end(), ')'))
            continue;
        const std::string_view rest = line.substr(comma + 2);
        if (findPronunciation(rest) == std::string_view::npos) continue;
        parseHeadwordLine(line.substr(0, comma), entry, forms);
        FreedictEntry other;
        parseHeadwordLine(rest, other, forms);
        for (const std::string& form : other.headwords) addHeadword(form, entry.headwords);
        return;
    }
    const size_t pronunciation = findPronunciation(line);
    if (pronunciation != std::string_view::npos) {
        const size_t end = pronunciationEnd(line, pronunciation);
        FreedictEntry after;
        after.pronunciation = line.substr(pronunciation + 2, end - pronunciation - 3);
        addAfterPronunciation(line.substr(end), after);
        // Forms that each have their pronunciation, one after the other:
        // "último, última /ˈultimo/ /ˈultima/", "modisto, | modista".
        splitTranslations(line.substr(0, pronunciation), forms);
        std::erase_if(forms, [](std::string_view form) { return trim(form).empty(); });
        const auto pronunciations = static_cast<size_t>(
            1 + std::count(after.pronunciation.begin(), after.pronunciation.end(), ','));
        if (forms.size() > 1 && forms.size() == pronunciations) {
            for (const std::string_view form : forms) addHeadword(form, entry.headwords);
        } else {
            addHeadword(line.substr(0, pronunciation), entry.headwords);
        }
        for (const std::string& form : after.headwords) addHeadword(form, entry.headwords);
        entry.pronunciation = std::move(after.pronunciation);
        entry.grammar = std::move(after.grammar);
        return;
    }
    // Without a pronunciation, grammar ends the headword; alternative forms
    // may follow it: "abad <g> (ebed, abaded)". Forms the index lists apart
    // may come before it: "iw, iew <v>".
    for (size_t grammar = line.find(" <"); grammar != std::string_view::npos;
         grammar = line.find(" <", grammar + 1)) {
        if (grammarLength(line, grammar + 1) == 0) continue;
        const std::string_view forms = line.substr(0, grammar);
        const auto count = static_cast<size_t>(1 + std::count(forms.begin(), forms.end(), ','));
        if (count > 1 && count <= indexedHeadwords &&
            forms.find_first_of("()") == std::string_view::npos)
            addAlternatives(forms, entry.headwords);
        else
            addHeadword(forms, entry.headwords);
        addAfterPronunciation(line.substr(grammar), entry);
        return;
    }
    if (const size_t forms = inflectedForms(line); forms != std::string_view::npos) {
        addHeadword(line.substr(0, forms), entry.headwords);
        addAfterPronunciation(line.substr(forms), entry);
        return;
    }
    addHeadword(line, entry.headwords);
}

DroppedKind droppedKind(std::string_view line) {
    if (line.substr(0, 4) == "see:") return DroppedKind::reference;
    if (line.substr(0, 7) == "Synonym" || line.substr(0, 7) == "Antonym")
        return DroppedKind::synonym;
    if (line.substr(0, 5) == "Note:") return DroppedKind::note;
    return DroppedKind::example;
}

// Adds the words between braces: "{Gipfel…}, {Spitzen…}"; the text after
// the colon when there are none.
void addBraced(std::string_view text, std::vector<std::string>& words) {
    const size_t before = words.size();
    for (size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', open + 1)) {
        const size_t close = text.find('}', open);
        if (close == std::string_view::npos) break;
        words.push_back(tidyBlanks(text.substr(open + 1, close - open - 1)));
    }
    if (words.size() == before) words.push_back(tidyBlanks(text.substr(text.find(':') + 1)));
}

// A phrase as the set-in layout writes it, without its machine-readable form
// "(be V: :housed)", its pronunciation or the stars around it.
std::string phraseText(std::string_view text) {
    text = trim(text);
    if (!text.empty() && text.back() == ')') {
        // The parenthesis that the last one closes: the form may nest them.
        size_t open = text.size() - 1;
        for (int depth = 0; open > 0; --open) {
            if (text[open] == ')') ++depth;
            if (text[open] == '(' && --depth == 0) break;
        }
        if (text[open] == '(' && text.substr(open).find(':') != std::string_view::npos)
            text = trim(text.substr(0, open));
    }
    if (const size_t at = findPronunciation(text); at != std::string_view::npos)
        text = trim(text.substr(0, at));
    while (!text.empty() && text.front() == '*') text.remove_prefix(1);
    while (!text.empty() && text.back() == '*') text.remove_suffix(1);
    return tidyBlanks(text);
}

// Reads an entry line by line into entry, the layout deciding what each line
// is. The entry, senses to reuse and lists of lines and of a line's parts
// come from the parser, which keeps their room from one entry to the next.
class EntryReader {
public:
    EntryReader(FreedictLayout layout, size_t indexedHeadwords, FreedictEntry& entry,
                std::vector<Sense>& spareSenses, std::vector<std::string_view>& lines,
                std::vector<std::string_view>& parts)
        : layout_(layout),
          indexedHeadwords_(indexedHeadwords),
          entry_(entry),
          spareSenses_(spareSenses),
          lines_(lines),
          parts_(parts) {
        // The senses of the entry before lend their lists to this one's.
        for (Sense& sense : entry_.senses) spareSenses_.push_back(std::move(sense));
        entry_.clear();
        lines_.clear();
    }

    void read(std::string_view text) {
        while (!text.empty()) {
            const size_t end = text.find('\n');
            const std::string_view line = text.substr(0, end);
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            if (!trim(line).empty()) lines_.push_back(line);
        }
        if (lines_.empty()) return;
        parseHeadwordLine(lines_.front(), entry_, parts_, indexedHeadwords_);
        // The set-in layout gives a word's spellings on one line: "adapter,
        // adaptor".
        if (layout_ == FreedictLayout::setIn && entry_.headwords.size() == 1 &&
            entry_.headwords.front().find(", ") != std::string::npos) {
            const std::string forms = entry_.headwords.front();
            entry_.headwords.clear();
            addAlternatives(forms, entry_.headwords);
        }
        for (next_ = 1; next_ < lines_.size();) {
            const std::string_view line = lines_[next_++];
            switch (layout_) {
            case FreedictLayout::plain: readPlain(line); break;
            case FreedictLayout::wikdict: readWikdict(line); break;
            case FreedictLayout::setIn: readSetIn(line); break;
            }
        }
    }

private:
    Sense& newSense(std::string number) {
        if (spareSenses_.empty()) {
            entry_.senses.emplace_back();
        } else {
            entry_.senses.push_back(std::move(spareSenses_.back()));
            spareSenses_.pop_back();
            entry_.senses.back().clear();
        }
        Sense& sense = entry_.senses.back();
        sense.group = group_;
        sense.grammar = groupGrammar_;
        sense.number = std::move(number);
        sense.phrase = groupPhrase_;
        return sense;
    }

    Sense& currentSense() { return entry_.senses.empty() ? newSense({}) : entry_.senses.back(); }

    // A sense's translations go to the headword, or to the phrase it translates.
    void addTranslations(std::string_view rest, Sense& sense) {
        std::vector<Translation>* to = &entry_.translations;
        if (!sense.phrase.empty()) {
            if (entry_.phrases.empty() || entry_.phrases.back().text != sense.phrase)
                entry_.phrases.push_back({sense.phrase, {}});
            to = &entry_.phrases.back().translations;
        }
        readTranslations(rest, sense, *to, parts_);
    }

    void readSenseLine(std::string_view content) {
        std::string number;
        const std::string_view following = next_ < lines_.size() ? trim(lines_[next_]) : "";
        const std::string_view rest = withoutSenseNumber(trim(content), nextSense_, number, following);
        if (isParenthesised(rest)) {
            // A remark on the word, not a translation: "(Ägypter wurden nicht
            // mit diesem Begriff bezeichnet)" before "2. Nordafrikaner".
            drop(DroppedKind::note);
            entry_.notes.push_back(tidyBlanks(trim(rest).substr(1, trim(rest).size() - 2)));
            return;
        }
        addTranslations(withoutGroupNumeral(rest), newSense(std::move(number)));
    }

    // Whether a sense line that leaves a parenthesis open goes on at the
    // margin below, where a line closes it: "3. (pra)leisti (laiką),
    // (iš)eikvoti (energiją ir" and "pan.)". A line that closes nothing is the
    // next sense.
    bool goesOnBelow(std::string_view line) const {
        if (next_ >= lines_.size()) return false;
        // Most lines close what they open, which settles it at once.
        const std::string_view below = lines_[next_];
        return bracketDepth(line) > 0 && !isBlank(below.front()) && openingNumber(below) == 0 &&
               bracketDepth(below) < 0;
    }

    void drop(DroppedKind kind) { ++entry_.dropped[static_cast<size_t>(kind)]; }

    // Senses start at the margin; one with a leading domain label may be set
    // in by one blank. Anything further in is commentary.
    void readPlain(std::string_view line) {
        const size_t indent = line.find_first_not_of(" \t");
        const std::string_view content = trim(line.substr(indent));
        if (indent == 0 || (indent == 1 && content.front() == '[')) {
            if (!goesOnBelow(content)) {
                readSenseLine(content);
                return;
            }
            std::string joined(content);
            while (goesOnBelow(joined)) joined += " " + std::string(trim(lines_[next_++]));
            readSenseLine(joined);
            return;
        }
        const DroppedKind kind = droppedKind(content);
        drop(kind);
        switch (kind) {
        case DroppedKind::reference:
            addBraced(content, entry_.see);
            break;
        case DroppedKind::synonym:
            if (content.substr(0, 7) == "Synonym") {
                addBraced(content, entry_.synonyms);
                break;
            }
            entry_.notes.push_back(tidyBlanks(content));
            break;
        case DroppedKind::note: entry_.notes.push_back(tidyBlanks(content.substr(5))); break;
        default: currentSense().examples.push_back(tidyBlanks(content)); break;
        }
    }

    // A sense is a line of translations, numbered when there are several,
    // and the definitions under it.
    void readWikdict(std::string_view line) {
        if (isLoneNumber(line)) return;
        // Under an unnumbered sense a numbered line is a definition: "1.
        // scheikundig element met symbool Al".
        const bool numbered = entry_.senses.empty() || !entry_.senses.front().number.empty();
        std::string number;
        const std::string_view rest = line.front() == ' ' || !numbered
                                          ? line
                                          : withoutSenseNumber(line, nextSense_, number);
        if (!number.empty() || entry_.senses.empty()) {
            addTranslations(withoutTrailingNumber(rest), newSense(std::move(number)));
            return;
        }
        Sense& sense = entry_.senses.back();
        if (!sense.definition.empty()) sense.definition += '\n';
        sense.definition += withoutTrailingNumber(line);
        drop(DroppedKind::definition);
    }

    // The next line translates a phrase: " - mieszkać".
    bool translationLineFollows() const {
        return next_ < lines_.size() && trim(lines_[next_]).substr(0, 2) == "- ";
    }

    void readSetIn(std::string_view line) {
        std::string_view content = trim(line);
        const std::string numeral = takeGroupNumeral(content);
        if (!numeral.empty()) {
            group_ = numeral;
            groupGrammar_.clear();
            groupPhrase_.clear();
            nextSense_ = 1;
        }
        // A part of speech opens a group, or a word's only senses: " <Adj> 1.  pełen".
        const size_t grammar = !content.empty() && content.front() == '<' ? grammarLength(content, 0) : 0;
        if (grammar > 0) {
            groupGrammar_ = content.substr(1, grammar - 2);
            content.remove_prefix(grammar);
        }
        if (!numeral.empty() || grammar > 0) {
            // Text glued to the grammar is the phrase the group translates:
            // "<V Phras>water down   rozwadniać".
            if (!content.empty() && !isBlank(content.front())) {
                const size_t gap = content.find("  ");
                groupPhrase_ = phraseText(content.substr(0, gap));
                content = gap == std::string_view::npos ? std::string_view() : content.substr(gap);
            }
            content = trim(content);
            if (content.empty() && !groupPhrase_.empty()) {
                // "II.   ally oneself with (…)" with " - sprzymierzać się" below.
                if (translationLineFollows())
                    addTranslations(trim(lines_[next_++]).substr(2), newSense({}));
                return;
            }
        }
        std::string number;
        std::string_view rest = trim(withoutSenseNumber(content, nextSense_, number));
        // Senses of a sense are numbered again from 1: " 2.  1. którykolwiek",
        // " 2. jakikolwiek". Their numbers are markers too.
        rest = withoutLeadingNumber(rest);
        Sense& sense = newSense(std::move(number));
        // A phrase and, on the line below, its translation.
        if (translationLineFollows()) {
            sense.phrase = phraseText(rest);
            addTranslations(trim(lines_[next_++]).substr(2), sense);
            return;
        }
        // A form of the headword with its translation: "2. accounts  rachunki".
        if (!sense.number.empty() && content.substr(sense.number.size() + 1, 2) != "  ") {
            if (const size_t gap = rest.find("  "); gap != std::string_view::npos) {
                sense.phrase = phraseText(rest.substr(0, gap));
                rest = rest.substr(gap);
            }
        }
        addTranslations(rest, sense);
    }

    FreedictLayout layout_;
    size_t indexedHeadwords_;
    FreedictEntry& entry_;
    std::vector<Sense>& spareSenses_;
    std::vector<std::string_view>& lines_;
    std::vector<std::string_view>& parts_;
    size_t next_ = 0;  // the line after the one being read
    int nextSense_ = 1;
    std::string group_, groupGrammar_, groupPhrase_;
};

}  // namespace

bool groupsDigits(std::string_view text, size_t comma) {
    const auto digit = [&](size_t at) {
        return at < text.size() && text[at] >= '0' && text[at] <= '9';
    };
    return comma > 0 && digit(comma - 1) && digit(comma + 1) && digit(comma + 2) &&
           digit(comma + 3) && !digit(comma + 4);
}

FreedictLayout freedictLayout(std::string_view description) {
    if (description.find("WikDict") != std::string_view::npos) return FreedictLayout::wikdict;
    // The Piotrowski-Saloni English-Polish dictionary, converted from print.
    if (description.find("Piotrowski") != std::string_view::npos) return FreedictLayout::setIn;
    return FreedictLayout::plain;
}

void Sense::clear() {
    group.clear();
    grammar.clear();
    number.clear();
    labels.clear();
    translations.clear();
    translationGrammar.clear();
    definition.clear();
    examples.clear();
    phrase.clear();
}

void FreedictEntry::clear() {
    headwords.clear();
    translations.clear();
    phrases.clear();
    dropped = {};
    pronunciation.clear();
    grammar.clear();
    senses.clear();
    synonyms.clear();
    notes.clear();
    see.clear();
}

FreedictEntry& FreedictParser::parse(std::string_view text, size_t indexedHeadwords) {
    EntryReader(layout_, indexedHeadwords, entry_, spareSenses_, lines_, parts_).read(text);
    return entry_;
}

FreedictEntry parseFreedictEntry(std::string_view text, FreedictLayout layout,
                                 size_t indexedHeadwords) {
    FreedictParser parser(layout);
    parser.parse(text, indexedHeadwords);
    return std::move(parser).entry();
}
