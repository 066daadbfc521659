// How the builder writes its files.
#pragma once

#include <string>

// Replaces path with bytes: written whole beside it and renamed into place,
// so a failed write leaves the old file (or none) as it was. False, with
// errno set, when that fails.
bool replaceFile(const std::string& path, const std::string& bytes);
