#include "entries/entry_search.h"

#include "entries/direction_entries.h"
#include "foundation/str.h"

EntryAnswer searchWithEntries(file& database, const EntryFile& entries, const std::string& text,
                              const std::string& typed, bool cut, bool wantEntries) {
    EntryAnswer answer;
    if (!wantEntries && !cut) {
        answer.found = database.search(text, answer.translations) != 0;
        return answer;
    }
    strings parts;
    FoundRun run;
    if (database.findRun(text, run)) {
        FoundEntries found = entriesOfRun(entries, static_cast<size_t>(run.first),
                                          run.targets.size(), typed, cut);
        strings kept;
        for (size_t i = 0; i < run.targets.size(); ++i) {
            if (!found.recordKept[i]) continue;
            database.convert(run.targets[i]);
            kept.push_back(std::move(run.targets[i]));
        }
        parts.push_back(join(kept, ", "));
        answer.entries = std::move(found.entries);
        answer.phraseFoundWhole = found.phraseFoundWhole;
    }
    std::string user;
    if (database.getSlave() != nullptr && database.getSlave()->search(text, user))
        parts.push_back(user);
    answer.translations = join(parts, ", ");
    answer.found = !answer.translations.empty();
    return answer;
}
