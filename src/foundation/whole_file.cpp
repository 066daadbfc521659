#include "foundation/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

int readWhole(int descriptor, std::string& bytes) {
    // A file's room is taken at once rather than grown by copying: indexes
    // and word lists run to tens of megabytes.
    struct stat status {};
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode))
        bytes.reserve(bytes.size() + static_cast<size_t>(status.st_size));
    char block[64 * 1024];
    for (;;) {
        const ssize_t got = read(descriptor, block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return errno;
        if (got == 0) return 0;
        bytes.append(block, static_cast<size_t>(got));
    }
}

int readWholeFile(const std::string& path, std::string& bytes) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return errno;
    const int error = readWhole(descriptor, bytes);
    close(descriptor);
    return error;
}
