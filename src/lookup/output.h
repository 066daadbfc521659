// How answers are written: tab-separated lines, or one JSON object a line.
#pragma once

#include <string>

#include "lookup/answer.h"

enum class Direction { Forward, Backward };

// Text: a found word gives one line per translation, WORD<TAB>TRANSLATION.
// Any other word gives one line: WORD<TAB> for a miss, with corrections asked
// for WORD<TAB><TAB>CORRECTIONS (joined by ", "), and for a word that could
// not be looked up WORD<TAB><TAB><TAB>REASON.
std::string textLines(const Answer& answer, bool withCorrections);

// JSON Lines: {"word", "direction", "found", "translations"}, then
// "corrections" when asked for and "error" for a word that could not be
// looked up. All texts are UTF-8.
std::string jsonLine(const Answer& answer, Direction direction, bool withCorrections);
