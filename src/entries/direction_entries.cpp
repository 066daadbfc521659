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
void groupHomographs(std::vector<EntryView>& entries) {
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
}

// A phrase cut to the word field keeps the entries that have it whole as a
// headword or form, and the records of those; when none has, all are kept,
// as the records are.
// offsets: by record, where its entry starts; entryOffsets: by entry found.
void keepWholePhrase(const std::vector<uint32_t>& offsets,
                     const std::vector<uint32_t>& entryOffsets, std::string_view typed,
                     FoundEntries& found) {
    const std::u16string phrase = foldedCase(typed);
    std::vector<EntryView> kept;
    std::vector<uint32_t> keptOffsets;
    for (size_t i = 0; i < found.entries.size(); ++i) {
        if (!hasHeadword(found.entries[i], phrase)) continue;
        kept.push_back(found.entries[i]);
        keptOffsets.push_back(entryOffsets[i]);
    }
    found.recordKept.assign(offsets.size(), true);
    if (kept.empty()) return;
    found.phraseFoundWhole = true;
    const auto among = [](const std::vector<uint32_t>& list, uint32_t offset) {
        return std::find(list.begin(), list.end(), offset) != list.end();
    };
    // A damaged entry's records stay, as their entry could not be judged.
    for (size_t i = 0; i < offsets.size(); ++i)
        found.recordKept[i] = among(keptOffsets, offsets[i]) || !among(entryOffsets, offsets[i]);
    found.entries = std::move(kept);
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
    const size_t end = std::min(first + count, file.records());
    // The records of one entry are mostly neighbours: it is read once, for
    // the first of them.
    uint32_t lastOffset = UINT32_MAX;
    // Only for a cut phrase, which picks records by their entries.
    std::vector<uint32_t> offsets, entryOffsets;
    for (size_t record = first; record < end; ++record) {
        const uint32_t offset = file.offsetOf(record);
        if (typedWasCut) offsets.push_back(offset);
        if (offset == lastOffset) continue;
        lastOffset = offset;
        const std::optional<EntryView> entry = file.entryAt(offset);
        const auto same = [&](const EntryView& seen) {
            return seen.bytes.data() == entry->bytes.data();
        };
        if (!entry || std::any_of(found.entries.begin(), found.entries.end(), same)) continue;
        found.entries.push_back(*entry);
        if (typedWasCut) entryOffsets.push_back(offset);
    }
    if (typedWasCut) keepWholePhrase(offsets, entryOffsets, typed, found);
    groupHomographs(found.entries);
    return found;
}
