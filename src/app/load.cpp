// Opening a dictionary: both directions and the user databases behind them.
#include "app/globals.h"
#include "config/config.h"
<<<<<<< HEAD
#include "database/dictionary.h"
=======
#include "config/display_codepage.h"
#include "database/factory.h"
#include "database/file.h"
#include "foundation/terminal_text.h"
#include "kit/codepage.h"

namespace {

// Opens the user database named and chains it behind its main database,
// which owns it from then on.
void chainUserDatabase(file* master, const std::string& name, CConfig& config,
                       const std::string& section)
{
    std::unique_ptr<file> user(CreateDatabase(name));
    user->open(name, config, section, tomap, false);
    master->setSlave(user.release());
}

}  // namespace
>>>>>>> main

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
    // The integrity check needs the display forms even under -M; the probe
    // works on raw file bytes.
    Dictionary dictionary = openDictionary(
        config, {.translate = (tomap || check) && !probe, .translateUser = tomap, .probing = probe});
    src = dictionary.from;
    dst = dictionary.to;
    db1 = dictionary.forward.release();
    db2 = dictionary.backward.release();
    title = src + " to " + dst + " dictionary";
}
