/*
 * Turns the probe's findings into text for standard error. A conflict becomes lines naming
 * neighbouring records, whose words come from the caller's wordOf; a constraint becomes a "before
 * after" line; any byte becomes a token.
 */
#include "database/probe_report.h"

#include <cstdio>

namespace {

std::string recordText(int32_t record, const WordOf& wordOf) {
    return "record " + std::to_string(record) + " \"" + wordOf(record) + "\"";
}

}  // namespace

std::string token(unsigned char byte) {
    // Only '!' to '~' stand for themselves: a blank, control bytes, 127 and high bytes become
    // \xHH, so 0xE9 gives "\xE9" and a blank gives "\x20".
    if (byte > ' ' && byte < 127) return std::string(1, static_cast<char>(byte));
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", byte);
    return hex;
}

std::string describeConflict(const Conflict& conflict, const WordOf& wordOf,
                             const std::array<unsigned char, 256>& display) {
    // No cycle means a record followed by its own beginning; otherwise each constraint names the
    // pair record, record + 1 it came from.
    if (conflict.cycle.empty()) {
        return recordText(conflict.record, wordOf) + " is followed by its own beginning, " +
               recordText(conflict.record + 1, wordOf) + "\n";
    }
    std::string text = "no order of characters fits these neighbouring records:\n";
    for (const Constraint& c : conflict.cycle) {
        text += "  '" + std::string(1, static_cast<char>(display[c.before])) + "' (" + token(c.before) +
                ") before '" + std::string(1, static_cast<char>(display[c.after])) + "' (" + token(c.after) +
                ") in " + recordText(c.record, wordOf) + ", " + recordText(c.record + 1, wordOf) + "\n";
    }
    return text;
}

std::string constraintLines(const std::vector<Constraint>& constraints) {
    std::string lines;
    for (const Constraint& c : constraints) lines += token(c.before) + " " + token(c.after) + "\n";
    return lines;
}
