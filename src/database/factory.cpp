/*
 * Keeps the global map from data file extension to database maker, and builds databases through
 * it. The program stops when a name's extension has no maker.
 */
#include "database/factory.h"

#include "database/file.h"
#include "foundation/str.h"

std::map<std::string, factory*> Dispatcher;

namespace {

registrar<file> recordFileMaker;

}  // namespace

void InitFactory() {
    static bool initialised = false;
    // The flag, not the map, guards this: clearing Dispatcher does not make a later call register
    // again.
    if (initialised) return;
    RegisterFactory("wb", &recordFileMaker);
    initialised = true;
}

void RegisterFactory(const std::string& extension, factory* maker) {
    Dispatcher[extension] = maker;
}

file* CreateDatabase(const std::string& fileName) {
    const size_t dot = fileName.rfind('.');
    if (dot != std::string::npos && dot != 0) {
        const auto found = Dispatcher.find(fileName.substr(dot + 1));
        if (found != Dispatcher.end()) return found->second->CreateObject();
    }
    croak("Could not associate a binding with filename: %s", fileName.c_str());
}
