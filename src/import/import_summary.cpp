/*
 * Writes the report at the end of an import as indented lines: entries read and skipped, oversized
 * and not-understood entries, each direction's records and cuts, dropped lines, and the character
 * spellings when a tally is attached. Each long list shows at most kShortList items unless verbose
 * is set, then says how many more there are. Text taken from the input (headwords, places, first
 * lines) passes through visibleText, so its control characters appear escaped.
 */
#include "import/import_summary.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <cstdio>

#include "database/file.h"
#include "foundation/utf8.h"
#include "foundation/visible_text.h"

namespace {

// Lists shorter than this are shown whole even without verbose.
constexpr size_t kShortList = 8;

// Headwords come from outside: their control characters are shown escaped.
std::string quoted(const std::string& text) { return "\"" + visibleText(text) + "\""; }

void writeDirection(std::ostream& out, const DirectionSummary& direction, bool verbose) {
    out << "  " << direction.title << ": " << direction.records << " records";
    // The cut count and the number of collisions appear only when some headword was cut; the
    // collisions themselves are listed below either way.
    if (direction.headwordsCut > 0) {
        out << "; " << direction.headwordsCut << " headwords cut to " << kSourceWidth
            << " bytes";
        if (!direction.collisions.empty())
            out << " (" << direction.collisions.size() << " now equal to another)";
    }
    if (direction.itemsCut > 0)
        out << "; " << direction.itemsCut << " translations too long for a record cut at a word";
    out << "\n";
    if (!direction.merged.empty()) out << "    made from " << direction.merged << "\n";
    // With 20 collisions and no verbose, 8 are listed and the line after them says "... and 12
    // more".
    const size_t shown = verbose ? direction.collisions.size()
                                 : std::min(direction.collisions.size(), kShortList);
    for (size_t i = 0; i < shown; ++i) {
        const DirectionRecords::Collision& collision = direction.collisions[i];
        out << "    stored as " << quoted(collision.stored) << ":";
        for (const std::string& headword : collision.headwords) out << " " << quoted(headword);
        out << "\n";
    }
    if (shown < direction.collisions.size())
        out << "    ... and " << direction.collisions.size() - shown
            << " more (--verbose lists them)\n";
}

void writeOversized(std::ostream& out, const std::vector<std::string>& places, bool verbose) {
    if (places.empty()) return;
    // Shifting kLargestEntry right by 20 gives its size in whole MiB, rounded down.
    out << "  entries larger than " << (DictdDatabase::kLargestEntry >> 20)
        << " MiB skipped: " << places.size();
    const size_t shown = verbose ? places.size() : std::min(places.size(), kShortList);
    // The first place opens the parenthesis and later ones follow commas, giving " (a, b, ...)"
    // when some are held back.
    for (size_t i = 0; i < shown; ++i) out << (i == 0 ? " (" : ", ") << visibleText(places[i]);
    out << (shown < places.size() ? ", ...)\n" : ")\n");
}

void writeDropped(std::ostream& out, const EntryCounts& counts) {
    // Indexed by kind in the order counts.dropped keeps; the array's size ties the labels to
    // kDroppedKinds.
    static const char* const kinds[kDroppedKinds] = {"\"see:\" references", "synonyms",
                                                      "notes", "examples", "definitions"};
    long total = 0;
    for (const long count : counts.dropped) total += count;
    out << "  lines dropped: " << total;
    std::string separator = " (";
    for (size_t kind = 0; kind < kDroppedKinds; ++kind) {
        // Kinds with no drops are left out; after the first kind shown, the separator changes from
        // " (" to ", ".
        if (counts.dropped[kind] == 0) continue;
        out << separator << counts.dropped[kind] << " " << kinds[kind];
        separator = ", ";
    }
    // A positive total means some kind was printed and opened the parenthesis, so only then is it
    // closed.
    out << (total > 0 ? ")\n" : "\n");
}

// A character as the summary shows it: itself, or its code point when it
// would not show (white space, formatting).
std::string shown(char32_t c) {
    // u_isgraph is false for spaces and format characters, so a no-break space shows as U+00A0
    // rather than as an invisible gap.
    if (u_isgraph(static_cast<UChar32>(c))) return utf8(c);
    char code[16];
    // %04X pads to at least four hex digits; code points above U+FFFF take five or six, which
    // still fit the 16-byte buffer.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return code;
}

void writeSpellings(std::ostream& out, const std::map<char32_t, TallyingEncoder::Tally>& tally,
                    bool verbose) {
    using Item = std::pair<char32_t, TallyingEncoder::Tally>;
    std::vector<Item> spelt, lost;
    long speltTotal = 0, lostTotal = 0;
    // Each tallied character goes to exactly one list, by whether the charset spelled it another
    // way, and its count adds to that list's total.
    for (const auto& item : tally) {
        (item.second.transliterated ? spelt : lost).push_back(item);
        (item.second.transliterated ? speltTotal : lostTotal) += item.second.count;
    }
    auto list = [&](const char* label, std::vector<Item>& items, long total) {
        out << "  " << label << ": " << total;
        // Most frequent first; stable_sort keeps characters with equal counts in the map's
        // code-point order.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            return a.second.count > b.second.count;
        });
        const size_t shownCount = verbose ? items.size() : std::min(items.size(), kShortList);
        std::string separator = " (";
        for (size_t i = 0; i < shownCount; ++i) {
            const TallyingEncoder::Tally& t = items[i].second;
            out << separator << shown(items[i].first);
            if (t.transliterated)
                out << " as "
                    << (t.spelling.empty() ? "nothing" : t.spelling == " " ? "a blank" : t.spelling);
            out << " " << t.count;
            separator = ", ";
        }
        // An empty list opened no parenthesis, so nothing is closed.
        if (!items.empty()) out << (shownCount < items.size() ? ", ...)" : ")");
        out << "\n";
    };
    // The transliterated line is always written, even with a total of 0; the unspellable line
    // appears only when such characters occurred.
    list("characters transliterated", spelt, speltTotal);
    if (!lost.empty()) list("characters the charset cannot spell, written as \"?\"", lost, lostTotal);
}

// The entries that made no record, each by the index line that leads to it.
void writeNotUnderstood(std::ostream& out, const ImportSummary& summary, bool verbose) {
    const auto& entries = summary.counts.notUnderstood;
    const size_t shownCount = verbose ? entries.size() : std::min(entries.size(), kShortList);
    // Each entry is named as index:line, the same form ImportError uses for a file and line.
    for (size_t i = 0; i < shownCount; ++i)
        out << "    not understood: " << entries[i].index << ":" << entries[i].line << ": "
            << quoted(entries[i].firstLine) << "\n";
    if (shownCount < entries.size())
        out << "    ... and " << entries.size() - shownCount << " more (--verbose lists them)\n";
}

}  // namespace

void writeSummary(std::ostream& out, const ImportSummary& summary, bool verbose) {
    out << "  entries read: " << summary.counts.entries;
    // The note on skipped entries appears only when either count is non-zero.
    if (summary.counts.withoutTranslation + summary.counts.withoutHeadword > 0)
        out << " (skipped: " << summary.counts.withoutTranslation << " without a translation, "
            << summary.counts.withoutHeadword << " without a headword)";
    out << "\n";
    writeOversized(out, summary.counts.oversized, verbose);
    writeNotUnderstood(out, summary, verbose);
    for (const DirectionSummary& direction : summary.directions)
        writeDirection(out, direction, verbose);
    writeDropped(out, summary.counts);
    // The tally is borrowed, not owned; when it is null, no spelling lines are written.
    if (summary.tally != nullptr) writeSpellings(out, *summary.tally, verbose);
}
