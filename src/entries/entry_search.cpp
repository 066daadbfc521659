#include "entries/entry_search.h"

#include "entries/direction_entries.h"
#include "foundation/str.h"

EntryAnswer searchWithEntries(file& database, const EntryFile& entries, const std::string& text,
                              const std::string& typed, bool cut, Answering what) {
    EntryAnswer answer;
    if (what == Answering::translations && !cut) {
        answer.found = database.search(text, answer.translations) != 0;
        return answer;
    }
    const bool entriesAlone = what == Answering::entries;
    FoundRun run;
    run.keepTargets = !entriesAlone;
    // The records' offsets lie far from anything the search touches: they
    // come from memory while it reads the data file.
    run.nearing = [&entries](int32_t first, int32_t last) {
        entries.prefetchOffsets(static_cast<size_t>(first), static_cast<size_t>(last));
    };
    // The entry of the record found first comes from memory while the
    // search reads the rest of the run.
    run.matched = [&entries](int32_t record) {
        entries.prefetchEntriesOf(static_cast<size_t>(record), 1);
    };
    const bool inRecords = database.findRun(text, run);
    if (inRecords) {
        // The run's other entries lie far from anything the search touched:
        // they come from memory while the translations, when kept, are
        // converted.
        entries.prefetchEntriesOf(static_cast<size_t>(run.first), static_cast<size_t>(run.count));
        for (std::string& translation : run.targets) database.convert(translation);
        if (!cut) answer.translations = join(run.targets, ", ");
        FoundEntries found = entriesOfRun(entries, static_cast<size_t>(run.first),
                                          static_cast<size_t>(run.count), typed, cut);
        if (cut) {
            strings kept;
            for (size_t i = 0; i < run.targets.size(); ++i)
                if (found.recordKept[i]) kept.push_back(std::move(run.targets[i]));
            answer.translations = join(kept, ", ");
        }
        answer.entries = std::move(found.entries);
        answer.phraseFoundWhole = found.phraseFoundWhole;
    }
    if (entriesAlone && !answer.entries.empty()) {
        answer.found = true;
        return answer;
    }
    // Found, but every entry of the run damaged: the records answer, all of
    // them kept as their entries could not be judged.
    if (entriesAlone && inRecords) {
        answer.found = database.search(text, answer.translations) != 0;
        return answer;
    }
    std::string user;
    if (database.getSlave() != nullptr && database.getSlave()->search(text, user))
        answer.translations.append(inRecords ? ", " : "").append(user);
    answer.found = !answer.translations.empty();
    return answer;
}
