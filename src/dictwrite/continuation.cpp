#include "dictwrite/continuation.h"

namespace {

bool opens(char c) { return c == '(' || c == '[' || c == '{'; }

char closerOf(char c) { return c == '(' ? ')' : c == '[' ? ']' : '}'; }

std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The brackets, braces and parentheses the text leaves open, outermost
// first; a closing one of another kind closes nothing ("[slaven...)]").
std::vector<size_t> unclosed(std::string_view text) {
    std::vector<size_t> open;
    for (size_t i = 0; i < text.size(); ++i) {
        if (opens(text[i])) open.push_back(i);
        if (!open.empty() && text[i] == closerOf(text[open.back()])) open.pop_back();
    }
    return open;
}

// Where the first bracket, brace or parenthesis that does not pair up stands:
// one left open, or one that closes what is not open ("ri)("); npos when all
// pair up. Inside brackets, a closing one of another kind is text.
size_t firstUnpaired(std::string_view text) {
    std::vector<size_t> open;
    for (size_t i = 0; i < text.size(); ++i) {
        if (opens(text[i])) {
            open.push_back(i);
        } else if (text[i] == ')' || text[i] == ']' || text[i] == '}') {
            if (open.empty()) return i;
            if (text[i] == closerOf(text[open.back()])) open.pop_back();
        }
    }
    return open.empty() ? std::string_view::npos : open.front();
}

// The item's beginning up to the end of its last word within width bytes.
std::string_view cutAtWord(std::string_view item, size_t width) {
    const size_t blank = item.rfind(' ', width);
    if (blank == std::string_view::npos) return item.substr(0, width);
    return trimmed(item.substr(0, blank));
}

// Without the bracketed groups that open the item: its labels or the
// definition of its sense ("[Tournure; tenue pleine d'aisance et de
// laisser-aller] aşırı serbestlik").
std::string_view withoutLeadingGroups(std::string_view item) {
    while (!item.empty() && opens(item.front())) {
        std::string expected;  // the closing brackets due, innermost last
        size_t end = 0;
        do {
            if (opens(item[end])) expected += closerOf(item[end]);
            else if (item[end] == expected.back()) expected.pop_back();
            ++end;
        } while (end < item.size() && !expected.empty());
        if (!expected.empty()) return item;
        item = trimmed(item.substr(end));
    }
    return item;
}

// An item longer than width bytes, cut so that every bracket it keeps is
// closed: after its last word that fits, or before a bracket the cut would
// leave open ("einantis analogiškas pareigas (kitoje įstaigoje ..." keeps
// "einantis analogiškas pareigas"). Labels that open an item give way to its
// words; an item all in brackets keeps its first words and the brackets
// closed. An item whose own brackets do not pair up is cut after a word.
std::string cutToFit(std::string_view item, size_t width) {
    const std::string_view cut = cutAtWord(item, width);
    if (firstUnpaired(item) != std::string_view::npos) return std::string(cut);
    const size_t unpaired = firstUnpaired(cut);
    if (unpaired == std::string_view::npos) return std::string(cut);
    // What comes before the bracket counts when it holds words, not only labels.
    if (const std::string_view before = trimmed(cut.substr(0, unpaired));
        !withoutLeadingGroups(before).empty())
        return std::string(before);
    if (const std::string_view words = withoutLeadingGroups(item);
        !words.empty() && words.size() < item.size())
        return words.size() <= width ? std::string(words) : cutToFit(words, width);
    for (size_t shorter = width; shorter > 0; --shorter) {
        std::string closed(cutAtWord(item, shorter));
        const std::vector<size_t> left = unclosed(closed);
        for (auto at = left.rbegin(); at != left.rend(); ++at) closed += closerOf(closed[*at]);
        if (closed.size() <= width) return closed;
    }
    return {};
}

}  // namespace

ContinuedTranslation continueTranslation(std::string_view translation, size_t width) {
    ContinuedTranslation continued;
    if (translation.size() <= width) {
        continued.parts.emplace_back(translation);
        return continued;
    }
    std::string part;
    for (size_t from = 0; from <= translation.size();) {
        const size_t comma = std::min(translation.find(',', from), translation.size());
        std::string item(trimmed(translation.substr(from, comma - from)));
        from = comma + 1;
        if (item.empty()) continue;
        if (item.size() > width) {
            item = cutToFit(item, width);
            ++continued.itemsCut;
        }
        if (!part.empty() && part.size() + 2 + item.size() <= width) {
            part.append(", ").append(item);
            continue;
        }
        if (!part.empty()) continued.parts.push_back(std::move(part));
        part = std::move(item);
    }
    // Nothing but commas and blanks: the word keeps one record, as a short
    // translation of that kind would.
    if (!part.empty() || continued.parts.empty()) continued.parts.push_back(std::move(part));
    return continued;
}
