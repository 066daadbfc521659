// The integrity check: the data file must be sorted under its collation and
// hold only bytes of its charset.
#include <algorithm>
#include <cstdio>

#include "database/file.h"
#include "database/progress_meter.h"
#include "database/record_scan.h"
#include "foundation/str.h"
#include "foundation/screen_hooks.h"

namespace {

// The character the comparison stopped at, or a space when the word is shorter.
char characterAt(const std::string& word, int32_t position) {
    return position >= 0 && position < static_cast<int32_t>(word.size()) ? word[position] : ' ';
}

}  // namespace

void file::check() {
    const std::string blank = std::string(33, ' ') + "\r";
    showMessage("Checking integrity", charsetSection.c_str());
    const int32_t step = meterStep(recordCount);
    openMeter(static_cast<uint16_t>(recordCount / step), "Checking");

    // Neighbours are compared where they lie in the mapped file; a word the
    // scan gives otherwise is kept until the next one is compared with it.
    std::string kept;
    std::string_view previous, word, target;
    for (RecordScan scan(*this, 0); scan.next(word, target);) {
        const int32_t i = scan.index();
        // A word repeating the one before, byte for byte, is in order.
        if (i > 0 && !scan.sourceRepeats() && compare(previous, word) > 0) {
            // Only the previous word is carried from record to record; the
            // report reads both records again for their translations, and
            // compares once more for the deciding priorities.
            std::string previousWord, previousTarget, laterWord, laterTarget;
            read(i - 1, previousWord, previousTarget);
            read(i, laterWord, laterTarget);
            int32_t pa = 0;
            int32_t pb = 0;
            const int32_t r = compare(previousWord, laterWord, &pa, &pb);
            // When the later word ran out first the comparison names no
            // priority for the earlier one; show that of the character shown.
            if (pb == -1)
                pa = priority[static_cast<unsigned char>(characterAt(previousWord, r - 1))];
            convert(previousWord);
            convert(laterWord);
            leaveScreen();
            std::fputs(blank.c_str(), stderr);
            croak("Wrong order in records %ld and %ld [%ld] \n\t of database %s:\n"
                  "%-*s %c(%3ld) %-*s\n%-*s %c(%3ld) %-*s",
                  static_cast<long>(i - 1), static_cast<long>(i), static_cast<long>(r - 1),
                  fileName.c_str(), static_cast<int>(kSourceWidth), previousWord.c_str(),
                  characterAt(previousWord, r - 1), static_cast<long>(pa),
                  static_cast<int>(kTargetWidth), previousTarget.c_str(),
                  static_cast<int>(kSourceWidth), laterWord.c_str(), characterAt(laterWord, r - 1),
                  static_cast<long>(pb), static_cast<int>(kTargetWidth), laterTarget.c_str());
        }
        previous = scan.textsStay() ? word : std::string_view(kept.assign(word));
        if (i % 100 == 0) updateMeter(static_cast<uint16_t>(i / step));
    }
    closeMeter();
    showMessage(nullptr, nullptr);
}
