#include <algorithm>
#include <cstring>

#include "database/file.h"
#include "database/search_levels.h"
#include "foundation/str.h"

namespace {

// The records read at once when the search range has shrunk to them and
// their two neighbours: about one page of the file.
constexpr int32_t kStretchRecords = 48;
// Records read on either side of a match found without reading it.
constexpr int32_t kRunNeighbours = 4;

}  // namespace

int32_t file::search(const std::string& word, std::string& result) {
    strings found;
    std::string part;
    if (do_search(word, part)) found.push_back(part);
    if (slave != nullptr && slave->search(word, part)) found.push_back(part);
    result = join(found, ", ");
    return result.empty() ? 0 : 1;
}

// A typed byte stands for the file byte its display form has; a separator
// that "input" does not list is valid in records, as its own display form,
// so it is typed as itself. Zero for a byte that cannot be typed.
uint16_t file::storedByte(char typed) const {
    const auto shown = static_cast<unsigned char>(typed);
    const bool unlistedSeparator = priority[shown] == 1 && inputToOutput[shown] == shown;
    uint16_t stored = translate ? outputToInput[shown] : shown;
    if (stored == 0 && unlistedSeparator) stored = shown;
    // Skipped bytes may be typed, unknown ones not.
    return stored != 0 && priority[stored & 0xff] != 0 ? stored : 0;
}

int32_t file::untypable(std::string_view word) const {
    for (size_t i = 0; i < word.size(); ++i)
        if (storedByte(word[i]) == 0) return static_cast<int32_t>(i);
    return -1;
}

std::string file::typedForm(const std::string& word) const {
    std::string w = word;
    for (char& typed : w) {
        const uint16_t stored = storedByte(typed);
        if (stored == 0) carp("Invalid character %c in input string %s.", typed, word.c_str());
        typed = static_cast<char>(stored & 0xff);
    }
    return w;
}

int32_t file::do_search(const std::string& word, std::string& result) {
    FoundRun run;
    if (!findRun(word, run)) return 0;
    for (std::string& translation : run.targets) convert(translation);
    result = join(run.targets, ", ");
    return 1;
}

bool file::findRun(const std::string& word, FoundRun& found) {
    const std::string w = typedForm(word);

    if (!searchLevels) searchLevels = std::make_unique<SearchLevels>();

    // The last steps of the search and the walk over the equal records stay
    // among a few neighbouring records: once the range is that small it is
    // read in one go with a neighbour on either side, and records are taken
    // from there, each checked when the search comes to it, as if read alone.
    char stretch[kStretchRecords * kRecordSize];
    int32_t stretchFirst = 0;
    int32_t stretchCount = 0;
    const auto readStretch = [&](int32_t first, int32_t last) {
        stretchFirst = std::max(first, 0);
        const int32_t stretchLast = std::min(last, recordCount - 1);
        if (found.nearing) found.nearing(stretchFirst, stretchLast);
        stretchCount = fetchRun(stretchFirst, stretchLast - stretchFirst + 1, stretch);
    };
    const auto readNear = [&](int32_t n, RecordView& record) {
        if (n < stretchFirst || n >= stretchFirst + stretchCount) {
            read(n, record);
            return;
        }
        std::memcpy(record.bytes, stretch + (n - stretchFirst) * kRecordSize, kRecordSize);
        record.cut();
        checkRecord(record);
    };

    RecordView record;
    int32_t lo = 0;
    int32_t hi = recordCount - 1;
    int32_t mid = 0;
    bool midRead = false;  // whether record holds record mid
    bool matched = false;
    for (uint32_t node = SearchLevels::kRoot; lo <= hi && !matched;) {
        mid = lo + (hi - lo) / 2;
        std::string_view source;
        midRead = !searchLevels->find(node, source);
        if (midRead && stretchCount == 0 && hi - lo + 3 <= kStretchRecords)
            readStretch(lo - 1, hi + 1);
        if (midRead) {
            readNear(mid, record);
            source = record.source;
            searchLevels->keep(node, source);
        }
        const int32_t c = compare(w, source);
        if (c < 0) {
            hi = mid - 1;
            node = SearchLevels::lower(node);
        } else if (c > 0) {
            lo = mid + 1;
            node = SearchLevels::upper(node);
        } else {
            matched = true;
        }
    }
    if (!matched) return false;
    if (found.matched) found.matched(mid);

    // The equal records form one run around mid; each is read once, and the
    // run ends at the first unequal record on either side.
    // Found among the kept words, the run is read now, with some records on
    // either side for the few that equal words usually have.
    if (!midRead) {
        if (stretchCount == 0) readStretch(mid - kRunNeighbours, mid + kRunNeighbours);
        readNear(mid, record);
    }
    strings& run = found.targets;
    run.clear();
    const auto take = [&](std::string_view target) {
        if (found.keepTargets) run.emplace_back(target);
    };
    found.first = mid;
    for (int32_t before = mid - 1; before >= 0; --before) {
        RecordView earlier;
        readNear(before, earlier);
        if (compare(w, earlier.source) != 0) break;
        take(earlier.target);
        found.first = before;
    }
    std::reverse(run.begin(), run.end());
    take(record.target);
    int32_t after = mid + 1;
    for (; after < recordCount; ++after) {
        readNear(after, record);
        if (compare(w, record.source) != 0) break;
        take(record.target);
    }
    found.count = after - found.first;
    return true;
}
