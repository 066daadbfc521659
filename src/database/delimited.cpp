// The pipe-delimited word list: one "word|translation" line per record, in
// the file's own charset, so that ordinary text tools can take it further.
#include <cstdio>

#include "database/file.h"
#include "database/record_scan.h"
#include "foundation/standard_output.h"

namespace {

// Lines are handed to standard output in batches of about this size: one
// call per line would cost more than all the rest of the export.
constexpr size_t kBatchSize = 64 * 1024;

}  // namespace

void file::delimited() {
    std::string lines;
    const auto handOn = [&lines] {
        writeStandardOutput(lines.data(), lines.size());
        lines.clear();
    };
    std::string_view word, target;
    // The lines before a bad record are written before its report.
    for (RecordScan scan(*this, 0, handOn); scan.next(word, target);) {
        lines.append(word).append(1, '|').append(target).append(1, '\n');
        if (lines.size() >= kBatchSize) handOn();
    }
    handOn();
}
