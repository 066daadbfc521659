// Opening a dictionary: both directions and the user databases behind them.
#include <memory>

#include "app/globals.h"
#include "config/config.h"
#include "config/dictionary_places.h"
#include "config/display_codepage.h"
#include "database/factory.h"
#include "database/file.h"
#include "foundation/terminal_text.h"
#include "kit/codepage.h"

namespace {

// Opens the user database named and chains it behind its main database,
// which owns it from then on.
void chainUserDatabase(file* master, const std::string& name, const std::string& path,
                       CConfig& config, const std::string& section)
{
    std::unique_ptr<file> user(CreateDatabase(name));
    user->open(path, config, section, tomap, false);
    master->setSlave(user.release());
}

}  // namespace

void load(const std::string& configName)
{
    CConfig config;
    config.Load(configName, nullptr);
    // Words are shown in the new dictionary's page from here on, also in the
    // messages that opening its files may give.
    const CodePage page = displayCodePage(config, configName);
    codepage::Select(page);
    terminal_text::setCodePage(page);

    db1 = nullptr;
    db2 = nullptr;
    src = config["languages"]["from"];
    dst = config["languages"]["to"];
    const std::string forward = config["files"]["forward"];
    const std::string backward = config["files"]["backward"];
    const std::string userForward = config["user"]["forward"];
    const std::string userBackward = config["user"]["backward"];

    InitFactory();
    // The integrity check needs the display forms even under -M; the probe
    // works on raw file bytes.
    const bool translate = (tomap || check) && !probe;

    // Data files named relative to a configuration elsewhere are found beside it.
    const auto path = [&configName](const std::string& name) {
        return dataFilePath(name, configName);
    };
    db1 = CreateDatabase(forward);
    db1->open(path(forward), config, "source charset", translate, probe);
    if (!backward.empty()) {
        db2 = CreateDatabase(backward);
        db2->open(path(backward), config, "destination charset", translate, probe);
    }

    if (!userForward.empty())
        chainUserDatabase(db1, userForward, path(userForward), config, "source charset");
    // A user backward file without a backward dictionary has nothing to be
    // chained behind and is not opened.
    if (!userBackward.empty() && db2 != nullptr)
        chainUserDatabase(db2, userBackward, path(userBackward), config, "destination charset");

    title = src + " to " + dst + " dictionary";
}
