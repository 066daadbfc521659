// Creates database objects by the extension of their data file name.
#pragma once

#include <map>
#include <string>

class file;

class factory {
public:
    virtual file* CreateObject() = 0;

protected:
    ~factory() = default;
};

template <class Database>
class registrar : public factory {
public:
    file* CreateObject() override { return new Database(); }
};

// Extension of a data file name (exact, case-sensitive) to the maker of its
// database kind; the makers are not owned.
extern std::map<std::string, factory*> Dispatcher;

void InitFactory();
void RegisterFactory(const std::string& extension, factory* maker);
// A new, unopened database for the data file; the caller owns it.
file* CreateDatabase(const std::string& fileName);
