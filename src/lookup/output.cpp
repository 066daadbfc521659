/*
 * Turns one Answer into output in one of three forms: tab-separated lines, full dictionary entry
 * pages, or one JSON object per line. entryPages falls back to textLines for a word that was not
 * found or has no entries, so both text forms share the layout for misses, errors and corrections.
 * The text forms pass every word and translation through visibleText, while jsonLine relies on
 * JSON string escaping.
 */
#include "lookup/output.h"

#include "entries/entry_page.h"
#include "foundation/visible_text.h"
#include "lookup/entry_json.h"
#include "lookup/json.h"

std::string textLines(const Answer& answer, bool withCorrections) {
    // Words from the input or the data: a control character in one would
    // act on the terminal or break the line into fields that are not there.
    const std::string word = visibleText(answer.word);
    std::string out;
    // A lemma takes precedence over the cut-down text: with lemma "run" and lookedUp "runni", the
    // note reads "looked up as run".
    const std::string& lookedUp = answer.lemma.empty() ? answer.lookedUp : answer.lemma;
    if (!lookedUp.empty())
        out.append(word).append("\t\t\t\tlooked up as ").append(visibleText(lookedUp)).append("\n");
    if (answer.found) {
        for (const std::string& translation : answer.translations)
            out.append(word).append("\t").append(visibleText(translation)).append("\n");
        // A found word with no translations gives only the note line, if there is one.
        return out;
    }
    // A miss keeps just this tab; an error adds two more before the reason, three in all, and
    // corrections add one, two in all.
    out.append(word).append("\t");
    if (!answer.error.empty())
        out.append("\t\t").append(visibleText(answer.error));
    else if (withCorrections)
        out.append("\t").append(visibleText(join(answer.corrections, ", ")));
    return out.append("\n");
}

std::string entryPages(const Answer& answer, bool withCorrections, const Encodings& encodings) {
    if (!answer.found || answer.entries.empty()) return textLines(answer, withCorrections);
    std::string out;
    EntryPage page;
    for (const EntryView& entry : answer.entries) {
        // One page object serves every entry, so it is cleared first to keep an entry's lines from
        // repeating under the next one.
        page.clear();
        appendEntryPage(entry, page);
        for (size_t i = 0; i < page.lines(); ++i) {
            const std::string_view line = page.line(i);
            // Output in UTF-8 takes each line as it was set, without a copy.
            out.append(showsUtf8AsIs(encodings)
                           ? visibleText(line)
                           : visibleText(shownFromUtf8(std::string(line), encodings)));
            out += '\n';
        }
        // An empty line after each page, the last one included.
        out += "\n";
    }
    return out;
}

std::string jsonLine(const Answer& answer, Direction direction, bool withCorrections,
                     bool withEntries) {
    // Word, direction, found and translations are always written; the other keys appear only when
    // asked for or non-empty, so a reader must treat them as optional.
    std::string out = "{\"word\":";
    appendJsonString(out, answer.word);
    out += ",\"direction\":";
    out += direction == Direction::Forward ? "\"forward\"" : "\"backward\"";
    out += ",\"found\":";
    out += answer.found ? "true" : "false";
    out += ",\"translations\":";
    appendJsonArray(out, answer.translations);
    if (withCorrections) {
        out += ",\"corrections\":";
        appendJsonArray(out, answer.corrections);
    }
    // Both looked_up and lemma are written when both are set, whereas textLines shows only the
    // lemma.
    if (!answer.lookedUp.empty()) {
        out += ",\"looked_up\":";
        appendJsonString(out, answer.lookedUp);
    }
    if (!answer.lemma.empty()) {
        out += ",\"lemma\":";
        appendJsonString(out, answer.lemma);
    }
    if (!answer.error.empty()) {
        out += ",\"error\":";
        appendJsonString(out, answer.error);
    }
    if (withEntries) {
        out += ",\"entries\":";
        appendEntriesJson(out, answer.entries);
    }
    return out += "}\n";
}
