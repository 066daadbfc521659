#include "foundation/icu_library.h"

#include <unicode/uvernum.h>

#include <string>

void* icuLibrary(const char* which) {
    // dlopen hands back the same library to a second call, and keeps it.
    const std::string name = std::string("libicu") + which + ".so." U_ICU_VERSION_SHORT;
    return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
}
