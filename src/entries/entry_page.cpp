#include "entries/entry_page.h"

#include <algorithm>

namespace {

void appendJoined(std::string& out, const FieldTexts& texts, std::string_view separator) {
    bool first = true;
    for (const std::string_view text : texts) {
        if (!first) out += separator;
        out += text;
        first = false;
    }
}

void endLine(EntryPage& page) { page.lineEnds.push_back(page.text.size()); }

// A text of several lines, as a definition the source spreads over lines,
// set in line by line after the lead.
void appendSetIn(EntryPage& page, std::string_view lead, std::string_view text) {
    for (size_t start = 0, end = 0; start <= text.size(); start = end + 1) {
        end = std::min(text.find('\n', start), text.size());
        page.text.append(lead).append(text.substr(start, end - start));
        endLine(page);
    }
}

void appendAngled(std::string& out, std::string_view grammar) {
    out.append("<").append(grammar).append(">");
}

// The headword line: the headword, its forms, pronunciation and grammar.
void appendHeadLine(const EntryView& entry, EntryPage& entryPage) {
    std::string& page = entryPage.text;
    page += entry.headword;
    if (!entry.forms.empty()) {
        page += " (";
        appendJoined(page, entry.forms, ", ");
        page += ")";
    }
    if (!entry.pronunciation.empty()) page.append(" /").append(entry.pronunciation).append("/");
    if (!entry.grammar.empty()) {
        page += " ";
        appendAngled(page, entry.grammar);
    }
    endLine(entryPage);
}

void appendSense(const EntrySenseView& sense, EntryPage& entryPage) {
    std::string& page = entryPage.text;
    const size_t lineStart = page.size();
    page += "  ";
    if (!sense.number.empty()) page.append(sense.number).append(". ");
    if (!sense.grammar.empty()) {
        appendAngled(page, sense.grammar);
        page += " ";
    }
    if (!sense.labels.empty()) {
        appendJoined(page, sense.labels, " ");
        page += " ";
    }
    appendJoined(page, sense.translations, ", ");
    if (!sense.from.empty()) page.append("  (sense ").append(sense.from).append(")");
    // A sense with nothing on its line but what sets it in has no line.
    while (page.size() > lineStart && page.back() == ' ') page.pop_back();
    if (page.size() - lineStart > 2) endLine(entryPage);
    else page.resize(lineStart);
    constexpr std::string_view indent = "     ";
    if (!sense.definition.empty()) appendSetIn(entryPage, indent, sense.definition);
    for (const std::string_view example : sense.examples) appendSetIn(entryPage, indent, example);
}

}  // namespace

void appendEntryPage(const EntryView& entry, EntryPage& entryPage) {
    std::string& page = entryPage.text;
    appendHeadLine(entry, entryPage);
    std::string_view group;
    for (const EntrySenseView& sense : entry.senses) {
        if (!sense.group.empty() && sense.group != group) {
            page.append(" ").append(sense.group).append(".");
            endLine(entryPage);
        }
        group = sense.group;
        appendSense(sense, entryPage);
    }
    if (!entry.synonyms.empty()) {
        page += "  Synonyms: ";
        appendJoined(page, entry.synonyms, ", ");
        endLine(entryPage);
    }
    for (const std::string_view note : entry.notes) appendSetIn(entryPage, "  Note: ", note);
    if (!entry.see.empty()) {
        page += "  See: ";
        appendJoined(page, entry.see, ", ");
        endLine(entryPage);
    }
}
