/*
 * Parses a dictd index line by line into entry places, decoding offset and length from base64
 * digits. Headwords with a database prefix go into a map keyed by the name after the prefix. Any
 * malformed line throws ImportError naming the index and the line, counted from 1.
 */
#include "import/dictd_index.h"

#include <algorithm>
#include <string_view>

#include "import/import_error.h"

namespace {

// Digit values run A-Z 0 to 25, a-z 26 to 51, 0-9 52 to 61, "+" 62 and "/" 63.
int digitValue(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

uint64_t numberField(std::string_view digits, const char* what, const std::string& indexName,
                     long line) {
    uint64_t value;
    if (!decodeDictdNumber(digits, value))
        throw ImportError(indexName, line,
                          std::string("the ") + what + " \"" + std::string(digits) +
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

bool decodeDictdNumber(std::string_view digits, uint64_t& value) {
    if (digits.empty()) return false;
    value = 0;
    for (const char c : digits) {
        const int digit = digitValue(c);
        // A value above UINT64_MAX >> 6 would lose bits when shifted, so eleven "/" digits fail
        // here.
        if (digit < 0 || value > (UINT64_MAX >> 6)) return false;
        value = value << 6 | static_cast<uint64_t>(digit);
    }
    return true;
}

DictdIndex readIndex(std::string_view text, const std::string& indexName) {
    DictdIndex index;
    // A place for each line, over half a million in the largest FreeDict
    // databases: counted first, so the list never grows by copying itself.
    index.entries.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    long line = 0;
    for (std::string_view rest = text; !rest.empty();) {
        ++line;
        const size_t end = rest.find('\n');
        std::string_view fields = rest.substr(0, end);
        // A last line without a newline consumes the rest and is still parsed.
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // Only a single CR before the newline is stripped, for CRLF files.
        if (!fields.empty() && fields.back() == '\r') fields.remove_suffix(1);
        const size_t first = fields.find('\t');
        const size_t second = first == std::string_view::npos ? first : fields.find('\t', first + 1);
        // Exactly two tabs are required; the headword may hold spaces, and an empty line fails
        // here.
        if (second == std::string_view::npos || fields.find('\t', second + 1) != std::string_view::npos)
            throw ImportError(indexName, line,
                              "expected three tab-separated fields (headword, offset, length)");
        const EntryPlace place{
            numberField(fields.substr(first + 1, second - first - 1), "offset", indexName, line),
            numberField(fields.substr(second + 1), "length", indexName, line), line};
        // Only a prefixed headword has a nonempty name; emplace keeps the first place when the
        // same name appears twice.
        const std::string about = aboutName(fields.substr(0, first));
        if (about.empty()) {
            index.entries.push_back(place);
        } else {
            index.about.emplace(about, place);
        }
    }
    return index;
}
