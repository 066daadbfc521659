#include "lookup/output.h"

#include "foundation/visible_text.h"
#include "lookup/json.h"

std::string textLines(const Answer& answer, bool withCorrections) {
    // Words from the input or the data: a control character in one would
    // act on the terminal or break the line into fields that are not there.
    const std::string word = visibleText(answer.word);
    std::string out;
    if (answer.found) {
        for (const std::string& translation : answer.translations)
            out.append(word).append("\t").append(visibleText(translation)).append("\n");
        return out;
    }
    out.append(word).append("\t");
    if (!answer.error.empty())
        out.append("\t\t").append(visibleText(answer.error));
    else if (withCorrections)
        out.append("\t").append(visibleText(join(answer.corrections, ", ")));
    return out.append("\n");
}

std::string jsonLine(const Answer& answer, Direction direction, bool withCorrections) {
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
    return out += "}\n";
}
