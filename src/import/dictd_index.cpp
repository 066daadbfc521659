#include "import/dictd_index.h"

#include <string_view>

#include "import/import_error.h"

namespace {

int digitValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

uint64_t numberField(const std::string& digits, const char* what, const std::string& indexName,
                     long line) {
    uint64_t value;
    if (!decodeDictdNumber(digits, value))
        throw ImportError(indexName, line,
                          std::string("the ") + what + " \"" + digits +
                              "\" is not a number in dictd's base64 digits");
    return value;
}

// "short" for "00databaseshort" or "00-database-short"; empty for a word.
std::string aboutName(std::string_view headword) {
    for (const std::string_view prefix : {"00database", "00-database-"}) {
        if (headword.substr(0, prefix.size()) == prefix)
            return std::string(headword.substr(prefix.size()));
    }
    return {};
}

}  // namespace

bool decodeDictdNumber(const std::string& digits, uint64_t& value) {
    if (digits.empty()) return false;
    value = 0;
    for (const char c : digits) {
        const int digit = digitValue(c);
        if (digit < 0 || value > (UINT64_MAX >> 6)) return false;
        value = value << 6 | static_cast<uint64_t>(digit);
    }
    return true;
}

DictdIndex readIndex(std::istream& in, const std::string& indexName) {
    DictdIndex index;
    std::string text;
    for (long line = 1; std::getline(in, text); ++line) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const size_t first = text.find('\t');
        const size_t second = first == std::string::npos ? first : text.find('\t', first + 1);
        if (second == std::string::npos || text.find('\t', second + 1) != std::string::npos)
            throw ImportError(indexName, line,
                              "expected three tab-separated fields (headword, offset, length)");
        const EntryPlace place{
            numberField(text.substr(first + 1, second - first - 1), "offset", indexName, line),
            numberField(text.substr(second + 1), "length", indexName, line), line};
        const std::string about = aboutName(std::string_view(text).substr(0, first));
        if (about.empty()) {
            index.entries.push_back(place);
        } else {
            index.about.emplace(about, place);
        }
    }
    if (in.bad()) throw ImportError(indexName, "could not be read to its end");
    return index;
}
