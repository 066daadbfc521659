// How the program ends after a fatal error. Library code cannot know what the
// running program holds open (databases, the screen), so the program registers
// its own orderly exit and every fatal path ends through it.
#pragma once

using ExitRoutine = void (*)(int status);

// Installs the program's exit; until then a fatal error closes the screen if
// it is open and ends the process.
void setFatalExit(ExitRoutine exit);

// Ends the program through the registered exit; never returns.
[[noreturn]] void fatalExit(int status);
