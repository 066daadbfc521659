/*
 * Checks how displayCodePage reads the [display] section: the CP850 fallback, the name given back
 * by the page, and the fatal exit for an unknown name.
 */
#include "config/display_codepage.h"

#include <gtest/gtest.h>

namespace {

CConfig withDisplay(const std::string& codepage) {
    CConfig config;
    config["languages"]["from"] = "Russian";
    config["display"]["codepage"] = codepage;
    return config;
}

TEST(DisplayCodePage, IsCodePage850WithoutADisplaySection) {
    CConfig config;
    config["languages"]["from"] = "French";
    EXPECT_EQ(displayCodePage(config, "fr-en.ini").name(), "CP850");
    // A [display] section without the codepage key still falls back, as a missing section does.
    config["display"]["other"] = "x";
    EXPECT_EQ(displayCodePage(config, "fr-en.ini").name(), "CP850");
}

TEST(DisplayCodePage, TakesThePageTheSectionNames) {
    for (const char* name : {"CP866", "KOI8-R", "ISO-8859-2", "CP1252"}) {
        const CodePage page = displayCodePage(withDisplay(name), "x.ini");
        EXPECT_EQ(page.name(), name);
    }
    EXPECT_EQ(displayCodePage(withDisplay("CP866"), "x.ini").toUnicode(0xA4), U'д');
}

TEST(DisplayCodePage, AnUnknownNameStopsLoadingNamingTheKeyAndTheFile) {
    // The brackets are escaped because the expected message is a regular expression.
    EXPECT_EXIT(displayCodePage(withDisplay("CP9999"), "ru-en.ini"), ::testing::ExitedWithCode(255),
                "Unknown code page \"CP9999\" for key codepage in section \\[display\\] of file ru-en.ini\nAborting");
    // An empty name is not taken as missing: it fails like any unknown name.
    EXPECT_EXIT(displayCodePage(withDisplay(""), "ru-en.ini"), ::testing::ExitedWithCode(255),
                "Unknown code page \"\" for key codepage");
}

}  // namespace
