/*
 * Pairs each direction's database with the entry file that belongs to it, and uses that file both
 * to narrow look-ups and to show whole entries in a UTF-8 window. loadEntries must run after db1
 * and db2 are set, as load does; it also records the display page that both searchLine and
 * showEntries use to turn typed text into UTF-8. The two functions find the entry file by the
 * database's address. Without one, searchLine falls back to the plain database search and
 * showEntries returns false.
 */
#include "app/entry_window.h"

#include <optional>
#include <vector>

#include "app/globals.h"
#include "database/file.h"
#include "database/typed_word.h"
#include "entries/direction_entries.h"
#include "entries/entry_page.h"
#include "entries/entry_search.h"
#include "kit/text_view.h"

namespace {

// The database pointer is kept even when it has no entry file, so a lookup by address can tell the
// two directions apart.
struct DirectionEntries {
    const file* database = nullptr;
    std::optional<EntryFile> entries;
};

DirectionEntries forwardEntries, backwardEntries;
std::optional<CodePage> shownPage;

// Entries are reset first, so a null database or a failed open leaves no file from the previous
// dictionary; the problem text is not used here.
void open(DirectionEntries& slot, const file* database, const CConfig& config,
          const std::string& configName, bool backward) {
    slot.database = database;
    slot.entries.reset();
    if (database == nullptr) return;
    std::string problem;
    slot.entries = openDirectionEntries(config, configName, backward,
                                        static_cast<size_t>(database->length()), problem);
}

// A null database never matches, even though a slot whose database is null holds a null pointer
// too.
const EntryFile* entriesOf(const file* database) {
    for (const DirectionEntries* slot : {&forwardEntries, &backwardEntries})
        if (database != nullptr && slot->database == database && slot->entries)
            return &*slot->entries;
    return nullptr;
}

}  // namespace

void loadEntries(const CConfig& config, const std::string& configName, const CodePage& page) {
    shownPage = page;
    open(forwardEntries, db1, config, configName, false);
    open(backwardEntries, db2, config, configName, true);
}

bool searchLine(file& database, const std::string& line, std::string& found) {
    const std::string text = typedText(line);
    const std::string whole = join(typedWords(line), " ");
    const EntryFile* entries = entriesOf(&database);
    // When the whole line is no longer than the typed text, nothing is cut, and the entries cannot
    // pick among records, so the plain search answers.
    if (entries == nullptr || whole.size() == text.size()) return database.search(text, found) != 0;
    EntryAnswer answer = searchWithEntries(database, *entries, text, shownPage->toUtf8(whole),
                                           true, Answering::translations);
    found = std::move(answer.translations);
    return answer.found;
}

bool hasEntries(const file* database) { return entriesOf(database) != nullptr; }

bool showEntries(file& database, const std::string& line) {
    const EntryFile* entries = entriesOf(&database);
    const std::string text = typedText(line);
    FoundRun run;
    run.keepTargets = false;  // the window shows the entries alone
    // findRun gives the first record and the count of the records that the text finds;
    // entriesOfRun filters them by the whole line only when that line is longer than the text.
    if (entries == nullptr || !database.findRun(text, run)) return false;
    const std::string whole = join(typedWords(line), " ");
    const std::string typed = shownPage->toUtf8(whole);
    const FoundEntries found = entriesOfRun(*entries, static_cast<size_t>(run.first),
                                            static_cast<size_t>(run.count), typed,
                                            whole.size() > text.size());
    if (found.entries.empty()) return false;
    // The pages one after the other, an empty line between two.
    std::vector<std::string> lines;
    EntryPage page;
    for (const EntryView& entry : found.entries) {
        if (!lines.empty()) lines.emplace_back();
        // One page object is reused, cleared for each entry before it is filled again.
        page.clear();
        appendEntryPage(entry, page);
        for (size_t i = 0; i < page.lines(); ++i) lines.emplace_back(page.line(i));
    }
    kit::ViewUtf8Text(typed, lines);
    return true;
}
