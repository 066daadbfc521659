/*
 * Loads the configuration without fatal errors, then builds the title in the file's own code page
 * and converts it to UTF-8.
 */
#include "config/dictionary_title.h"

#include "config/config.h"
#include "config/display_codepage.h"

std::optional<std::string> dictionaryTitle(const std::string& configName) {
    CConfig config;
    if (!config.LoadQuietly(configName)) return std::nullopt;
    const std::string& from = config["languages"]["from"];
    if (from.empty()) return std::nullopt;
    const auto page = CodePage::Open(displayCodePageName(config));
    if (!page) return std::nullopt;
    // A missing "to" key reads as empty, giving "English to  dictionary".
    return page->toUtf8(from + " to " + config["languages"]["to"] + " dictionary");
}
