#include "foundation/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

FileLock::FileLock(const std::string& path) {
    for (;;) {
        descriptor_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor_ < 0) fail(path);
        int locked;
        while ((locked = flock(descriptor_, LOCK_EX)) != 0 && errno == EINTR) {
        }
        if (locked != 0 || fstat(descriptor_, &status_) != 0) fail(path);
        struct stat named;
        if (stat(path.c_str(), &named) == 0 && sameFile(status_, named)) return;
        // Replaced or removed while this process waited: the lock is taken
        // on whatever the name leads to now.
        close(descriptor_);
    }
}

void FileLock::fail(const std::string& path) {
    const int error = errno;
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
    throw std::system_error(error, std::generic_category(), path);
}

FileLock::FileLock(FileLock&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), status_(other.status_) {}

FileLock::~FileLock() {
    // Closing the last descriptor of the open file releases the lock.
    if (descriptor_ >= 0) close(descriptor_);
}

bool FileLock::sameAs(int descriptor) const {
    struct stat open;
    return fstat(descriptor, &open) == 0 && sameFile(open, status_) && open.st_size == status_.st_size;
}
