/*
 * Resolves the direction's [entries] key as a data file path; a missing section or key, or an
 * empty value, yields an empty path.
 */
#include "config/entry_files.h"

#include "config/dictionary_places.h"

std::string entryFilePath(const CConfig& config, const std::string& configPath, bool backward) {
    const auto section = config.find("entries");
    if (section == config.end()) return {};
    const auto name = section->second.find(backward ? "backward" : "forward");
    if (name == section->second.end() || name->second.empty()) return {};
    return dataFilePath(name->second, configPath);
}
