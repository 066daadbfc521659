// Creates database objects by the extension of their data file name.
#pragma once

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

void InitFactory();
void RegisterFactory(const std::string& extension, factory* maker);
// A new, unopened database for the data file; the caller owns it.
file* CreateDatabase(const std::string& fileName);
