// The forward data file of a benchmark dictionary, opened alone (no user
// databases behind it) as the programs open it: what the benchmarks measure.
#pragma once

#include <memory>
#include <string>

#include "config/config.h"
#include "database/factory.h"
#include "database/file.h"

namespace bench {

// Loads the configuration into config, which must outlive the database.
inline std::unique_ptr<file> openForward(const char* configPath, CConfig& config) {
    config.Load(configPath, nullptr);
    InitFactory();
    const std::string data = config["files"]["forward"];
    std::unique_ptr<file> database(CreateDatabase(data));
    database->open(data, config, "source charset", true, false);
    return database;
}

}  // namespace bench
