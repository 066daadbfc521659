// The code page a dictionary's display bytes are shown and typed in.
#pragma once

#include <string>

#include "config/config.h"
#include "foundation/codepage.h"

// The name of the page the "codepage" key of the [display] section gives;
// CP850 when the file has no such key.
std::string displayCodePageName(const CConfig& config);

// The page named by the "codepage" key of the [display] section (as iconv
// names it: CP850, CP866, ISO-8859-5, KOI8-R ...); CP850 when the file has
// no such key. A name the system does not know is fatal: the message names
// the key and configName.
CodePage displayCodePage(const CConfig& config, const std::string& configName);
