/*
 * Gathers one direction's records. Long headwords are cut to the word field and long translations
 * are split into continued records. The records are then sorted, repeats are dropped if asked,
 * headwords the cut made equal are reported, and the data file is written. add remembers each cut
 * headword by line and stored form. sort must run before collisions, since both walk runs of equal
 * words that exist only in collation order. clear releases it all once write is done.
 */
#include "import/direction_records.h"

#include <algorithm>
#include <string_view>

#include "dictwrite/continuation.h"
#include "database/field_cut.h"
#include "foundation/atomic_file.h"
#include "foundation/huge_page_pieces.h"

template <typename Visit>
void DirectionRecords::forEachGroup(const file& collation, Visit visit) const {
    // first always moves to end, at least first + 1, so each record falls in exactly one group.
    for (size_t first = 0; first < records_.size();) {
        size_t end = first + 1;
        while (end < records_.size() && records_.sameWord(first, end, collation)) ++end;
        visit(first, end);
        first = end;
    }
}

void DirectionRecords::add(const std::string& headword, const std::string& translation,
                           long line) {
    std::string cut;
    // Only headwords wider than the word field are cut and remembered.
    if (headword.size() > static_cast<size_t>(kSourceWidth)) {
        // Cut as look-up cuts a typed word, so typing it whole finds it.
        cut = cutToSourceField(headword);
        cutHeadwords_.emplace(std::make_pair(line, cut), headword);
        // Grows only to the highest line with a cut, so readers check its size first.
        if (linesWithCuts_.size() <= static_cast<size_t>(line)) linesWithCuts_.resize(line + 1);
        linesWithCuts_[line] = true;
    }
    const std::string& word = cut.empty() ? headword : cut;
    // Most translations fit their field as they are.
    if (translation.size() <= static_cast<size_t>(kTargetWidth)) {
        records_.add(word, translation, line);
        return;
    }
    // The number of items cut while splitting is added to itemsCut_.
    const ContinuedTranslation continued = continueTranslation(translation);
    itemsCut_ += continued.itemsCut;
    for (const std::string& part : continued.parts) records_.add(word, part, line);
}

void DirectionRecords::sort(const file& collation, bool dropRepeats) {
    records_.sort(collation);
    if (!dropRepeats) return;
    // Every record starts kept; only one equal to an earlier record of its group is cleared.
    std::vector<bool> keep(records_.size(), true);
    // A group's records in the order of their texts, the earliest first
    // among equal ones: each after an equal one is a repeat.
    std::vector<size_t> byText;
    const auto text = [&](size_t i) { return std::pair(records_.word(i), records_.translation(i)); };
    forEachGroup(collation, [&](size_t first, size_t end) {
        if (end - first == 1) return;
        byText.resize(end - first);
        for (size_t i = first; i < end; ++i) byText[i - first] = i;
        // The index breaks ties, so the first of equal texts is kept. For texts A, B, A at 5, 6,
        // 7, byText is 5, 7, 6 and only 7 is dropped.
        std::sort(byText.begin(), byText.end(),
                  [&](size_t a, size_t b) { return std::pair(text(a), a) < std::pair(text(b), b); });
        for (size_t k = 1; k < byText.size(); ++k)
            keep[byText[k]] = text(byText[k]) != text(byText[k - 1]);
    });
    records_.keepIf([&](size_t i) { return keep[i]; });
}

std::vector<DirectionRecords::Collision> DirectionRecords::collisions(
    const file& collation) const {
    std::vector<Collision> found;
    // Without a cut headword no group can collide.
    if (cutHeadwords_.empty()) return found;
    forEachGroup(collation, [&](size_t first, size_t end) {
        Collision collision;
        bool cut = false;
        // Most groups hold no cut headword and are passed over.
        bool candidate = false;
        // Stops at the first record whose line had a cut.
        for (size_t i = first; i < end && !candidate; ++i)
            candidate = static_cast<size_t>(records_.line(i)) < linesWithCuts_.size() &&
                        linesWithCuts_[records_.line(i)];
        if (!candidate) return;
        for (size_t i = first; i < end; ++i) {
            const std::string word(records_.word(i));
            // A (line, word) pair found in the map stored a cut headword, so its whole form is
            // listed instead.
            const auto whole = cutHeadwords_.find({records_.line(i), word});
            cut = cut || whole != cutHeadwords_.end();
            const std::string& headword = whole != cutHeadwords_.end() ? whole->second : word;
            bool known = false;
            // Headwords equal under the collation count once, so a group of identical headwords is
            // no collision.
            for (const std::string& other : collision.headwords)
                known = known || collation.compare(other, headword) == 0;
            if (!known) collision.headwords.push_back(headword);
        }
        // Reported only when a cut took part and at least two different headwords share the stored
        // word.
        if (cut && collision.headwords.size() > 1) {
            collision.stored = records_.word(first);
            found.push_back(std::move(collision));
        }
    });
    return found;
}

void DirectionRecords::write(const std::string& path) const {
    AtomicFile out(path);
    HugePagePieces pieces(out);
    records_.writeRecords([&](std::string_view block) { pieces.write(block); });
    // Every piece is flushed before the file is committed.
    pieces.finish();
    out.commit();
}

void DirectionRecords::clear() {
    records_.clear();
    cutHeadwords_ = {};
    linesWithCuts_ = {};
}
