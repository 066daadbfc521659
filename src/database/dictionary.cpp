/*
 * Builds a Dictionary from the configuration. It reads the language names and up to four data file
 * names. Each database is made through the factory by its file's extension and opened with a
 * charset section: source for forward, destination for backward. Each named user database is then
 * chained behind its main one. Data file paths are resolved against the configuration's own path.
 */
#include "database/dictionary.h"

#include "config/dictionary_places.h"
#include "database/factory.h"

namespace {

// Opens the user database named and chains it behind its main database,
// which owns it from then on.
void chainUserDatabase(file& master, const std::string& name, const std::string& path,
                       CConfig& config, const std::string& section, bool translate) {
    // Held by unique_ptr until setSlave takes it, so it is freed if open leaves by an exception.
    std::unique_ptr<file> user(CreateDatabase(name));
    // User databases are always opened with probing off, whatever the mode says.
    user->open(path, config, section, translate, false);
    master.setSlave(user.release());
}

}  // namespace

Dictionary openDictionary(CConfig& config, const std::string& configPath, DictionaryMode mode) {
    Dictionary dictionary;
    dictionary.from = config["languages"]["from"];
    dictionary.to = config["languages"]["to"];
    const std::string forward = config["files"]["forward"];
    const std::string backward = config["files"]["backward"];
    const std::string userForward = config["user"]["forward"];
    const std::string userBackward = config["user"]["backward"];

    const auto path = [&configPath](const std::string& name) {
        return dataFilePath(name, configPath);
    };

    // Registers the wb kind before the first CreateDatabase; later calls do nothing.
    InitFactory();
    dictionary.forward.reset(CreateDatabase(forward));
    dictionary.forward->open(path(forward), config, "source charset", mode.translate,
                             mode.probing);
    if (!backward.empty()) {
        dictionary.backward.reset(CreateDatabase(backward));
        dictionary.backward->open(path(backward), config, "destination charset", mode.translate,
                                  mode.probing);
    }

    if (!userForward.empty()) {
        chainUserDatabase(*dictionary.forward, userForward, path(userForward), config,
                          "source charset", mode.translateUser);
    }
    // A user backward file without a backward dictionary has nothing to be
    // chained behind and is not opened.
    if (!userBackward.empty() && dictionary.backward) {
        chainUserDatabase(*dictionary.backward, userBackward, path(userBackward), config,
                          "destination charset", mode.translateUser);
    }
    return dictionary;
}
