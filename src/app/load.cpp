// Opening a dictionary: both directions and the user databases behind them.
#include "app/entry_window.h"
#include "app/globals.h"
#include "config/config.h"
#include "config/display_codepage.h"
#include "database/dictionary.h"
#include "foundation/terminal_text.h"
#include "kit/codepage.h"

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
        config, configName,
        {.translate = (tomap || check) && !probe, .translateUser = tomap, .probing = probe});
    src = dictionary.from;
    dst = dictionary.to;
    db1 = dictionary.forward.release();
    db2 = dictionary.backward.release();
    loadEntries(config, configName, page);
    stemmer1 = stemmerFor(config, configName, false);
    stemmer2 = db2 != nullptr ? stemmerFor(config, configName, true) : nullptr;
    title = src + " to " + dst + " dictionary";
}
