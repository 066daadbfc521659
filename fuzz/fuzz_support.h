// What every fuzz target shares: the program's fatal-error exits turned into
// an expected outcome, and a scratch directory for the files a target reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Thrown where croak would end the program; caught by guarded().
struct FatalExitIntercepted {
    int status;
};

// Runs the body with the program's fatal exits intercepted: a croak (through
// the fatal-exit hook) or a carp (the abandoning integer exception) ends the
// body as an expected outcome, not a crash. Standard output, where carp
// writes, goes to /dev/null.
template <typename Body>
void guarded(Body body);

// A directory of this process's own, made on first use (on /dev/shm when
// there is one, so the files cost no disk writes).
const std::string& scratchDirectory();

// scratchDirectory()/name, holding exactly the bytes.
std::string scratchFile(const std::string& name, const std::string& bytes);

// Sets the hook and the output once per process.
void prepareFuzzing();

template <typename Body>
void guarded(Body body) {
    prepareFuzzing();
    try {
        body();
    } catch (const FatalExitIntercepted&) {
    } catch (int) {
    }
}
