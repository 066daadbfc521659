// Process-wide run-mode state, set once from the command line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "database/stemmer.h"

class file;

extern file* db1;  // forward database, or null
extern file* db2;  // backward database, or null
// The stems of the words typed for db1 and db2, where the configuration
// names Hunspell dictionaries; otherwise null.
extern std::unique_ptr<Stemmer> stemmer1;
extern std::unique_ptr<Stemmer> stemmer2;

extern bool probe;
extern bool probeover;
extern bool check;
extern bool smartprobe;
extern bool dump;
extern bool checkonly;
extern bool dumpsorted;
extern bool nokeymaps;
extern bool vagueprobe;
extern bool strongvague;
extern bool autoexclude;
extern bool cachedep;
extern bool tomap;
extern bool create_sdx;
extern int16_t probeonly;
extern int16_t delimited;

extern std::string myself;
extern std::string dbn;
extern std::string exclude;
extern std::string src;
extern std::string dst;
extern std::string title;

// Deletes the databases, closes the screen if open and ends the process.
[[noreturn]] void leave(int status);
// Prints the usage text on standard output and ends with status 255.
[[noreturn]] void usage();
// Reads the configuration and opens db1, db2 and their user databases.
void load(const std::string& configName);
// The charset probing run; always ends the program.
[[noreturn]] void probeit();
// The interactive look-up loop; ends only through leave.
[[noreturn]] void session();
// The whole program behind main().
int run(int argc, char** argv);
