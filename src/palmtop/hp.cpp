// Switching between the text console and the palmtop screen.
#include <cstdio>

#include "kit/pal.h"
#include "palmtop/mydl3.h"

namespace {

int16_t GUI = 0;  // 1 while the screen is open

}  // namespace

void startPDA()
{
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
