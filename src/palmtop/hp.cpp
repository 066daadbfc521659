// Switching between the text console and the palmtop screen.
#include <cstdio>

#include "foundation/screen_hooks.h"
#include "kit/pal.h"
#include "palmtop/mydl3.h"

namespace {

int16_t GUI = 0;  // 1 while the screen is open

const ScreenHooks kPalmtopScreens{
    [] { return GUI != 0; },
    endPDA,
    MsgWin,
    [](uint16_t to, const char* label) { OpenMeter(2, 50, 150, 4, 0, to, label); },
    UpdateMeter,
    CloseMeter,
    [](const char* title, const char* text) {
        static const char* const buttons[] = {"Dismiss", nullptr};
        MsgBox(title, text, 0, buttons);
    },
};

}  // namespace

void installPalmtopScreens() { installScreenHooks(&kPalmtopScreens); }

void startPDA()
{
    installPalmtopScreens();
    // Console output written so far must reach the terminal before the
    // screen takes it over.
    std::fflush(stdout);
    if (!PalInit(1)) FatalExit("Init failed - CGAGRAPH not loaded ?", 1);
    GUI = 1;
}

void endPDA()
{
    GUI = 0;
    PalDeInit(1);
}

int16_t onGUI()
{
    return GUI;
}
