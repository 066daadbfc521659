#include "foundation/fatal_exit.h"

#include <cstdlib>

#include "foundation/screen_hooks.h"

namespace {

void closeScreenAndExit(int status)
{
    leaveScreen();
    std::exit(status);
}

ExitRoutine registered = closeScreenAndExit;

}  // namespace

void setFatalExit(ExitRoutine exit)
{
    registered = exit != nullptr ? exit : closeScreenAndExit;
}

void fatalExit(int status)
{
    registered(status);
    std::exit(status);  // a registered exit that returns still ends the program
}
