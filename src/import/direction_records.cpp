#include "import/direction_records.h"

#include <unordered_set>

#include "builder/continuation.h"
#include "builder/record_set.h"
#include "foundation/str.h"

namespace {

// TODO(word cut): call the look-up's own cut of a typed word once it is on
// main, so a stored headword and a typed one are cut by one rule.
std::string cutToWordField(const std::string& word) {
    std::string cut = word.substr(0, kSourceWidth);
    while (!cut.empty() && isspace2(cut.back())) cut.pop_back();
    return cut;
}

// Calls visit with the first and one-past-last index of every run of records
// whose words compare equal.
template <typename Visit>
void forEachGroup(const std::vector<Entry>& records, const file& collation, Visit visit) {
    for (size_t first = 0; first < records.size();) {
        size_t end = first + 1;
        while (end < records.size() && collation.compare(records[first].word, records[end].word) == 0)
            ++end;
        visit(first, end);
        first = end;
    }
}

}  // namespace

void DirectionRecords::add(const std::string& headword, const std::string& translation,
                           long line) {
    std::string word = headword;
    if (word.size() > static_cast<size_t>(kSourceWidth)) {
        word = cutToWordField(headword);
        cutHeadwords_.emplace(std::make_pair(line, word), headword);
    }
    ContinuedTranslation continued = continueTranslation(translation);
    itemsCut_ += continued.itemsCut;
    for (std::string& part : continued.parts) records_.push_back({word, std::move(part), line});
}

void DirectionRecords::sort(const file& collation, bool dropRepeats) {
    sortEntries(records_, collation);
    if (!dropRepeats) return;
    std::vector<Entry> kept;
    kept.reserve(records_.size());
    std::unordered_set<std::string> seen;
    forEachGroup(records_, collation, [&](size_t first, size_t end) {
        seen.clear();
        for (size_t i = first; i < end; ++i) {
            Entry& record = records_[i];
            if (end - first == 1 || seen.insert(record.word + '\0' + record.translation).second)
                kept.push_back(std::move(record));
        }
    });
    records_ = std::move(kept);
}

std::vector<DirectionRecords::Collision> DirectionRecords::collisions(
    const file& collation) const {
    std::vector<Collision> found;
    if (cutHeadwords_.empty()) return found;
    forEachGroup(records_, collation, [&](size_t first, size_t end) {
        Collision collision;
        bool cut = false;
        for (size_t i = first; i < end; ++i) {
            const Entry& record = records_[i];
            const auto whole = cutHeadwords_.find({record.line, record.word});
            cut = cut || whole != cutHeadwords_.end();
            const std::string& headword = whole != cutHeadwords_.end() ? whole->second : record.word;
            bool known = false;
            for (const std::string& other : collision.headwords)
                known = known || collation.compare(other, headword) == 0;
            if (!known) collision.headwords.push_back(headword);
        }
        if (cut && collision.headwords.size() > 1) {
            collision.stored = records_[first].word;
            found.push_back(std::move(collision));
        }
    });
    return found;
}

void DirectionRecords::clear() {
    records_ = {};
    cutHeadwords_ = {};
}
