#include "foundation/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

int readWhole(int descriptor, std::string& bytes) {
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
