#include "foundation/terminal_text.h"

#include <pty.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Words reach a terminal as letters, and a pipe or a file as the bytes they
// are, whatever the code page.
TEST(TerminalText, ConvertsForTerminalsAndLeavesPipesAlone) {
    setenv("LC_ALL", "C.UTF-8", 1);  // a UTF-8 terminal, whoever runs the test
    int controller = -1, terminal = -1;
    ASSERT_EQ(openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
    FILE* tty = fdopen(terminal, "w");
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    FILE* pipeEnd = fdopen(ends[1], "w");

    EXPECT_EQ(terminal_text::forStream(tty, "m\x82t\x82o"), "météo");
    EXPECT_EQ(terminal_text::forStream(pipeEnd, "m\x82t\x82o"), "m\x82t\x82o");
    terminal_text::setCodePage(*CodePage::Open("CP866"));
    EXPECT_EQ(terminal_text::forStream(tty, "\xA4\xAE\xAC\n"), "дом\n");
    EXPECT_EQ(terminal_text::forStream(pipeEnd, "\xA4\xAE\xAC\n"), "\xA4\xAE\xAC\n");
    terminal_text::setCodePage(*CodePage::Open("CP850"));

    std::fclose(tty);
    std::fclose(pipeEnd);
    close(controller);
    close(ends[0]);
}

}  // namespace
