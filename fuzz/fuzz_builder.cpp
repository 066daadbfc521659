// The builder's input parser and record fitting on any word list; what it
// accepts must come out within the fields and in dictionary order.
#include <sstream>

#include "builder/record_set.h"
#include "builder/word_list.h"
#include "fuzz_support.h"

namespace {

// The collation used for fitting and ordering. It is built on the first call and never freed, so
// every input shares it. In its sort string, capitals map to their small letters and the two bytes
// after the alphabet map to e.
const file& charset() {
    static file* const collation = [] {
        auto* f = new file;
        const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\xe9\xe8";
        f->LoadCharSet(letters, letters, "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzee");
        return f;
    }();
    return *collation;
}

// Fitting runs before sorting, so the order check applies to the words as fitted. The report
// writes to a local stream, so its messages are discarded.
void checkFitted(std::vector<Entry>& entries, const std::string& section) {
    std::ostringstream messages;
    Report report(messages, "list");
    fitRecords(entries, charset(), section, report);
    sortEntries(entries, charset());
    report.flush();
    for (size_t k = 0; k < entries.size(); ++k) {
        if (entries[k].word.size() > size_t{kSourceWidth} || entries[k].translation.size() > size_t{kTargetWidth})
            __builtin_trap();
        // Equal neighbours pass: only a pair where the first compares greater than the second
        // traps.
        if (k > 0 && charset().compare(entries[k - 1].word, entries[k].word) > 0) __builtin_trap();
    }
}

}  // namespace

// The parsed list is checked as read and as its backward derivation, each under its own charset
// section name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    guarded([&] {
        std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
        std::ostringstream messages;
        Report report(messages, "list");
        std::vector<Entry> forward = readEntries(in, report);
        std::vector<Entry> backward = backwardEntries(forward);
        checkFitted(forward, "source charset");
        checkFitted(backward, "destination charset");
    });
    return 0;
}
