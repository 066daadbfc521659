// The dictionary configuration file: sections of key=value lines.
#pragma once

#include <fstream>
#include <map>
#include <set>
#include <string>

// Sees every line of a configuration file while it is read.
class CVisitor {
public:
    // line ends in exactly one "\n"; section is the one current after the line.
    virtual void Visit(const std::string& line, const std::string& section) = 0;

protected:
    ~CVisitor() = default;
};

// Copies a configuration file while leaving out whole sections.
class COmit : public CVisitor {
public:
    COmit(const std::set<std::string>& omitted, const std::string& outputName);
    ~COmit();
    void Visit(const std::string& line, const std::string& section) override;

private:
    std::set<std::string> omitted_;
    std::string outputName_;
    std::ofstream output_;
};

using CSection = std::map<std::string, std::string>;

class CConfig : public std::map<std::string, CSection> {
public:
    // Adds the file's sections to this configuration; every error is fatal.
    void Load(const std::string& fileName, CVisitor* visitor);
    // The same for a file that may not be a configuration at all: false when
    // it cannot be opened or has a malformed line.
    bool LoadQuietly(const std::string& fileName);

private:
    // Reads until the end or the first malformed line, whose message it
    // leaves in malformed; false when the file cannot be opened.
    bool read(const std::string& fileName, CVisitor* visitor, std::string& malformed);
};
