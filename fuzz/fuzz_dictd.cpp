// The importer's readers on any bytes: the dictd index, the data file and the
// FreeDict entry parser. Input: the index text, a NUL byte, the data text.
// Every entry given back must be a stretch of the data, and what the parser
// makes of it text a record can hold.
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "import/dictd_database.h"
#include "import/freedict_entry.h"
#include "import/import_error.h"

namespace {

// One line, with no blank at either end.
bool tidy(std::string_view text) {
    return text.find('\n') == std::string_view::npos &&
           (text.empty() || (text.front() != ' ' && text.back() != ' '));
}

void checkEntry(std::string_view text) {
    const FreedictEntry entry = parseFreedictEntry(text);
    for (const std::string& headword : entry.headwords)
        if (headword.empty() || !tidy(headword)) __builtin_trap();
    for (const Translation& translation : entry.translations) {
        if (translation.text.empty() || !tidy(translation.text) || !tidy(translation.word))
            __builtin_trap();
        // A headword of the other direction never starts with a label.
        if (!translation.word.empty() && translation.word.front() == '[' &&
            translation.word.find(']') != std::string::npos)
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    if (nul == std::string::npos) return 0;
    const std::string index = input.substr(0, nul);
    const std::string text = input.substr(nul + 1);
    // Without the mark of UTF-8 the entries are converted from ISO-8859-1,
    // so only marked ones can be found in the data as they are.
    const bool utf8 = ("\n" + index).find("\n00databaseutf8\t") != std::string::npos;
    guarded([&] {
        scratchFile("fuzz.index", index);
        scratchFile("fuzz.dict", text);
        try {
            DictdDatabase database(locateDictd(scratchDirectory() + "/fuzz"));
            database.readEntries([&](std::string_view entry, long) {
                if (utf8 && text.find(entry) == std::string::npos) __builtin_trap();
                checkEntry(entry);
            });
        } catch (const ImportError&) {
            // Bad input, reported with its place: an expected outcome.
        }
    });
    return 0;
}
