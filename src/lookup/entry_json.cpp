/*
 * Writes whole entries as a JSON array, building the text by hand. Each entry object and each
 * sense object opens with one member written bare, and every later member goes through member(),
 * which writes the comma before it. Field lists become arrays of strings. A sense's grammar for
 * each translation goes in its own array, in step with the translations.
 */
#include "lookup/entry_json.h"

#include "lookup/json.h"

namespace {

// Starts with a comma, so it never writes an object's first member; that member must be written
// without it.
void member(std::string& out, const char* name, std::string_view text) {
    out.append(",\"").append(name).append("\":");
    appendJsonString(out, text);
}

void member(std::string& out, const char* name, const FieldTexts& texts) {
    out.append(",\"").append(name).append("\":[");
    bool first = true;
    for (const std::string_view text : texts) {
        if (!first) out += ",";
        appendJsonString(out, text);
        first = false;
    }
    out += "]";
}

void appendSense(std::string& out, const EntrySenseView& sense) {
    out += "{\"number\":";
    appendJsonString(out, sense.number);
    member(out, "grammar", sense.grammar);
    member(out, "labels", sense.labels);
    member(out, "translations", sense.translations);
    // Beside the translations, not inside them: they stay plain strings.
    out.append(",\"translation_grammar\":[");
    bool first = true;
    eachTranslation(sense.translations, [&](std::string_view, std::string_view grammar) {
        if (!first) out += ",";
        appendJsonString(out, grammar);
        first = false;
    });
    out += "]";
    member(out, "definition", sense.definition);
    member(out, "examples", sense.examples);
    // When from is empty, the member is left out altogether rather than written as an empty
    // string.
    if (!sense.from.empty()) member(out, "from", sense.from);
    out += "}";
}

}  // namespace

void appendEntriesJson(std::string& out, const std::vector<EntryView>& entries) {
    out += "[";
    for (size_t i = 0; i < entries.size(); ++i) {
        const EntryView& entry = entries[i];
        // Every entry after the first is preceded by a comma.
        out += i > 0 ? ",{\"headword\":" : "{\"headword\":";
        appendJsonString(out, entry.headword);
        member(out, "forms", entry.forms);
        member(out, "pronunciation", entry.pronunciation);
        member(out, "grammar", entry.grammar);
        out += ",\"senses\":[";
        bool firstSense = true;
        for (const EntrySenseView& sense : entry.senses) {
            if (!firstSense) out += ",";
            appendSense(out, sense);
            firstSense = false;
        }
        out += "]";
        member(out, "synonyms", entry.synonyms);
        member(out, "notes", entry.notes);
        member(out, "see", entry.see);
        out += "}";
    }
    out += "]";
}
