/*
 * Sets up the environment every fuzz target shares. prepareFuzzing runs once per process: it makes
 * fatal exits throw FatalExitIntercepted for guarded() to catch, and sends standard output to
 * /dev/null. scratchDirectory creates one private temporary directory on first use and removes it
 * when the process exits. scratchFile writes bytes into that directory and truncates any earlier
 * file of the same name.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "foundation/fatal_exit.h"

namespace {

[[noreturn]] void interceptFatalExit(int status) { throw FatalExitIntercepted{status}; }

}  // namespace

void prepareFuzzing() {
    static const bool prepared = [] {
        setFatalExit(interceptFatalExit);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, STDOUT_FILENO);
        return true;
    }();
    (void)prepared;
}

const std::string& scratchDirectory() {
    // Never destroyed: the exit handler that removes the directory runs after
    // the static objects are gone.
    static const std::string& dir = *new std::string([] {
        struct stat status;
        std::string base = stat("/dev/shm", &status) == 0 && S_ISDIR(status.st_mode) ? "/dev/shm" : "/tmp";
        std::string name = base + "/lexaro-fuzz.XXXXXX";
        if (mkdtemp(name.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        // This is registered inside the one-time initializer, so it is registered once. Its call
        // to scratchDirectory returns the already made string.
        std::atexit([] { std::filesystem::remove_all(scratchDirectory()); });
        return name;
    }());
    return dir;
}

std::string scratchFile(const std::string& name, const std::string& bytes) {
    const std::string path = scratchDirectory() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}
