// A data file of a benchmark dictionary, forward or backward, opened alone (no user
// databases behind it) as the programs open it: what the benchmarks measure.
#pragma once

#include <memory>
#include <string>

#include "config/config.h"
#include "database/factory.h"
#include "database/file.h"

namespace bench {

// Loads the configuration into config, which must outlive the database.
inline std::unique_ptr<file> openDirection(const char* configPath, CConfig& config, bool backward) {
    config.Load(configPath, nullptr);
    InitFactory();
    const std::string data = config["files"][backward ? "backward" : "forward"];
    std::unique_ptr<file> database(CreateDatabase(data));
    database->open(data, config, backward ? "destination charset" : "source charset", true, false);
    return database;
}

inline std::unique_ptr<file> openForward(const char* configPath, CConfig& config) {
    return openDirection(configPath, config, false);
}

}  // namespace bench
