// The entry files a configuration names in its [entries] section, beside the
// data files of [files]:
//
//   [entries]
//   forward=eng-deu.entries
//   backward=deu-eng.entries
//
// A configuration without the section has no entries, and everything works
// from the records alone.
#pragma once

#include <string>

#include "config/config.h"

// The path of a direction's entry file, found as data files are; empty when
// the configuration names none.
std::string entryFilePath(const CConfig& config, const std::string& configPath, bool backward);
