/*
 * Tests reading word lists and building the reverse list. Entries are checked whole, with their
 * line numbers, and lines that lack a bar are checked by their exact messages.
 */
#include "builder/word_list.h"

#include <gtest/gtest.h>

#include <sstream>

// Shows an entry in failure messages.
void PrintTo(const Entry& e, std::ostream* os) {
    *os << e.line << ":" << e.word << "|" << e.translation;
}

namespace {

// Reads text through readEntries and, when messages is given, hands back what the report printed.
std::vector<Entry> parse(const std::string& text, std::string* messages = nullptr) {
    std::istringstream in(text);
    std::ostringstream out;
    Report report(out, "words.txt");
    std::vector<Entry> entries = readEntries(in, report);
    report.flush();
    if (messages != nullptr) *messages = out.str();
    return entries;
}

TEST(ReadEntries, SplitsEachLineAtItsFirstBar) {
    EXPECT_EQ(parse("cat|chat\n\n  \r\ndog|chien, toutou\r\nempty|\na|b|c\n"),
              (std::vector<Entry>{{"cat", "chat", 1},
                                  {"dog", "chien, toutou\r", 4},
                                  {"empty", "", 5},
                                  {"a", "b|c", 6}}));
    // A last line with no newline is still read.
    EXPECT_EQ(parse("last|line without end"),
              (std::vector<Entry>{{"last", "line without end", 1}}));
}

TEST(ReadEntries, NamesEveryLineWithoutABar) {
    std::string messages;
    EXPECT_EQ(parse("cat|chat\nno bar here\ndog|chien\nnor here\n", &messages),
              (std::vector<Entry>{{"cat", "chat", 1}, {"dog", "chien", 3}}));
    EXPECT_EQ(messages,
              "words.txt:2: no \"|\" between word and translation\n"
              "words.txt:4: no \"|\" between word and translation\n");
}

TEST(BackwardEntries, TurnsEveryMeaningIntoAWordOfItsOwn) {
    const std::vector<Entry> forward{{"big", "grand, gros", 1},
                                     {"tall", "grand", 2},
                                     {"big", "grand", 3},
                                     {"blank", " , ,", 4},
                                     {"cut", "couper  ,trancher ", 5}};
    EXPECT_EQ(backwardEntries(forward), (std::vector<Entry>{{"grand", "big", 1},
                                                            {"gros", "big", 1},
                                                            {"grand", "tall", 2},
                                                            {"couper", "cut", 5},
                                                            {"trancher", "cut", 5}}));
}

}  // namespace
