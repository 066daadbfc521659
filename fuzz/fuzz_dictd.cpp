// The importer on any bytes, from the readers to the data files: the dictd
// index, the data file and the FreeDict entry parser, then the records of both
// directions made, sorted and written as lexaro-import writes them. Input: the
// index text, a NUL byte, the data text. Every entry given back must be a
// stretch of the data, what the parser makes of it text a record can hold,
// and the files written whole records in dictionary order.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "dictwrite/language_charsets.h"
#include "database/file.h"
#include "fuzz_support.h"
#include "import/dictd_database.h"
#include "import/direction_records.h"
#include "import/entry_records.h"
#include "import/freedict_entry.h"
#include "import/import_error.h"
#include "import/progress_bar.h"
#include "import/tallying_encoder.h"
#include "import/whole_entry.h"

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

// An English-French pair, as the importer would choose for eng-fra, and its
// encoder: made once, for every input (the encoder's tally only grows).
struct Pair {
    PairCharsets charsets = PairCharsets::choose("eng", "fra");
    TallyingEncoder encoder{charsets};
    file there, back;
    Pair() {
        for (auto [collation, language] : {std::pair{&there, "eng"}, std::pair{&back, "fra"}}) {
            const CharsetKeys keys = charsets.keys(language);
            collation->LoadCharSet(keys.input, keys.output, keys.sort);
        }
    }
};

// Sorted as the collation orders words, and written whole.
void checkWritten(const DirectionRecords& records, const file& collation, const std::string& path) {
    const RecordStore& store = records.records();
    for (size_t i = 0; i + 1 < store.size(); ++i)
        if (collation.compare(store.word(i), store.word(i + 1)) > 0) __builtin_trap();
    records.write(path);
    if (std::filesystem::file_size(path) != store.size() * kRecordSize) __builtin_trap();
}

// The records and whole entries of both directions, the backward one derived,
// as the importer makes them from one database.
void importAndWrite(DictdDatabase& database) {
    static Pair pair;
    DirectionRecords there, back;
    EntryCollection thereEntries(scratchDirectory());
    EntryCollection backEntries(scratchDirectory());
    DerivedEntries derived;
    EntryCounts counts;
    ProgressBar progress;
    importEntries(database, pair.encoder, there, thereEntries, &back, &derived, counts, progress);
    derived.addTo(backEntries);
    there.sort(pair.there, false);
    back.sort(pair.back, true);
    there.collisions(pair.there);
    back.collisions(pair.back);
    checkWritten(there, pair.there, scratchDirectory() + "/there.wb");
    checkWritten(back, pair.back, scratchDirectory() + "/back.wb");
    thereEntries.write(scratchDirectory() + "/there.entries", there.records().lines());
    backEntries.write(scratchDirectory() + "/back.entries", back.records().lines());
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
            database.readEntries([&](std::string_view entry, long, size_t) {
                if (utf8 && text.find(entry) == std::string::npos) __builtin_trap();
                checkEntry(entry);
            });
            importAndWrite(database);
        } catch (const ImportError&) {
            // Bad input, reported with its place: an expected outcome.
        }
    });
    return 0;
}
