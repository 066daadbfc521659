// Work a program must not leave half done when a signal from outside ends it
// (SIGHUP, SIGINT, SIGQUIT, SIGTERM): temporary files not yet renamed, a
// directory still being filled.
#pragma once

#include <signal.h>

// While one lives, an ending signal first runs its cleanup, then ends the
// program as it would have ended without it. Any number may live at once,
// made and ended in any order: a signal runs the cleanup of each. A signal
// the program ignores does not end it, so it runs none.
class CleanupOnEndingSignal {
public:
    // cleanup runs inside a signal handler: it may make only the calls a
    // handler may make (unlink, rmdir, close, ...), on data it does not
    // allocate.
    explicit CleanupOnEndingSignal(void (*cleanup)());
    ~CleanupOnEndingSignal();
    CleanupOnEndingSignal(const CleanupOnEndingSignal&) = delete;
    CleanupOnEndingSignal& operator=(const CleanupOnEndingSignal&) = delete;

private:
    int slot_;
};

// While one lives, ending signals wait, and arrive when it ends: for a step
// that a cleanup must not find half taken, such as a rename.
class EndingSignalsHeld {
public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t previous_;
};
