#include "app/entry_window.h"

#include <optional>
#include <vector>

#include "app/globals.h"
#include "database/file.h"
#include "entries/direction_entries.h"
#include "entries/entry_page.h"
#include "kit/text_view.h"

namespace {

struct DirectionEntries {
    const file* database = nullptr;
    std::optional<EntryFile> entries;
};

DirectionEntries forwardEntries, backwardEntries;
std::optional<CodePage> shownPage;

void open(DirectionEntries& slot, const file* database, const CConfig& config,
          const std::string& configName, bool backward) {
    slot.database = database;
    slot.entries.reset();
    if (database == nullptr) return;
    std::string problem;
    slot.entries = openDirectionEntries(config, configName, backward,
                                        static_cast<size_t>(database->length()), problem);
}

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

bool hasEntries(const file* database) { return entriesOf(database) != nullptr; }

bool showEntries(file& database, const std::string& word) {
    const EntryFile* entries = entriesOf(&database);
    FoundRun run;
    if (entries == nullptr || !database.findRun(word, run)) return false;
    const std::string typed = shownPage->toUtf8(word);
    const FoundEntries found =
        entriesOfRun(*entries, static_cast<size_t>(run.first), run.targets.size(), typed,
                     word.size() > static_cast<size_t>(kSourceWidth));
    if (found.entries.empty()) return false;
    std::vector<std::string> lines;
    for (const Entry& entry : found.entries) {
        if (!lines.empty()) lines.emplace_back();
        for (std::string& line : entryPage(entry)) lines.push_back(std::move(line));
    }
    kit::ViewUtf8Text(typed, lines);
    return true;
}
