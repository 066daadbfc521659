// The function-key bar along the bottom line of the screen.
#pragma once

// Ten labels, for F1 to F10; null or "" leaves a key unlabelled. Shown with
// the next presentation (kit/display.h), together with what comes with it.
void ShowFKeys(const char* const labels[10]);
