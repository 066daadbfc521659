#include "entries/entry_page.h"

namespace {

std::string joined(const std::vector<std::string>& texts, const char* separator) {
    std::string out;
    for (const std::string& text : texts) out += (out.empty() ? "" : separator) + text;
    return out;
}

std::string angled(const std::string& grammar) { return "<" + grammar + ">"; }

// The headword line: the headword, its forms, pronunciation and grammar.
std::string headLine(const Entry& entry) {
    std::string line = entry.headword;
    if (!entry.forms.empty()) line += " (" + joined(entry.forms, ", ") + ")";
    if (!entry.pronunciation.empty()) line += " /" + entry.pronunciation + "/";
    if (!entry.grammar.empty()) line += " " + angled(entry.grammar);
    return line;
}

void senseLines(const EntrySense& sense, std::vector<std::string>& lines) {
    std::string line = "  ";
    if (!sense.number.empty()) line += sense.number + ". ";
    if (!sense.grammar.empty()) line += angled(sense.grammar) + " ";
    if (!sense.labels.empty()) line += joined(sense.labels, " ") + " ";
    line += joined(sense.translations, ", ");
    if (!sense.from.empty()) line += "  (sense " + sense.from + ")";
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line.size() > 2) lines.push_back(std::move(line));
    const std::string indent = "     ";
    if (!sense.definition.empty()) lines.push_back(indent + sense.definition);
    for (const std::string& example : sense.examples) lines.push_back(indent + example);
}

}  // namespace

std::vector<std::string> entryPage(const Entry& entry) {
    std::vector<std::string> lines{headLine(entry)};
    std::string group;
    for (const EntrySense& sense : entry.senses) {
        if (!sense.group.empty() && sense.group != group)
            lines.push_back(" " + sense.group + ".");
        group = sense.group;
        senseLines(sense, lines);
    }
    if (!entry.synonyms.empty()) lines.push_back("  Synonyms: " + joined(entry.synonyms, ", "));
    for (const std::string& note : entry.notes) lines.push_back("  Note: " + note);
    if (!entry.see.empty()) lines.push_back("  See: " + joined(entry.see, ", "));
    return lines;
}
