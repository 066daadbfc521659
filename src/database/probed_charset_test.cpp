#include "database/probed_charset.h"

#include <gtest/gtest.h>

#include "database/file.h"
#include "database/letters.h"

namespace {

TEST(ProbedCharset, WritesSkippedFirstThenGroupsWithSharedKeys) {
    Collation collation;
    collation.skipped = ".-";
    collation.groups = {"Aa\xE1", "b", "?", "\xC9\xE9"};
    const CharsetStrings charset = probedCharset(collation, letters::displayForms(false));
    EXPECT_EQ(charset.input, ".-Aa\xE1" "b?\xC9\xE9");
    EXPECT_EQ(charset.output, charset.input);
    ASSERT_EQ(charset.sort.size(), charset.input.size());
    EXPECT_EQ(charset.sort.substr(0, 6), "??aaab");
    EXPECT_NE(charset.sort[6], '?');  // "?" as a key would skip it
    EXPECT_EQ(charset.sort.substr(7), "\xC9\xC9");

    // What the comparison makes of it: the groups, in order, and the skipped bytes.
    file collating;
    collating.LoadCharSet(charset.input, charset.output, charset.sort);
    EXPECT_EQ(collating.compare("A", "\xE1"), 0);
    EXPECT_EQ(collating.compare("a.-", "A"), 0);
    EXPECT_LT(collating.compare("a", "b"), 0);
    EXPECT_LT(collating.compare("b", "?"), 0);
    EXPECT_LT(collating.compare("?", "\xE9"), 0);
    EXPECT_EQ(collating.compare("\xC9", "\xE9"), 0);
    EXPECT_EQ(sectionBody(charset), "input=" + charset.input + "\noutput=" + charset.output + "\nsort=" +
                                        charset.sort + "\n");
}

TEST(ProbedCharset, ShowsLatin1BytesInCodePage850) {
    Collation collation;
    collation.groups = {"a", "\xE9", "\xC9", "\x80"};
    const CharsetStrings charset = probedCharset(collation, letters::displayForms(true));
    // é is 0x82 and É 0x90 in code page 850; the control byte takes a spare one.
    EXPECT_EQ(charset.output.substr(0, 3), "a\x82\x90");
    const auto forms = letters::displayForms(true);
    std::array<bool, 256> seen{};
    for (const unsigned char form : forms) {
        EXPECT_FALSE(seen[form]) << int(form);
        seen[form] = true;
    }
}

}  // namespace
