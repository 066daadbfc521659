/*
 * Chooses the display code page that a configuration names under [display] codepage, defaulting to
 * CP850. displayCodePageName always returns a name; displayCodePage ends the program when
 * CodePage::Open rejects that name.
 */
#include "config/display_codepage.h"

#include "foundation/str.h"

namespace {

constexpr const char* kDefaultPage = "CP850";

}  // namespace

std::string displayCodePageName(const CConfig& config) {
    // find is used because the configuration is const and no empty section may be inserted. A key
    // that is present but empty returns "", not the default.
    if (const auto section = config.find("display"); section != config.end()) {
        if (const auto key = section->second.find("codepage"); key != section->second.end()) return key->second;
    }
    return kDefaultPage;
}

CodePage displayCodePage(const CConfig& config, const std::string& configName) {
    const std::string name = displayCodePageName(config);
    auto page = CodePage::Open(name);
    if (!page)
        croak("Unknown code page \"%s\" for key codepage in section [display] of file %s", name.c_str(),
              configName.c_str());
    return *page;
}
