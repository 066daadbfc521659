/*
 * Forwards library calls to the screen hooks the program installed, and does nothing when none
 * are. Only the pointer is kept, so the installed table must outlive its use.
 */
#include "foundation/screen_hooks.h"

#include <cstdio>

#include "foundation/terminal_text.h"

namespace {

const ScreenHooks* installed = nullptr;

}  // namespace

void installScreenHooks(const ScreenHooks* hooks) { installed = hooks; }

bool screenOpen() { return installed != nullptr && installed->open(); }

void leaveScreen()
{
    if (screenOpen()) installed->leave();
}

void showMessage(const char* title, const char* text)
{
    if (installed != nullptr) installed->message(title, text);
}

void openMeter(uint16_t to, const char* label)
{
    if (installed != nullptr) installed->openMeter(to, label);
}

void updateMeter(uint16_t position)
{
    if (installed != nullptr) installed->updateMeter(position);
}

void closeMeter()
{
    if (installed != nullptr) installed->closeMeter();
}

void showError(const char* message)
{
    // With hooks installed but no open screen, the message still goes to standard output.
    if (screenOpen()) installed->errorBox("Error!", message);
    else terminal_text::print(stdout, "%s\n", message);
}
