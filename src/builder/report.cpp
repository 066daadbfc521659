/*
 * Gathers messages and warning counts until flush writes them. Errors are always kept and counted;
 * warnings are always counted by kind but kept for printing only when listing is on.
 */
#include "builder/report.h"

#include <algorithm>

void Report::error(long line, const std::string& text) {
    messages_.push_back({line, text});
    ++errors_;
}

void Report::warning(long line, const std::string& text, const std::string& kind, long count) {
    if (listWarnings_) messages_.push_back({line, "warning: " + text});
    // A linear search keeps the kinds in the order first met, as warningCounts promises.
    const auto counted = std::find_if(counts_.begin(), counts_.end(),
                                      [&](const auto& known) { return known.first == kind; });
    if (counted == counts_.end())
        counts_.emplace_back(kind, count);
    else
        counted->second += count;
}

void Report::flush() {
    // The sort is stable, so messages for one line keep the order they were added in.
    std::stable_sort(messages_.begin(), messages_.end(),
                     [](const Message& a, const Message& b) { return a.line < b.line; });
    for (const Message& m : messages_)
        out_ << inputName_ << ':' << m.line << ": " << m.text << '\n';
    // Only the messages are cleared; counts and errors stay for the summary.
    messages_.clear();
}
