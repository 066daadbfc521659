// The pipe-delimited word list: one "word|translation" line per record, in
// the file's own charset, so that ordinary text tools can take it further.
#include <cstdio>

#include "database/file.h"
#include "database/record_scan.h"

void file::delimited() {
    std::string word, target;
    for (RecordScan scan(*this, 0); scan.next(word, target);) {
        std::fwrite(word.data(), 1, word.size(), stdout);
        std::fputc('|', stdout);
        std::fwrite(target.data(), 1, target.size(), stdout);
        std::fputc('\n', stdout);
    }
}
