// The builder's messages about its input: errors and warnings, each tied to
// the line it concerns, and a count of each kind of warning.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

class Report {
public:
    // Without listWarnings, warnings are only counted for the summary.
    Report(std::ostream& out, std::string inputName, bool listWarnings = true)
        : out_(out), inputName_(std::move(inputName)), listWarnings_(listWarnings) {}

    void error(long line, const std::string& text);
    // A warning, counted count times under its kind, which names what was
    // done ("words cut to 31 bytes").
    void warning(long line, const std::string& text, const std::string& kind, long count = 1);

    bool failed() const { return errors_ > 0; }
    long errors() const { return errors_; }

    // Every kind of warning with its count, in the order first met.
    const std::vector<std::pair<std::string, long>>& warningCounts() const { return counts_; }

    // Writes the messages gathered so far in line order, whichever step
    // found them.
    void flush();

private:
    struct Message {
        long line;
        std::string text;
    };

    std::ostream& out_;
    std::string inputName_;
    bool listWarnings_;
    std::vector<Message> messages_;
    std::vector<std::pair<std::string, long>> counts_;
    long errors_ = 0;
};
