#include "lookup/output.h"

#include "entries/entry_page.h"
#include "lookup/entry_json.h"
#include "lookup/json.h"

std::string textLines(const Answer& answer, bool withCorrections) {
    std::string out;
    if (answer.found) {
        for (const std::string& translation : answer.translations)
            out.append(answer.word).append("\t").append(translation).append("\n");
        return out;
    }
    out.append(answer.word).append("\t");
    if (!answer.error.empty()) out.append("\t\t").append(answer.error);
    else if (withCorrections) out.append("\t").append(join(answer.corrections, ", "));
    return out.append("\n");
}

std::string entryPages(const Answer& answer, bool withCorrections, const Recoder* utf8ToOutput) {
    if (!answer.found || answer.entries.empty()) return textLines(answer, withCorrections);
    std::string out;
    std::string page;
    for (const EntryView& entry : answer.entries) {
        page.clear();
        appendEntryPage(entry, page);
        out.append(utf8ToOutput != nullptr ? utf8ToOutput->shown(page) : page).append("\n");
    }
    return out;
}

std::string jsonLine(const Answer& answer, Direction direction, bool withCorrections,
                     bool withEntries) {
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
