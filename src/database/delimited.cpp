// The pipe-delimited word list: one "word|translation" line per record, in
// the file's own charset, so that ordinary text tools can take it further.
#include <cstdio>

#include "database/file.h"
#include "database/record_scan.h"

void file::delimited() {
    std::string word, target, line;
    for (RecordScan scan(*this, 0); scan.next(word, target);) {
        line.assign(word).append(1, '|').append(target).append(1, '\n');
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
}
