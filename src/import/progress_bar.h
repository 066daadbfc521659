// A progress bar on standard error, drawn only when that is a terminal, so
// logs and pipes get the summary alone.
#pragma once

#include <cstdio>
#include <string>

class ProgressBar {
public:
    explicit ProgressBar(FILE* out = stderr);
    ~ProgressBar() { clear(); }
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    // Starts a step with its label ("Reading freedict-deu-eng"), out of total units.
    void start(const std::string& label, long total);
    // Redraws when the shown percentage changes, so a step of many units
    // costs few writes.
    void update(long done);
    // Takes the bar off the line, for other output.
    void clear();

private:
    void draw(int percent);

    FILE* out_;
    bool shown_;
    std::string label_;
    long total_ = 0;
    int percent_ = -1;
    bool drawn_ = false;
};
