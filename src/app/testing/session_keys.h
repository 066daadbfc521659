// For the session tests: a session driven by the kit's scripted keyboard.
#pragma once

#include <string>

#include "app/session.h"
#include "kit/testing.h"
#include "palmtop/mydl3.h"

namespace app_testing {

// Opens the screen anew and runs session passes on the keys until the
// script has no key left.
inline void runOnKeys(Session& session, const std::string& keys) {
    if (onGUI()) endPDA();
    kit::testing::UseScript(keys);
    startPDA();
    try {
        for (;;) session.step();
    } catch (const kit::testing::KeysExhausted&) {
    }
}

}  // namespace app_testing
