#include "entries/direction_entries.h"

#include <algorithm>

#include "config/entry_files.h"
#include "foundation/case_folding.h"

namespace {

// ICU is loaded only when a phrase is first folded (foundation/case_folding.h).
bool hasHeadword(const Entry& entry, const std::u16string& typed) {
    if (foldedCase(entry.headword) == typed) return true;
    return std::any_of(entry.forms.begin(), entry.forms.end(),
                       [&](const std::string& form) { return foldedCase(form) == typed; });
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
    std::vector<uint32_t> offsets;      // of found.entries
    std::vector<size_t> entryOfRecord;  // index into found.entries
    entryOfRecord.reserve(count);
    found.entries.reserve(count);
    for (size_t record = first; record < first + count && record < file.records(); ++record) {
        const uint32_t offset = file.offsetOf(record);
        const auto known = std::find(offsets.begin(), offsets.end(), offset);
        if (known != offsets.end()) {
            entryOfRecord.push_back(static_cast<size_t>(known - offsets.begin()));
            continue;
        }
        std::optional<Entry> entry = file.entryAt(offset);
        if (!entry) {
            entryOfRecord.push_back(SIZE_MAX);
            continue;
        }
        entryOfRecord.push_back(offsets.size());
        offsets.push_back(offset);
        found.entries.push_back(std::move(*entry));
    }
    found.recordKept.assign(entryOfRecord.size(), true);
    if (!typedWasCut) return found;
    const std::u16string phrase = foldedCase(typed);
    std::vector<bool> keep(found.entries.size());
    for (size_t i = 0; i < found.entries.size(); ++i)
        keep[i] = hasHeadword(found.entries[i], phrase);
    // A phrase no entry has whole keeps them all, as the records do.
    if (std::none_of(keep.begin(), keep.end(), [](bool kept) { return kept; })) return found;
    found.phraseFoundWhole = true;
    for (size_t record = 0; record < entryOfRecord.size(); ++record)
        found.recordKept[record] = entryOfRecord[record] == SIZE_MAX || keep[entryOfRecord[record]];
    std::vector<Entry> kept;
    for (size_t i = 0; i < found.entries.size(); ++i)
        if (keep[i]) kept.push_back(std::move(found.entries[i]));
    found.entries = std::move(kept);
    return found;
}
