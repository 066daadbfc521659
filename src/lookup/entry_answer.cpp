/*
 * Looks a text up in the main database and then in its user database. From the main database's run
 * of records it keeps only those whose whole entries fit the typed phrase, and it collects those
 * entries for the answer. The main database's translations come first and the user database's
 * after them, all joined with ", ".
 */
#include "lookup/entry_answer.h"

#include "entries/direction_entries.h"
#include "foundation/str.h"

EntryAnswer searchWithEntries(file& database, const EntryFile& entries, const std::string& text,
                              const std::string& typed) {
    EntryAnswer answer;
    strings parts;
    FoundRun run;
    if (database.findRun(text, run)) {
        // Only a phrase longer than the word field can tell cut headwords apart.
        const bool cut = text.size() > static_cast<size_t>(kSourceWidth);
        // The typed text without the spaces and tabs around it; text that is all blanks gives an
        // empty phrase.
        const size_t start = typed.find_first_not_of(" \t");
        const size_t end = typed.find_last_not_of(" \t");
        const std::string phrase = start == std::string::npos ? "" : typed.substr(start, end - start + 1);
        FoundEntries found = entriesOfRun(entries, static_cast<size_t>(run.first),
                                          run.targets.size(), phrase, cut);
        strings kept;
        // recordKept matches run.targets index by index; a record that is left out is neither
        // converted nor answered.
        for (size_t i = 0; i < run.targets.size(); ++i) {
            if (!found.recordKept[i]) continue;
            database.convert(run.targets[i]);
            kept.push_back(std::move(run.targets[i]));
        }
        parts.push_back(join(kept, ", "));
        answer.entries = std::move(found.entries);
    }
    std::string user;
    if (database.getSlave() != nullptr && database.getSlave()->search(text, user))
        parts.push_back(user);
    answer.translations = join(parts, ", ");
    // Found means that some translation was collected, from either database.
    answer.found = !answer.translations.empty();
    return answer;
}
