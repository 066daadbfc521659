#include "foundation/regular_file.h"

#include <sys/stat.h>

#include "foundation/str.h"

std::string irregularFileProblem(const std::string& name) {
    // stat follows symbolic links and, unlike open, never waits on a FIFO.
    struct stat status;
    if (stat(name.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return "";
    if (S_ISDIR(status.st_mode)) return name + " is a directory, not a regular file";
    return name + " is not a regular file";
}

void requireRegularFile(const std::string& name) {
    const std::string problem = irregularFileProblem(name);
    if (!problem.empty()) croak("%s", problem.c_str());
}
