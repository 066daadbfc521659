/*
 * Draws a one-line bar that is redrawn in place after a carriage return, and only when the stream
 * is a terminal. start resets the label, total and last percentage, update turns units into a
 * percentage and draws only on a change, and clear blanks the line once something was drawn.
 */
#include "import/progress_bar.h"

#include <unistd.h>

namespace {

constexpr int kBarWidth = 30;
constexpr size_t kLabelWidth = 36;

}  // namespace

ProgressBar::ProgressBar(FILE* out) : out_(out), shown_(isatty(fileno(out)) != 0) {}

void ProgressBar::start(const std::string& label, long total) {
    label_ = label.size() > kLabelWidth ? label.substr(0, kLabelWidth) : label;
    total_ = total;
    percent_ = -1;
    update(0);
}

void ProgressBar::update(long done) {
    if (!shown_) return;
    // A total of 0 or less shows 100 at once; 3 done of 7 gives 300 / 7 = 42.
    const int percent = total_ > 0 ? static_cast<int>(done * 100 / total_) : 100;
    if (percent != percent_) draw(percent);
}

void ProgressBar::draw(int percent) {
    percent_ = percent;
    const int filled = percent * kBarWidth / 100;
    std::fprintf(out_, "\r%-*s [%s%s] %3d%%", static_cast<int>(kLabelWidth), label_.c_str(),
                 std::string(filled, '#').c_str(), std::string(kBarWidth - filled, '.').c_str(),
                 percent);
    std::fflush(out_);
    drawn_ = true;
}

void ProgressBar::clear() {
    if (!drawn_) return;
    // Blanks 74 columns: the 36-column label, a space, two brackets, the 30-column bar, a space
    // and the four-column percentage.
    std::fprintf(out_, "\r%*s\r", static_cast<int>(kLabelWidth + kBarWidth + 8), "");
    std::fflush(out_);
    drawn_ = false;
}
