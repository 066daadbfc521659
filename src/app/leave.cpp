// The orderly exit every way out of the program goes through.
#include <cstdlib>

#include "app/globals.h"
#include "database/file.h"
#include "foundation/standard_output.h"
#include "palmtop/mydl3.h"

void leave(int status)
{
    delete db1;
    db1 = nullptr;
    delete db2;
    db2 = nullptr;
    if (onGUI()) endPDA();
    // Output that did not arrive makes a failed run, whatever else went well.
    if (!closeStandardOutput() && status == 0) status = 255;
    std::exit(status);
}
