// How a program ends when memory runs out. By default it writes "Out of
// memory. Aborting." on standard output and ends with status 255 at once. A
// tool whose standard output is its answers reports on standard error instead
// and ends through the fatal exit it registered (foundation/fatal_exit.h), so
// that what it was making is removed, with its own documented status.
#pragma once

// message: the whole line written, as given (nothing is allocated then).
void setOutOfMemoryReport(const char* message, int status);
