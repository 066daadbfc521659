// String-list utilities and the ASCII-only character tests.
#include <cinttypes>
#include <cstdio>

#include "foundation/str.h"

strings split(const std::string& text, const std::string& separator, int max)
{
    strings fields;
    std::string::size_type start = 0;
    while (start < text.size()) {
        while (start < text.size() && isspace2(text[start])) ++start;
        auto found = text.find(separator, start);
        bool lastField = found == std::string::npos ||
                         (max > 0 && fields.size() >= static_cast<size_t>(max - 1));
        if (lastField) {
            fields.push_back(text.substr(start));
            break;
        }
        fields.push_back(text.substr(start, found - start));
        // Only the separator's first character is skipped: with ", " the blank
        // is then dropped as leading white space of the next field.
        start = found + 1;
    }
    return fields;
}

std::string join(const strings& list, const std::string& separator)
{
    std::string joined;
    joinInto(list, separator, joined);
    return joined;
}

void joinInto(const strings& list, const std::string& separator, std::string& joined)
{
    joined.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) joined += separator;
        joined += list[i];
    }
}

std::string nstr(int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%" PRId32, value);
    return text;
}

const char** csalloc(const strings& list)
{
    auto pointers = new const char*[list.size() + 1];
    for (size_t i = 0; i < list.size(); ++i) pointers[i] = list[i].c_str();
    pointers[list.size()] = nullptr;
    return pointers;
}

bool isalpha2(char c)
{
    auto b = static_cast<unsigned char>(c);
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
}

bool isspace2(char c)
{
    switch (static_cast<unsigned char>(c)) {
    case 0: case '\t': case '\n': case '\r': case ' ': case 255:
        return true;
    default:
        return false;
    }
}

char toupper2(char c)
{
    auto b = static_cast<unsigned char>(c);
    return b >= 'a' && b <= 'z' ? static_cast<char>(b - ('a' - 'A')) : c;
}

// Text is always shown through the databases' display charsets, so there is
// no code-page table to switch.
void LoadHebrew() {}
