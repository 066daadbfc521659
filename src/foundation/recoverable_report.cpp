#include "foundation/recoverable_report.h"

#include <cstdio>

#include "foundation/terminal_text.h"
#include "kit/pal.h"
#include "palmtop/mydl3.h"

namespace {

void showOnScreenOrConsole(const char* message)
{
    if (onGUI()) {
        static const char* const buttons[] = {"Dismiss", nullptr};
        MsgBox("Error!", message, 0, buttons);
    } else {
        terminal_text::print(stdout, "%s\n", message);
    }
}

ReportRoutine registered = showOnScreenOrConsole;

}  // namespace

void setRecoverableReport(ReportRoutine report)
{
    registered = report != nullptr ? report : showOnScreenOrConsole;
}

void reportRecoverable(const char* message) { registered(message); }
