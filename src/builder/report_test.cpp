/*
 * Checks Report in both listing modes with the same calls. Listed output follows line order, not
 * call order. The warning counts and the error count do not depend on whether warnings are listed.
 */
#include "builder/report.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(Report, ListsMessagesInLineOrderAndCountsEachKindOfWarning) {
    for (const bool listWarnings : {true, false}) {
        std::ostringstream out;
        Report report(out, "in.txt", listWarnings);
        report.warning(7, "word cut", "words cut");
        report.error(3, "no bar");
        // One call with count 2 weighs as much as the two calls for "words cut".
        report.warning(2, "two characters", "characters transliterated", 2);
        report.warning(9, "another word cut", "words cut");
        report.flush();
        // Without listing, only the error is printed.
        EXPECT_EQ(out.str(), listWarnings ? "in.txt:2: warning: two characters\n"
                                            "in.txt:3: no bar\n"
                                            "in.txt:7: warning: word cut\n"
                                            "in.txt:9: warning: another word cut\n"
                                          : "in.txt:3: no bar\n");
        EXPECT_EQ(report.warningCounts(),
                  (std::vector<std::pair<std::string, long>>{{"words cut", 2},
                                                             {"characters transliterated", 2}}));
        EXPECT_EQ(report.errors(), 1);
    }
}

}  // namespace
