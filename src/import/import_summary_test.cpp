// The summary's account of the entries that made no record: each named by
// its index and line, the first few unless verbose.
#include "import/import_summary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

// Renders the summary into a string so that the tests can search its text.
std::string written(const ImportSummary& summary, bool verbose) {
    std::ostringstream out;
    writeSummary(out, summary, verbose);
    return out.str();
}

TEST(ImportSummary, NamesTheEntriesNotUnderstoodByIndexLine) {
    ImportSummary summary;
    summary.counts.entries = 20;
    summary.counts.withoutTranslation = 9;
    summary.counts.withoutHeadword = 1;
    // Ten entries, two more than the eight shown without verbose.
    for (long line = 1; line <= 10; ++line)
        summary.counts.notUnderstood.push_back({"x.index", line, "word" + std::to_string(line)});
    const std::string brief = written(summary, false);
    EXPECT_THAT(brief, testing::HasSubstr("entries read: 20 (skipped: 9 without a translation, "
                                          "1 without a headword)\n"));
    // Entry 8 is the last one shown in brief, and entry 9 the first held back.
    EXPECT_THAT(brief, testing::HasSubstr("    not understood: x.index:8: \"word8\"\n"));
    EXPECT_THAT(brief, testing::Not(testing::HasSubstr("x.index:9:")));
    // Of the 10 entries, 8 are shown, which leaves 2.
    EXPECT_THAT(brief, testing::HasSubstr("... and 2 more (--verbose lists them)"));
    const std::string verbose = written(summary, true);
    // Verbose lists all ten and leaves out the pointer to --verbose.
    EXPECT_THAT(verbose, testing::HasSubstr("x.index:10: \"word10\""));
    EXPECT_THAT(verbose, testing::Not(testing::HasSubstr("more (--verbose")));
}

TEST(ImportSummary, AMergedDirectionSaysWhereItsRecordsCameFrom) {
    ImportSummary summary;
    DirectionSummary direction;
    direction.title = "Czech to English";
    direction.merged = "the 488 entries of freedict-ces-eng merged with those derived from "
                       "freedict-eng-ces (150004 entries), which is much larger";
    summary.directions.push_back(direction);
    // No records were set, so the count reads 0, and the merged note follows on its own indented
    // line.
    EXPECT_THAT(written(summary, false),
                testing::HasSubstr("Czech to English: 0 records\n    made from the 488 entries"));
}

}  // namespace
