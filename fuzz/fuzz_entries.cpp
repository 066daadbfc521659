// The entry-file reader and the page an entry is set as, on any bytes: an
// input starting with the entry files' mark is read as a whole entry file,
// every record's entry set as a page; any other input is read as one
// encoded entry. A page is written without a check per text into room made
// for it beforehand, which the address sanitizer holds to its bound.
#include <algorithm>
#include <string>
#include <string_view>

#include "entries/entry_file.h"
#include "entries/entry_page.h"
#include "entries/entry_view.h"
#include "fuzz_support.h"

namespace {

// Records whose entries are set, at most: a damaged count may name millions.
constexpr size_t kMostRecords = 64;

size_t pageBytes(const EntryPage& page) {
    size_t bytes = 0;
    for (size_t i = 0; i < page.lines(); ++i) bytes += page.line(i).size();
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    EntryPage page;
    if (std::string_view(input).starts_with(kEntryFileMagic)) {
        std::string problem;
        const std::optional<EntryFile> entries =
            EntryFile::open(scratchFile("fuzz.entries", input), problem);
        if (!entries) return 0;
        for (size_t record = 0; record < std::min(entries->records(), kMostRecords); ++record) {
            if (const std::optional<EntryView> entry = entries->entryAt(entries->offsetOf(record)))
                appendEntryPage(*entry, page);
        }
    } else if (const std::optional<EntryView> entry = readEntry(input)) {
        appendEntryPage(*entry, page);
    }
    // Every line lies within what was written.
    if (pageBytes(page) > page.size()) __builtin_trap();
    return 0;
}
