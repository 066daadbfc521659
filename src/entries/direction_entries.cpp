#include "entries/direction_entries.h"

#include <algorithm>

#include "config/entry_files.h"
#include "foundation/case_folding.h"

namespace {

// ICU is loaded only when a phrase is first folded (foundation/case_folding.h).
bool hasHeadword(const EntryView& entry, const std::u16string& typed) {
    if (foldedCase(entry.headword) == typed) return true;
    return std::any_of(entry.forms.begin(), entry.forms.end(),
                       [&](std::string_view form) { return foldedCase(form) == typed; });
}

// The records of a run come in the order of their translations, so the
// entries of one homograph (the noun Schloss) may come apart, with those of
// another (schloss, of schließen) between them: each homograph's entries are
// put together, where its first one is.
FoundEntries groupedHomographs(FoundEntries found) {
    std::vector<EntryView>& entries = found.entries;
    for (size_t placed = 0; placed < entries.size(); ++placed) {
        const EntryView& lead = entries[placed];
        for (size_t later = placed + 1; later < entries.size(); ++later) {
            if (entries[later].headword != lead.headword || entries[later].grammar != lead.grammar)
                continue;
            std::rotate(entries.begin() + static_cast<std::ptrdiff_t>(placed) + 1,
                        entries.begin() + static_cast<std::ptrdiff_t>(later),
                        entries.begin() + static_cast<std::ptrdiff_t>(later) + 1);
            ++placed;
        }
    }
    return found;
}

}  // namespace

std::optional<EntryFile> openDirectionEntries(const CConfig& config, const std::string& configPath,
                                              bool backward, size_t records, std::string& problem) {
    problem.clear();
    const std::string path = entryFilePath(config, configPath, backward);
    if (path.empty()) return std::nullopt;
    std::optional<EntryFile> file = EntryFile::open(path, problem);
    if (file && file->records() != records) {
        problem = path + ": made for other records than the data file holds (import the "
                         "dictionary again)";
        return std::nullopt;
    }
    return file;
}

FoundEntries entriesOfRun(const EntryFile& file, size_t first, size_t count,
                          std::string_view typed, bool typedWasCut) {
    FoundEntries found;
    found.entries.reserve(count);
    // By record: where its entry starts, and its index in found.entries.
    constexpr size_t kDamaged = SIZE_MAX;
    std::vector<std::pair<uint32_t, size_t>> entryOfRecord;
    entryOfRecord.reserve(count);
    for (size_t record = first; record < first + count && record < file.records(); ++record) {
        const uint32_t offset = file.offsetOf(record);
        const auto known = std::find_if(entryOfRecord.begin(), entryOfRecord.end(),
                                        [&](const auto& seen) { return seen.first == offset; });
        if (known != entryOfRecord.end()) {
            entryOfRecord.push_back(*known);
            continue;
        }
        const std::optional<EntryView> entry = file.entryAt(offset);
        entryOfRecord.emplace_back(offset, entry ? found.entries.size() : kDamaged);
        if (entry) found.entries.push_back(*entry);
    }
    if (!typedWasCut) return groupedHomographs(std::move(found));
    const std::u16string phrase = foldedCase(typed);
    std::vector<bool> keep(found.entries.size());
    for (size_t i = 0; i < found.entries.size(); ++i)
        keep[i] = hasHeadword(found.entries[i], phrase);
    // A phrase no entry has whole keeps them all, as the records do.
    const bool anyWhole = std::any_of(keep.begin(), keep.end(), [](bool kept) { return kept; });
    for (const auto& [offset, entry] : entryOfRecord)
        found.recordKept.push_back(!anyWhole || entry == kDamaged || keep[entry]);
    if (!anyWhole) return groupedHomographs(std::move(found));
    found.phraseFoundWhole = true;
    std::vector<EntryView> kept;
    for (size_t i = 0; i < found.entries.size(); ++i)
        if (keep[i]) kept.push_back(found.entries[i]);
    found.entries = std::move(kept);
    return groupedHomographs(std::move(found));
}
