#include "config/display_codepage.h"

#include "foundation/str.h"

namespace {

constexpr const char* kDefaultPage = "CP850";

}  // namespace

CodePage displayCodePage(const CConfig& config, const std::string& configName) {
    std::string name = kDefaultPage;
    if (const auto section = config.find("display"); section != config.end()) {
        if (const auto key = section->second.find("codepage"); key != section->second.end()) name = key->second;
    }
    auto page = CodePage::Open(name);
    if (!page)
        croak("Unknown code page \"%s\" for key codepage in section [display] of file %s", name.c_str(),
              configName.c_str());
    return *page;
}
