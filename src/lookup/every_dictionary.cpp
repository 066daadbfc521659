/*
 * Opens each dictionary configuration in the search places once, then serves --list and --all from
 * that set. LanguageFilter decides, for each dictionary and direction, whether it takes part. It
 * matches the wanted language against the configured language name or against a code taken from
 * the dictionary's name. listing writes one tab-separated line or JSON object per dictionary.
 * answers looks the word up in each accepted direction in turn, using that dictionary's own code
 * page, and puts the dictionary's label or JSON member before each answer.
 */
#include "lookup/every_dictionary.h"

#include <strings.h>

#include <cstdio>

#include "foundation/fatal_exit.h"
#include "lookup/json.h"
#include "lookup/output.h"

namespace {

// Forward comes before backward, so a dictionary's two answers appear in that order.
constexpr Direction kDirections[] = {Direction::Forward, Direction::Backward};

// A dictionary that fails to open is left behind by unwinding to the loop
// that opens them.
struct Unusable {};
// Installed as the fatal exit while dictionaries are opened, so a fatal error unwinds to the catch
// in the constructor instead of ending the program.
[[noreturn]] void skipUnusable(int) { throw Unusable{}; }

// An empty wanted language accepts anything; comparisons ignore ASCII case, and an empty code
// never matches.
bool sameLanguage(const std::string& wanted, const std::string& name, const std::string& code) {
    return wanted.empty() || strcasecmp(wanted.c_str(), name.c_str()) == 0 ||
           (!code.empty() && strcasecmp(wanted.c_str(), code.c_str()) == 0);
}

// The two codes of a dictionary named after them ("deu-eng"); empty otherwise.
std::pair<std::string, std::string> codesOf(const std::string& name) {
    const size_t dash = name.find('-');
    // Exactly one dash is required: "deu-eng" gives {"deu", "eng"}, while "english" or "a-b-c"
    // give two empty codes.
    if (dash == std::string::npos || name.find('-', dash + 1) != std::string::npos) return {};
    return {name.substr(0, dash), name.substr(dash + 1)};
}

std::string label(const OpenedDictionary& dictionary, Direction direction) {
    return direction == Direction::Forward ? dictionary.name : dictionary.name + " -b";
}

// Each line of the text behind a first column.
std::string behindColumn(const std::string& column, const std::string& lines) {
    std::string out;
    for (size_t start = 0; start < lines.size();) {
        const size_t end = lines.find('\n', start) + 1;
        out.append(column).append("\t").append(lines, start, end - start);
        start = end;
    }
    return out;
}

}  // namespace

bool LanguageFilter::accepts(const OpenedDictionary& dictionary, Direction direction) const {
    // A direction without its own database is never accepted, so a dictionary with no backward
    // part drops out of backward use.
    if (dictionary.database(direction) == nullptr) return false;
    auto [fromCode, toCode] = codesOf(dictionary.name);
    // The name's codes read in the forward direction, so for backward they are swapped: "deu-eng"
    // backward goes from eng to deu.
    if (direction == Direction::Backward) std::swap(fromCode, toCode);
    return sameLanguage(from, dictionary.source(direction), fromCode) &&
           sameLanguage(to, dictionary.target(direction), toCode);
}

EveryDictionary::EveryDictionary(const DictionaryPlaces& places, void (*fatalExit)(int)) {
    setFatalExit(skipUnusable);
    for (const std::string& path : places.configurations()) {
        try {
            dictionaries_.push_back(openForAnswers(path));
        } catch (const Unusable&) {
            std::fprintf(stderr, "lexaro-lookup: %s left out: it cannot be opened\n", path.c_str());
            trouble_ = true;
        }
    }
    // Puts back the exit given, so fatal errors after opening end the run as the caller wants.
    setFatalExit(fatalExit);
}

std::string EveryDictionary::listing(const LanguageFilter& filter, bool json) const {
    std::string out;
    for (const auto& d : dictionaries_) {
        // A dictionary is listed once when either of its directions passes the filter.
        if (!filter.accepts(*d, Direction::Forward) && !filter.accepts(*d, Direction::Backward))
            continue;
        const file* backward = d->database(Direction::Backward);
        const std::string forwardRecords = std::to_string(d->database(Direction::Forward)->length());
        const std::string backwardRecords = backward ? std::to_string(backward->length()) : "";
        if (!json) {
            out += d->name + "\t" + d->dictionary.from + "\t" + d->dictionary.to + "\t" +
                   forwardRecords + "\t" + backwardRecords + "\t" + d->path + "\n";
            continue;
        }
        out += "{\"dictionary\":";
        appendJsonString(out, d->name);
        out += ",\"from\":";
        appendJsonString(out, d->dictionary.from);
        out += ",\"to\":";
        appendJsonString(out, d->dictionary.to);
        out += ",\"forward\":" + forwardRecords;
        // A dictionary without a backward database gets null in JSON and an empty column in text.
        out += ",\"backward\":" + (backward ? backwardRecords : "null");
        out += ",\"path\":";
        appendJsonString(out, d->path);
        out += "}\n";
    }
    return out;
}

std::string EveryDictionary::answers(const std::string& typed, const LanguageFilter& filter,
                                     const LocaleText& locale, bool json, bool& found) const {
    std::string out;
    found = false;
    for (const auto& d : dictionaries_) {
        for (const Direction direction : kDirections) {
            if (!filter.accepts(*d, direction)) continue;
            // json is passed as utf8Output, so the answer comes back in UTF-8 for JSON and in the
            // locale's encoding otherwise.
            const Encodings encodings{d->display, locale, json};
            // A word the dictionary cannot hold is simply not in it.
            Answer answer = lookUp(*d->database(direction), typed, nullptr, d->stemmer(direction),
                                   encodings);
            // Misses are not written; only hits are.
            if (!answer.found) continue;
            found = true;
            if (json) {
                answer.word = locale.shownInUtf8(answer.word);
                std::string line = "{\"dictionary\":";
                appendJsonString(line, d->name);
                // The dictionary member goes in front: jsonLine's text loses its first character,
                // the opening brace, and follows a comma.
                out += line + "," + jsonLine(answer, direction, false).substr(1);
            } else {
                out += behindColumn(label(*d, direction), textLines(answer, false));
            }
        }
    }
    // Found nowhere: one line with the typed text between tabs, or one JSON object whose
    // dictionary is null.
    if (found) return out;
    if (!json) return "\t" + typed + "\t\n";
    out = "{\"word\":";
    appendJsonString(out, locale.shownInUtf8(typed));
    return out += ",\"dictionary\":null,\"found\":false,\"translations\":[]}\n";
}
