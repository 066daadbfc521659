// The builder's input: "word|translation" lines, and the problems found in
// them, each tied to its line.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// One record to be: a word and its translation, with the input line it came from.
struct Entry {
    std::string word;
    std::string translation;
    long line;

    bool operator==(const Entry&) const = default;
};

// Collects errors and warnings about the input, each as "INPUT:LINE: text".
class Report {
public:
    Report(std::ostream& out, std::string inputName)
        : out_(out), inputName_(std::move(inputName)) {}

    void error(long line, const std::string& text);
    void warning(long line, const std::string& text);
    bool failed() const { return errors_ > 0; }
    long errors() const { return errors_; }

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
    std::vector<Message> messages_;
    long errors_ = 0;
};

// Reads one entry per line, split at the first "|". Blank lines are skipped;
// a line without "|" is an error.
std::vector<Entry> readEntries(std::istream& in, Report& report);

// The other direction: every translation, split at commas, becomes a word
// whose translation is the forward word. Pairs met twice are kept once.
std::vector<Entry> backwardEntries(const std::vector<Entry>& forward);
