// Replacing whole sections of a configuration file.
#pragma once

#include <set>
#include <string>

// The text of the configuration file with the named sections left out: every
// other line as the file has it. A file that cannot be read or is malformed
// ends the program with the configuration reader's message.
std::string configurationWithout(const std::string& path, const std::set<std::string>& sections);
