#include "lookup/entry_json.h"

#include "lookup/json.h"

namespace {

void member(std::string& out, const char* name, const std::string& text) {
    out.append(",\"").append(name).append("\":");
    appendJsonString(out, text);
}

void member(std::string& out, const char* name, const std::vector<std::string>& texts) {
    out.append(",\"").append(name).append("\":");
    appendJsonArray(out, texts);
}

void appendSense(std::string& out, const EntrySense& sense) {
    out += "{\"number\":";
    appendJsonString(out, sense.number);
    member(out, "grammar", sense.grammar);
    member(out, "labels", sense.labels);
    member(out, "translations", sense.translations);
    member(out, "definition", sense.definition);
    member(out, "examples", sense.examples);
    if (!sense.from.empty()) member(out, "from", sense.from);
    out += "}";
}

}  // namespace

void appendEntriesJson(std::string& out, const std::vector<Entry>& entries) {
    out += "[";
    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        out += i > 0 ? ",{\"headword\":" : "{\"headword\":";
        appendJsonString(out, entry.headword);
        member(out, "forms", entry.forms);
        member(out, "pronunciation", entry.pronunciation);
        member(out, "grammar", entry.grammar);
        out += ",\"senses\":[";
        for (size_t s = 0; s < entry.senses.size(); ++s) {
            if (s > 0) out += ",";
            appendSense(out, entry.senses[s]);
        }
        out += "]";
        member(out, "synonyms", entry.synonyms);
        member(out, "notes", entry.notes);
        member(out, "see", entry.see);
        out += "}";
    }
    out += "]";
}
