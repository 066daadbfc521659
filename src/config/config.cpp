// Reading a configuration file into sections of key=value entries.
#include "config/config.h"

#include "foundation/str.h"

namespace {

bool isHeader(const std::string& line)
{
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

void removeTrailingLineEnds(std::string& line)
{
    auto end = line.find_last_not_of("\r\n");
    line.erase(end == std::string::npos ? 0 : end + 1);
}

void removeLeadingWhiteSpace(std::string& line)
{
    line.erase(0, line.find_first_not_of(" \t\n\v\f\r"));
}

}  // namespace

void CConfig::Load(const std::string& fileName, CVisitor* visitor)
{
    std::ifstream input(fileName);
    if (!input) croak("File %s not found", fileName.c_str());

    std::string section;
    long lineNumber = 0;
    std::string pending;  // the last line read, handed to the visitor once the
                          // section it belongs to is known
    std::string line;
    // Lines are read whole, whatever their length, so an overlong line is
    // simply one long line.
    while (input.good()) {
        if (visitor != nullptr && !pending.empty()) visitor->Visit(pending, section);
        ++lineNumber;
        std::getline(input, line);
        if (line.empty()) {
            pending = "\n";
            continue;
        }
        removeTrailingLineEnds(line);
        pending = line + "\n";
        if (line.empty()) continue;

        if (isHeader(line)) {
            section = line.substr(1, line.size() - 2);
            (*this)[section];
            continue;
        }
        removeLeadingWhiteSpace(line);
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;

        auto equals = line.find('=');
        if (equals == std::string::npos)
            croak("Invalid configuration at file %s line %ld: %s %c %c", fileName.c_str(),
                  lineNumber, line.c_str(), line.front(), line.back());
        // Names are handed to the system cut at a NUL byte while the program
        // goes on with the whole text: the two would name different files.
        if (line.find('\0') != std::string::npos)
            croak("Invalid configuration at file %s line %ld: the entry %s holds a NUL byte; "
                  "remove it with a text editor",
                  fileName.c_str(), lineNumber, line.c_str());
        (*this)[section][line.substr(0, equals)] = line.substr(equals + 1);
    }
    input.close();
    if (visitor != nullptr && !pending.empty()) visitor->Visit(pending, section);
}

COmit::COmit(const std::set<std::string>& omitted, const std::string& outputName)
    : omitted_(omitted), outputName_(outputName),
      output_(outputName, std::ios::out | std::ios::trunc)
{
    if (!output_) croak("Could not create %s", outputName.c_str());
}

// The copy usually replaces the original afterwards, so a short write (a full
// disk) must stop the program rather than pass as a complete copy.
COmit::~COmit()
{
    output_.close();
    if (output_.fail()) croak("Could not write %s", outputName_.c_str());
}

void COmit::Visit(const std::string& line, const std::string& section)
{
    if (omitted_.count(section) == 0) output_ << line;
}
