// ICU's libraries opened when first needed instead of linked: mapping and
// relocating them takes longer than a whole look-up, and most runs of the
// programs that use ICU only now and then never need it.
#pragma once

#include <dlfcn.h>

// An ICU entry point's name as the library exports it ("u_strFoldCase_72"),
// for icuFunction.
#define LEXARO_ICU_NAME(function) LEXARO_ICU_NAME_EXPANDED(function)
#define LEXARO_ICU_NAME_EXPANDED(function) #function

// The ICU library "uc" or "i18n" of the version the build was compiled
// against, opened once; null when it cannot be.
void* icuLibrary(const char* which);

// ICU's C function as a pointer of its own type, null when missing.
#define LEXARO_ICU_FUNCTION(library, function) \
    reinterpret_cast<decltype(&function)>((library) != nullptr ? dlsym((library), LEXARO_ICU_NAME(function)) : nullptr)
