#include "entries/entry_page.h"

#include <cstring>

// Set for every look-up of lexaro-lookup --entry: each field is walked once
// and copied in, without a pass to find out whether a list is empty.

namespace {

void endLine(EntryPage& page) { page.lineEnds.push_back(page.text.size()); }

// The texts of the fields with fields' tag, separator between them.
void appendJoined(std::string& out, const FieldTexts& texts, std::string_view separator) {
    const char tag = texts.tag();
    std::string_view rest = texts.fields();
    std::string_view text;
    char fieldTag = 0;
    bool first = true;
    while (!rest.empty()) {
        takeField(rest, fieldTag, text);
        if (fieldTag != tag) continue;
        if (!first) out.append(separator);
        out.append(text);
        first = false;
    }
}

// A text of several lines, as a definition the source spreads over lines,
// set in line by line after the lead.
void appendSetIn(EntryPage& page, std::string_view lead, std::string_view text) {
    for (;;) {
        const void* newline = std::memchr(text.data(), '\n', text.size());
        const size_t end = newline == nullptr
                               ? text.size()
                               : static_cast<size_t>(static_cast<const char*>(newline) - text.data());
        page.text.append(lead).append(text.substr(0, end));
        endLine(page);
        if (newline == nullptr) return;
        text.remove_prefix(end + 1);
    }
}

void appendAngled(std::string& out, std::string_view grammar) {
    out += '<';
    out.append(grammar);
    out += '>';
}

// The headword line: the headword, its forms, pronunciation and grammar.
void appendHeadLine(const EntryView& entry, EntryPage& entryPage) {
    std::string& page = entryPage.text;
    page.append(entry.headword);
    if (!entry.forms.empty()) {
        page.append(" (");
        appendJoined(page, entry.forms, ", ");
        page += ')';
    }
    if (!entry.pronunciation.empty()) page.append(" /").append(entry.pronunciation).append("/");
    if (!entry.grammar.empty()) {
        page += ' ';
        appendAngled(page, entry.grammar);
    }
    endLine(entryPage);
}

// Each translation with its own grammar after it: "Haus <neut>".
void appendTranslations(std::string& out, const FieldTexts& translations) {
    bool first = true;
    eachTranslation(translations, [&](std::string_view text, std::string_view grammar) {
        if (!first) out.append(", ");
        out.append(text);
        if (!grammar.empty()) {
            out += ' ';
            appendAngled(out, grammar);
        }
        first = false;
    });
}

void appendSense(const EntrySenseView& sense, EntryPage& entryPage) {
    std::string& page = entryPage.text;
    const size_t lineStart = page.size();
    page.append("  ");
    if (!sense.number.empty()) page.append(sense.number).append(". ");
    if (!sense.grammar.empty()) {
        appendAngled(page, sense.grammar);
        page += ' ';
    }
    if (!sense.labels.empty()) {
        appendJoined(page, sense.labels, " ");
        page += ' ';
    }
    appendTranslations(page, sense.translations);
    if (!sense.from.empty()) page.append("  (sense ").append(sense.from).append(")");
    // A sense with nothing on its line but what sets it in has no line.
    while (page.size() > lineStart && page.back() == ' ') page.pop_back();
    if (page.size() - lineStart > 2) endLine(entryPage);
    else page.resize(lineStart);
    constexpr std::string_view indent = "     ";
    if (!sense.definition.empty()) appendSetIn(entryPage, indent, sense.definition);
    std::string_view rest = sense.examples.fields();
    std::string_view example;
    char tag = 0;
    while (!rest.empty()) {
        takeField(rest, tag, example);
        if (tag == kExample) appendSetIn(entryPage, indent, example);
    }
}

}  // namespace

void appendEntryPage(const EntryView& entry, EntryPage& entryPage) {
    std::string& page = entryPage.text;
    appendHeadLine(entry, entryPage);
    std::string_view group;
    for (const EntrySenseView& sense : entry.senses) {
        if (!sense.group.empty() && sense.group != group) {
            page += ' ';
            page.append(sense.group);
            page += '.';
            endLine(entryPage);
        }
        group = sense.group;
        appendSense(sense, entryPage);
    }
    if (!entry.synonyms.empty()) {
        page.append("  Synonyms: ");
        appendJoined(page, entry.synonyms, ", ");
        endLine(entryPage);
    }
    std::string_view rest = entry.notes.fields();
    std::string_view note;
    char tag = 0;
    while (!rest.empty()) {
        takeField(rest, tag, note);
        if (tag == kNote) appendSetIn(entryPage, "  Note: ", note);
    }
    if (!entry.see.empty()) {
        page.append("  See: ");
        appendJoined(page, entry.see, ", ");
        endLine(entryPage);
    }
}
