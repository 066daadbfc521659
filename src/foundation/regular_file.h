// The files the programs read whole (configurations, data files) must be
// regular files: opening a FIFO waits for a writer that never comes, and a
// directory or device fails on every read in ways that name no cause.
#pragma once

#include <string>

// What is wrong with reading this name as a file, such as "words.ini is not a
// regular file"; empty when it is a regular file or when nothing has the name
// (opening it then says so).
std::string irregularFileProblem(const std::string& name);

// Ends the program (croak) with that problem, if there is one.
void requireRegularFile(const std::string& name);
