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
        if (cut) {
            strings kept;
            for (size_t i = 0; i < run.targets.size(); ++i)
                if (found.recordKept[i]) kept.push_back(std::move(run.targets[i]));
            run.targets = std::move(kept);
        }
        for (std::string& translation : run.targets) database.convert(translation);
        parts.push_back(join(run.targets, ", "));
        answer.entries = std::move(found.entries);
    }
    std::string user;
    if (database.getSlave() != nullptr && database.getSlave()->search(text, user))
        parts.push_back(user);
    answer.translations = join(parts, ", ");
    answer.found = !answer.translations.empty();
    return answer;
}
