// The orderly exit every way out of the program goes through.
#include <cstdlib>

#include "app/globals.h"
#include "database/file.h"
#include "palmtop/mydl3.h"

void leave(int status)
{
    delete db1;
    db1 = nullptr;
    delete db2;
    db2 = nullptr;
    if (onGUI()) endPDA();
    std::exit(status);
}
