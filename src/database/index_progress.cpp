#include "database/index_progress.h"

#include <cstdio>

#include "database/file.h"
#include "database/progress_meter.h"
#include "foundation/terminal_text.h"
#include "kit/pal.h"
#include "palmtop/mydl3.h"

namespace {

// Writes over the previous progress word and returns to the start of the line.
const std::string kProgressPad = std::string(33, ' ') + "\r";

}  // namespace

IndexProgress::IndexProgress(const file& database, const std::string& indexName, int32_t recordCount)
    : database_(database), onScreen_(onGUI() != 0), step_(meterStep(recordCount)) {
    // Text written to the terminal under the open screen would garble it.
    if (!onScreen_) {
        std::fprintf(stderr, "Creating %s\n", indexName.c_str());
        return;
    }
    MsgWin("Creating", indexName.c_str());
    OpenMeter(2, 50, 150, 4, 0, static_cast<uint16_t>(recordCount / step_), "Indexing");
}

IndexProgress::~IndexProgress() {
    if (open_ && onScreen_) closeWindows();
}

void IndexProgress::at(int32_t i, std::string_view word) {
    if (i % 100 != 0) return;
    if (onScreen_) {
        UpdateMeter(static_cast<uint16_t>(i / step_));
    } else {
        // The word is in the data file's charset; a terminal shows it in its display form.
        terminal_text::write(stderr, database_.displayForm(word) + kProgressPad);
    }
}

void IndexProgress::finish() {
    if (onScreen_) closeWindows();
    else std::fputs(kProgressPad.c_str(), stderr);
    open_ = false;
}

void IndexProgress::closeWindows() {
    CloseMeter();
    MsgWin(nullptr, nullptr);
}
