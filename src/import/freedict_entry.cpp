#include "import/freedict_entry.h"

#include <algorithm>

namespace {

constexpr std::string_view kEllipsis = "\u2026";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trim(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Runs of blanks become one space; none at either end.
std::string tidyBlanks(std::string_view text) {
    text = trim(text);
    std::string tidy;
    tidy.reserve(text.size());
    bool blank = false;
    for (const char c : text) {
        if (isBlank(c)) {
            blank = true;
            continue;
        }
        if (blank) tidy += ' ';
        tidy += c;
        blank = false;
    }
    return tidy;
}

// Without what no one types first: an ellipsis standing for the words before
// ("… and pronto!"), dots, commas and blanks.
std::string typeable(std::string_view text) {
    for (;;) {
        if (text.substr(0, kEllipsis.size()) == kEllipsis) {
            text.remove_prefix(kEllipsis.size());
        } else if (!text.empty() &&
                   (text.front() == '.' || text.front() == ',' || isBlank(text.front()))) {
            text.remove_prefix(1);
        } else {
            return tidyBlanks(text);
        }
    }
}

// The end of a pronunciation " /…/" that starts with the blank at position
// at: a slash with no blank after it, and a closing slash at the end of the
// text or before a blank or a comma. 0 when there is none.
size_t pronunciationEnd(std::string_view text, size_t at) {
    if (at + 2 >= text.size() || text[at] != ' ' || text[at + 1] != '/' || isBlank(text[at + 2]))
        return 0;
    for (size_t close = text.find('/', at + 2); close != std::string_view::npos;
         close = text.find('/', close + 1)) {
        const size_t after = close + 1;
        if (after == text.size() || isBlank(text[after]) || text[after] == ',') return after;
    }
    return 0;
}

// Where the first pronunciation starts, or npos.
size_t findPronunciation(std::string_view text) {
    for (size_t at = text.find(" /"); at != std::string_view::npos; at = text.find(" /", at + 1))
        if (pronunciationEnd(text, at) > 0) return at;
    return std::string_view::npos;
}

// Grammar between angle brackets: "<n>", "<v, intr>", "<n, masc>".
bool isGrammar(std::string_view group) {
    if (group.size() < 3 || group.front() != '<' || group.back() != '>') return false;
    return std::all_of(group.begin() + 1, group.end() - 1, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ',' || c == '.' ||
               c == ' ';
    });
}

// The grammar group starting at position at, or 0 when there is none.
size_t grammarLength(std::string_view text, size_t at) {
    const size_t close = text.find('>', at);
    if (close == std::string_view::npos) return 0;
    return isGrammar(text.substr(at, close - at + 1)) ? close - at + 1 : 0;
}

// Drops pronunciations and grammar groups.
std::string withoutPronunciationAndGrammar(std::string_view part) {
    // A pronunciation may open the text, after the comma that ended the
    // translation it belongs to: "s.,  /ˈɛs/".
    const std::string text = " " + std::string(part);
    std::string kept;
    for (size_t i = 0; i < text.size();) {
        size_t skip = text[i] == ' ' ? pronunciationEnd(text, i) : 0;
        if (skip == 0 && text[i] == '<') {
            if (const size_t length = grammarLength(text, i)) skip = i + length;
        }
        if (skip > 0) {
            kept += ' ';
            i = skip;
        } else {
            kept += text[i++];
        }
    }
    return kept;
}

// Removes every "[label]", gathering the labels.
std::string withoutLabels(std::string_view text, std::string& labels) {
    std::string kept;
    for (size_t i = 0; i < text.size();) {
        const size_t close = text[i] == '[' ? text.find(']', i) : std::string_view::npos;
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

// Splits a sense line at its commas, except those inside brackets or
// parentheses ("[Rechte; Forderungen] assign (rights, claims) to sb."). A
// grammar group with text glued to it ends a translation too: the text is the
// translation's abbreviation ("dollar sign <n>$").
std::vector<std::string_view> splitTranslations(std::string_view line) {
    std::vector<std::string_view> parts;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '[' || c == '(') ++depth;
        if ((c == ']' || c == ')') && depth > 0) --depth;
        if (c == ',' && depth == 0) {
            parts.push_back(line.substr(start, i - start));
            start = i + 1;
        } else if (c == '<' && depth == 0) {
            const size_t length = grammarLength(line, i);
            const size_t after = i + length;
            if (length > 0 && after < line.size() && !isBlank(line[after]) && line[after] != ',') {
                parts.push_back(line.substr(start, after - start));
                start = after;
                i = after - 1;
            }
        }
    }
    parts.push_back(line.substr(start));
    return parts;
}

// Without its leading "1. " (or a lone "2.") when the line is the next
// numbered sense, which is then counted; a translation that merely starts
// with a number ("2. Weltkrieg") keeps it.
std::string_view withoutSenseNumber(std::string_view line, int& nextSense) {
    size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    if (digits == 0 || digits > 3 || digits >= line.size() || line[digits] != '.') return line;
    if (digits + 1 < line.size() && !isBlank(line[digits + 1])) return line;
    if (std::stoi(std::string(line.substr(0, digits))) != nextSense) return line;
    ++nextSense;
    return line.substr(digits + 1);
}

void addSense(std::string_view line, int& nextSense, std::vector<Translation>& translations) {
    std::string_view rest = trim(withoutSenseNumber(trim(line), nextSense));
    // Labels before the first translation belong to the whole sense.
    std::string senseLabels;
    while (!rest.empty() && rest.front() == '[') {
        const size_t close = rest.find(']');
        if (close == std::string_view::npos) break;
        if (!senseLabels.empty()) senseLabels += ' ';
        senseLabels += rest.substr(0, close + 1);
        rest = trim(rest.substr(close + 1));
    }
    bool first = true;
    for (const std::string_view part : splitTranslations(rest)) {
        Translation translation;
        // Most translations are plain words: they skip the steps that would
        // copy them unchanged.
        translation.text = part.find_first_of("/<") == std::string_view::npos
                               ? tidyBlanks(part)
                               : tidyBlanks(withoutPronunciationAndGrammar(part));
        if (translation.text.empty()) continue;
        std::string ownLabels;
        translation.word = translation.text.find('[') == std::string::npos
                               ? typeable(translation.text)
                               : typeable(withoutLabels(translation.text, ownLabels));
        translation.labels = senseLabels;
        if (!ownLabels.empty())
            translation.labels += (translation.labels.empty() ? "" : " ") + ownLabels;
        if (first && !senseLabels.empty()) translation.text = senseLabels + " " + translation.text;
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

// An alternative form's parentheses: "(a. D. /ˈɑː dˈeː/)", "(fo /fˈoː/, )".
// Several forms are separated by ", "; each may have its pronunciation.
void addAlternatives(std::string_view group, std::vector<std::string>& headwords) {
    size_t start = 0;
    for (;;) {
        const size_t comma = group.find(", ", start);
        std::string_view form = group.substr(start, comma - start);
        form = form.substr(0, findPronunciation(form));
        addHeadword(form, headwords);
        if (comma == std::string_view::npos) return;
        start = comma + 2;
    }
}

// After the pronunciation: alternative forms in parentheses and grammar in
// angle brackets, in any order. A parenthesis closes where the next group or
// the line begins, so a form may hold parentheses itself ("(:-))").
void addAfterPronunciation(std::string_view rest, std::vector<std::string>& headwords) {
    for (rest = trim(rest); !rest.empty(); rest = trim(rest)) {
        if (rest.front() == '<') {
            const size_t close = rest.find('>');
            if (close == std::string_view::npos) return;
            rest.remove_prefix(close + 1);
        } else if (rest.front() == '(') {
            size_t close = rest.find(')');
            for (; close != std::string_view::npos; close = rest.find(')', close + 1)) {
                const std::string_view after = trim(rest.substr(close + 1));
                if (after.empty() || after.front() == '(' || after.front() == '<') break;
            }
            if (close == std::string_view::npos) return;
            addAlternatives(rest.substr(1, close - 1), headwords);
            rest.remove_prefix(close + 1);
        } else {
            return;
        }
    }
}

void parseHeadwordLine(std::string_view line, std::vector<std::string>& headwords) {
    line = trim(line);
    const size_t pronunciation = findPronunciation(line);
    if (pronunciation != std::string_view::npos) {
        addHeadword(line.substr(0, pronunciation), headwords);
        addAfterPronunciation(line.substr(pronunciationEnd(line, pronunciation)), headwords);
        return;
    }
    // Without a pronunciation only trailing grammar is told apart.
    const size_t grammar = line.rfind(" <");
    if (grammar != std::string_view::npos && isGrammar(trim(line.substr(grammar))))
        line = line.substr(0, grammar);
    addHeadword(line, headwords);
}

DroppedKind droppedKind(std::string_view line) {
    if (line.substr(0, 4) == "see:") return DroppedKind::reference;
    if (line.substr(0, 7) == "Synonym" || line.substr(0, 7) == "Antonym")
        return DroppedKind::synonym;
    if (line.substr(0, 5) == "Note:") return DroppedKind::note;
    return DroppedKind::example;
}

}  // namespace

FreedictEntry parseFreedictEntry(std::string_view text) {
    FreedictEntry entry;
    bool headwordSeen = false;
    int nextSense = 1;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (trim(line).empty()) continue;
        if (!headwordSeen) {
            parseHeadwordLine(line, entry.headwords);
            headwordSeen = true;
            continue;
        }
        const size_t indent = line.find_first_not_of(" \t");
        const std::string_view content = line.substr(indent);
        // Senses start at the margin; one with a leading domain label may be
        // set in by one blank. Anything further in is commentary.
        if (indent == 0 || (indent == 1 && content.front() == '[')) {
            addSense(content, nextSense, entry.translations);
        } else {
            ++entry.dropped[static_cast<size_t>(droppedKind(content))];
        }
    }
    return entry;
}
