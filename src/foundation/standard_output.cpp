#include "foundation/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "foundation/str.h"

namespace {

// A failure is told once, also when the program's exit after it closes the
// stream again.
bool reported = false;

}  // namespace

void writeStandardOutput(const char* bytes, size_t size) {
    if (std::fwrite(bytes, 1, size, stdout) == size) return;
    reported = true;
    croak("Could not write standard output: %s", std::strerror(errno));
}

bool closeStandardOutput() {
    errno = 0;
    bool failed = std::fflush(stdout) != 0;
    int error = errno;
    failed = std::ferror(stdout) != 0 || failed;
    errno = 0;
    if (std::fclose(stdout) != 0 && !failed) {
        failed = true;
        error = errno;
    }
    if (!failed) return true;
    if (!reported) {
        // An earlier write failed and this flush had nothing left to write.
        if (error == 0) error = EIO;
        std::fprintf(stderr, "Could not write standard output: %s\n", std::strerror(error));
        reported = true;
    }
    return false;
}
