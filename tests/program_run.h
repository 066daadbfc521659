// Runs the real programs for whole-program tests.
#pragma once

#include <sys/resource.h>

#include <string>
#include <vector>

struct ProgramResult {
    int status;  // exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// What the program may do, for tests of its failures.
struct ProgramLimits {
    bool unprivileged = false;        // run as "nobody" when the tests run as root
    rlim_t fileSize = RLIM_INFINITY;  // largest file the program may write
    rlim_t memory = RLIM_INFINITY;    // address space, as "ulimit -v" sets it
    // Standard output goes to this file, opened without emptying it; when
    // empty, it is caught in the result.
    std::string output = "";
};

// Runs argv[0] with the arguments in directory dir, standard input empty,
// standard output and error caught apart, and no user dictionaries
// (XDG_DATA_HOME names a directory that does not exist).
ProgramResult runProgram(const std::string& dir, const std::vector<std::string>& argv,
                         ProgramLimits limits = {});

// The whole file, byte for byte; empty when it cannot be read.
std::string readFile(const std::string& path);
