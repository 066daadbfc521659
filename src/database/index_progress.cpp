#include "database/index_progress.h"

#include <unistd.h>

#include <cstdio>

#include "database/file.h"
#include "database/progress_meter.h"
#include "foundation/terminal_text.h"
#include "foundation/screen_hooks.h"

namespace {

// Writes over the previous progress word and returns to the start of the line.
const std::string kProgressPad = std::string(33, ' ') + "\r";

// Words per write: 3,200 records, which even a slow disk gives several times
// a second.
constexpr int32_t kWordsPerWrite = 32;

}  // namespace

IndexProgress::IndexProgress(const file& database, const std::string& indexName, int32_t recordCount)
    : database_(database),
      onScreen_(screenOpen()),
      silent_(!onScreen_ && onlyToTerminal_ && isatty(STDERR_FILENO) == 0),
      step_(meterStep(recordCount)) {
    if (silent_) return;
    // Text written to the terminal under the open screen would garble it.
    if (!onScreen_) {
        std::fprintf(stderr, "Creating %s\n", indexName.c_str());
        return;
    }
    showMessage("Creating", indexName.c_str());
    openMeter(static_cast<uint16_t>(recordCount / step_), "Indexing");
}

IndexProgress::~IndexProgress() {
    flush();
    if (open_ && onScreen_) closeWindows();
}

void IndexProgress::show(int32_t i, std::string_view word) {
    nextShown_ = i + kShownEvery;
    if (silent_) return;
    if (onScreen_) {
        updateMeter(static_cast<uint16_t>(i / step_));
    } else {
        // The word is in the data file's charset; a terminal shows it in its display form.
        unwritten_ += database_.displayForm(word);
        unwritten_ += kProgressPad;
        if (++unwrittenWords_ == kWordsPerWrite) flush();
    }
}

void IndexProgress::flush() {
    if (!unwritten_.empty()) terminal_text::write(stderr, unwritten_);
    unwritten_.clear();
    unwrittenWords_ = 0;
}

void IndexProgress::finish() {
    flush();
    if (onScreen_) closeWindows();
    else if (!silent_) std::fputs(kProgressPad.c_str(), stderr);
    open_ = false;
}

void IndexProgress::closeWindows() {
    closeMeter();
    showMessage(nullptr, nullptr);
}
