// The palmtop screen as library code sees it. Library code leaves the screen
// before it writes to the terminal and shows its messages and meters on it
// while it is open, yet must not link the screen layer (and curses) into the
// tools that never open one: the program that has the screens installs them
// here. Without them there is no screen, nothing is shown and the reports go
// to standard output.
#pragma once

#include <cstdint>

struct ScreenHooks {
    bool (*open)();                                         // the screen is showing
    void (*leave)();                                        // back to the text terminal
    void (*message)(const char* title, const char* text);   // both null: removes it
    void (*openMeter)(uint16_t to, const char* label);      // a meter from 0 to `to`
    void (*updateMeter)(uint16_t position);
    void (*closeMeter)();
    void (*errorBox)(const char* title, const char* text);  // waits for the user
};

// Installs the program's screens; null removes them.
void installScreenHooks(const ScreenHooks* hooks);

bool screenOpen();
// Closes the screen when it is open, so that text written next is readable.
void leaveScreen();
// The message window and the meter of a long task: on the screen, or on the
// status line the screen layer keeps off it; nothing without the screens.
void showMessage(const char* title, const char* text);
void openMeter(uint16_t to, const char* label);
void updateMeter(uint16_t position);
void closeMeter();
// An error the user must see before going on: a box on the open screen,
// otherwise a line on standard output.
void showError(const char* message);
