// file::probe: the charset analysis behind the probing run.
#include <cstdio>
#include <string>

#include "database/charset_survey.h"
#include "database/collation_inference.h"
#include "database/file.h"
#include "database/letters.h"
#include "database/probe_report.h"
#include "database/probed_charset.h"
#include "database/record_scan.h"
#include "foundation/terminal_text.h"
#include "foundation/str.h"

namespace {

// Conflicts beyond this many are counted, not shown.
constexpr size_t kConflictsShown = 20;

std::string quoted(const std::string& bytes) {
    std::string text;
    for (const char c : bytes) text += token(static_cast<unsigned char>(c));
    return "\"" + text + "\"";
}

}  // namespace

// Reads every record raw, without the charset validation of read(): the
// database is open with a charset that is about to be replaced, and the
// bytes it would reject are exactly what the probe has to find.
void file::probe(bool smart, bool vague, bool check, bool strong, const std::string& exclude,
                 bool autoexclude, bool cachedep, bool toDisplayCodePage) {
    const char* section = charsetSection.c_str();
    const auto unreadable = [&](int32_t n) {
        croak("Can't read record %ld of database %s: the file is shorter than when it was opened "
              "or cannot be read.", static_cast<long>(n), fileName.c_str());
    };
    const auto readRecord = [&](int32_t n, std::string& word, std::string& translation) {
        readln(dataFile, word, kSourceWidth);
        readln(dataFile, translation, kTargetWidth);
        if (std::feof(dataFile) || std::ferror(dataFile)) unreadable(n);
    };

    CharsetSurvey survey(smart || check);  // plain probing needs only the bytes
    {
        std::string_view word, translation;
        RecordScan scan(*this, 0);
        while (scan.nextRaw(word, translation)) survey.add(word, translation);
        if (survey.records() < recordCount) unreadable(survey.records());
    }

    for (int b = 0; b < 256; ++b) {
        if (survey.occurs(b) && unwritable(b)) {
            terminal_text::print(stderr, "%s: byte %s of record %ld cannot be written into a configuration; it is "
                         "left out, and records holding it will fail the integrity check.\n",
                         section, token(b).c_str(), static_cast<long>(survey.firstRecord(b)));
        }
    }

    const ProbeOptions options{smart, vague || strong, strong, autoexclude, exclude};
    const Collation collation = smart ? inferCollation(survey, options) : plainCollation(survey);
    const auto display = letters::displayForms(toDisplayCodePage);

    if (!collation.recommended.empty()) {
        terminal_text::print(stderr, autoexclude ? "%s: skipping %s, as recommended.\n"
                                         : "%s: skipping %s would remove conflicts (-x to skip them, -a to follow this recommendation).\n",
                     section, quoted(collation.recommended).c_str());
    }
    if (cachedep) terminal_text::write(stderr, constraintLines(collation.constraints));

    if (!collation.conflicts.empty()) {
        const WordOf wordOf = [&](int32_t n) {
            std::string word, translation;
            std::fseek(dataFile, static_cast<long>(n) * kRecordSize, SEEK_SET);
            readRecord(n, word, translation);
            for (char& c : word) c = static_cast<char>(display[static_cast<unsigned char>(c)]);
            return word;
        };
        for (size_t k = 0; k < collation.conflicts.size() && k < kConflictsShown; ++k) {
            terminal_text::print(stderr, "%s: conflict: %s", section,
                         describeConflict(collation.conflicts[k], wordOf, display).c_str());
        }
        if (collation.conflicts.size() > kConflictsShown) {
            terminal_text::print(stderr, "%s: %zu more conflicts not shown.\n", section,
                         collation.conflicts.size() - kConflictsShown);
        }
        croak("Cannot probe the order of %s: %zu conflicts, reported above. Correct those records, or %s"
              "skip the punctuation that causes them (-x <chars>, or -a to follow the recommendation).",
              section, collation.conflicts.size(),
              vague ? "" : "let interchangeable characters share a rank (-V), or ");
    }

    const CharsetStrings charset = probedCharset(collation, display);
    std::fputs(sectionBody(charset).c_str(), stdout);

    if (check) {
        // Verified with the very comparison that look-ups and "-C" use. The
        // pairs of differing neighbours stand for the whole file: equal
        // neighbours are never out of order, and the beginning two words
        // share cannot change their order.
        file probed;
        probed.LoadCharSet(charset.input, charset.output, charset.sort);
        long wrong = 0;
        for (size_t k = 0; k < survey.pairCount(); ++k) {
            const WordPair pair = survey.pair(k);
            if (probed.compare(pair.earlier, pair.later) > 0) ++wrong;
        }
        terminal_text::print(stderr, "%s: %ld of %ld pairs of neighbouring records in the wrong order under the probed "
                     "charset.\n", section, wrong, static_cast<long>(recordCount > 0 ? recordCount - 1 : 0));
    }
}
