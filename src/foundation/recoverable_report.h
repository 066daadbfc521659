// Where a recoverable error's message goes. The interactive program shows it
// in a message box, the tools on standard output; a program whose standard
// output is a data stream registers a routine of its own.
#pragma once

using ReportRoutine = void (*)(const char* message);

// Installs the program's routine; null restores the default.
void setRecoverableReport(ReportRoutine report);

// Shows the message through the registered routine.
void reportRecoverable(const char* message);
