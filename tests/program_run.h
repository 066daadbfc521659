// Runs the real programs for whole-program tests.
#pragma once

#include <string>
#include <vector>

struct ProgramResult {
    int status;  // exit status, or -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs argv[0] with the arguments in directory dir, standard input empty,
// standard output and error caught apart.
ProgramResult runProgram(const std::string& dir, const std::vector<std::string>& argv);

// The whole file, byte for byte; empty when it cannot be read.
std::string readFile(const std::string& path);
