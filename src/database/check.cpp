// The integrity check: the data file must be sorted under its collation and
// hold only bytes of its charset.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "database/file.h"
#include "database/neighbour_order.h"
#include "database/progress_meter.h"
#include "database/record_bytes.h"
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

    const auto reportWrongOrder = [&](int32_t i) {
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
        if (pb == -1) pa = priority[static_cast<unsigned char>(characterAt(previousWord, r - 1))];
        convert(previousWord);
        convert(laterWord);
        leaveScreen();
        std::fputs(blank.c_str(), stderr);
        croak("Wrong order in records %ld and %ld [%ld] \n\t of database %s:\n"
              "%-*s %c(%3ld) %-*s\n%-*s %c(%3ld) %-*s",
              static_cast<long>(i - 1), static_cast<long>(i), static_cast<long>(r - 1), fileName.c_str(),
              static_cast<int>(kSourceWidth), previousWord.c_str(), characterAt(previousWord, r - 1),
              static_cast<long>(pa), static_cast<int>(kTargetWidth), previousTarget.c_str(),
              static_cast<int>(kSourceWidth), laterWord.c_str(), characterAt(laterWord, r - 1),
              static_cast<long>(pb), static_cast<int>(kTargetWidth), laterTarget.c_str());
    };

    // Neighbours are compared on their source fields as stored, most of them
    // without cutting a text. The field before the next record is kept here
    // (NUL-padded, one byte more that may be read), as the scan's block may
    // be read over.
    const NeighbourOrder order(*this);
    char previous[kSourceWidth + 1] = {};
    const auto fieldAt = [](const RecordRun& run, int32_t k) {
        return run.records + static_cast<size_t>(k) * kRecordSize;
    };
    RecordScan scan(*this, 0);
    RecordRun run;
    std::string_view word, target;
    for (;;) {
        if (scan.nextRawRun(RecordScan::kRunRecords, run)) {
            // The records not surely in order are compared in full. One with
            // a byte the charset lacks is left to next(), which takes it as
            // read does; the records after it come in a run again.
            int32_t taken = run.count;
            for (int32_t k = 0; k < run.count; ++k) {
                k += order.firstToLookAt(k > 0 ? fieldAt(run, k - 1) : previous, fieldAt(run, k), run.count - k);
                if (k == run.count) break;
                if (!order.allMembersOrNul(fieldAt(run, k))) {
                    scan.takeSingly(run.first + k, run.first + k + 1);
                    taken = k;
                    break;
                }
                const char* earlier = k > 0 ? fieldAt(run, k - 1) : previous;
                const int32_t i = run.first + k;
                if (i > 0 && compare(fieldText(earlier, kSourceWidth), fieldText(fieldAt(run, k), kSourceWidth)) > 0)
                    reportWrongOrder(i);
            }
            // The meter moves every hundred records, once at most in a run.
            static_assert(RecordScan::kRunRecords <= 100);
            const int32_t hundred = (run.first + 99) / 100 * 100;
            if (hundred < run.first + taken) updateMeter(static_cast<uint16_t>(hundred / step));
            if (taken > 0) std::memcpy(previous, fieldAt(run, taken - 1), kSourceWidth);
        } else if (scan.next(word, target)) {
            // A record holding bytes the charset lacks after its texts, or
            // white space it drops: taken alone, as read takes it.
            const int32_t i = scan.index();
            if (i > 0 && compare(fieldText(previous, kSourceWidth), word) > 0) reportWrongOrder(i);
            std::memset(previous, 0, sizeof previous);
            std::memcpy(previous, word.data(), word.size());
            if (i % 100 == 0) updateMeter(static_cast<uint16_t>(i / step));
        } else {
            break;
        }
    }
    closeMeter();
    showMessage(nullptr, nullptr);
}
