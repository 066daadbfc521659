#include "foundation/ending_signals.h"

#include <stdexcept>

namespace {

constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
constexpr int kEndingSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

// The cleanups in a plain array, so that the handler can read it; an empty
// place is null.
constexpr int kCleanupSlots = 8;
void (*volatile cleanups[kCleanupSlots])() = {};
int cleanupCount = 0;
// How each signal was handled before the first cleanup came; put back when
// the last one goes.
struct sigaction previousHandling[kEndingSignalCount];

void cleanUpAndResignal(int signal) {
    for (int i = 0; i < kCleanupSlots; ++i) {
        if (void (*cleanup)() = cleanups[i]) cleanup();
    }
    for (int i = 0; i < kEndingSignalCount; ++i) {
        if (kEndingSignals[i] == signal) sigaction(signal, &previousHandling[i], nullptr);
    }
    raise(signal);
}

void installHandler() {
    struct sigaction cleaning = {};
    cleaning.sa_handler = cleanUpAndResignal;
    sigemptyset(&cleaning.sa_mask);
    for (int i = 0; i < kEndingSignalCount; ++i) {
        sigaction(kEndingSignals[i], nullptr, &previousHandling[i]);
        if (previousHandling[i].sa_handler != SIG_IGN)
            sigaction(kEndingSignals[i], &cleaning, nullptr);
    }
}

void restoreHandling() {
    for (int i = 0; i < kEndingSignalCount; ++i)
        sigaction(kEndingSignals[i], &previousHandling[i], nullptr);
}

}  // namespace

CleanupOnEndingSignal::CleanupOnEndingSignal(void (*cleanup)()) : slot_(-1) {
    for (int i = 0; i < kCleanupSlots && slot_ < 0; ++i)
        if (cleanups[i] == nullptr) slot_ = i;
    if (slot_ < 0) throw std::logic_error("too many cleanups for ending signals at once");
    // In its place before the handler can run, so no signal misses it.
    cleanups[slot_] = cleanup;
    if (cleanupCount++ == 0) installHandler();
}

CleanupOnEndingSignal::~CleanupOnEndingSignal() {
    if (--cleanupCount == 0) restoreHandling();
    cleanups[slot_] = nullptr;
}

EndingSignalsHeld::EndingSignalsHeld() {
    sigset_t ending;
    sigemptyset(&ending);
    for (const int signal : kEndingSignals) sigaddset(&ending, signal);
    sigprocmask(SIG_BLOCK, &ending, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
