// Process-wide run-mode state; the command line sets it once at start-up.
#include "app/globals.h"

// Owned through these raw pointers: load sets them from the released dictionary and leave deletes
// them.
file* db1 = nullptr;
file* db2 = nullptr;
std::unique_ptr<Stemmer> stemmer1;
std::unique_ptr<Stemmer> stemmer2;

bool probe = false;
bool probeover = false;
bool check = false;
bool smartprobe = false;
bool dump = false;
bool checkonly = false;
bool dumpsorted = false;
bool nokeymaps = false;
bool vagueprobe = false;
bool strongvague = false;
bool autoexclude = false;
bool cachedep = false;
// On by default; -M clears it.
bool tomap = true;
bool create_sdx = false;
// 0 means both directions; 1 or 2 limits a tool to db1 or db2.
int16_t probeonly = 0;
int16_t delimited = 0;

std::string myself;
std::string dbn;
std::string exclude;
std::string src;
std::string dst;
std::string title;
