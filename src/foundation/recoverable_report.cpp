/*
 * Keeps one report routine, showError until another is set, and sends each recoverable message to
 * it.
 */
#include "foundation/recoverable_report.h"

#include "foundation/screen_hooks.h"

namespace {

ReportRoutine registered = showError;

}  // namespace

void setRecoverableReport(ReportRoutine report)
{
    registered = report != nullptr ? report : showError;
}

void reportRecoverable(const char* message) { registered(message); }
