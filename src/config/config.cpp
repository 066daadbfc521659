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
    std::string malformed;
    if (!read(fileName, visitor, malformed)) croak("File %s not found", fileName.c_str());
    if (!malformed.empty()) croak("%s", malformed.c_str());
}

bool CConfig::LoadQuietly(const std::string& fileName)
{
    std::string malformed;
    return read(fileName, nullptr, malformed) && malformed.empty();
}

bool CConfig::read(const std::string& fileName, CVisitor* visitor, std::string& malformed)
{
    std::ifstream input(fileName);
    if (!input) return false;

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
        const std::string where =
            "Invalid configuration at file " + fileName + " line " + std::to_string(lineNumber) + ": ";
        // The text up to a NUL byte, as the message shows it.
        const std::string shown = line.c_str();
        if (equals == std::string::npos) {
            malformed = where + shown + " " + line.front() + " " + line.back();
            return true;
        }
        // Names are handed to the system cut at a NUL byte while the program
        // goes on with the whole text: the two would name different files.
        if (line.find('\0') != std::string::npos) {
            malformed = where + "the entry " + shown + " holds a NUL byte; remove it with a text editor";
            return true;
        }
        (*this)[section][line.substr(0, equals)] = line.substr(equals + 1);
    }
    input.close();
    if (visitor != nullptr && !pending.empty()) visitor->Visit(pending, section);
    return true;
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
