/*
 * Each pread the library makes lands in __wrap_pread, which counts it and hands it on to
 * __real_pread; preadCalls reports that count, and processorSeconds adds user and system time from
 * getrusage.
 */
#include "read_counter.h"

#include <sys/resource.h>
#include <unistd.h>

namespace {

long calls = 0;

}  // namespace

extern "C" ssize_t __real_pread(int fd, void* buffer, size_t size, off_t offset);

extern "C" ssize_t __wrap_pread(int fd, void* buffer, size_t size, off_t offset) {
    ++calls;
    return __real_pread(fd, buffer, size, offset);
}

namespace bench {

long preadCalls() { return calls; }

double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace bench
