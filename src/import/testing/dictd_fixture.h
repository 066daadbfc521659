// Writes small dictd databases for the tests, laid out as FreeDict's are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testdata {

struct DictdEntry {
    std::vector<std::string> headwords;  // each gets its own index line
    std::string text;                    // UTF-8, as the data file holds it
};

struct DictdOptions {
    bool compressed = true;              // NAME.dict.dz (gzip) rather than NAME.dict
    bool utf8 = true;                    // the dictd mark of UTF-8 text
    std::string description = "Test FreeDict Dictionary ver. 0.1";
};

// An index number in dictd's base64 digits.
std::string dictdNumber(uint64_t value);

// Writes dir/NAME.index and its data file, the description and UTF-8 mark
// first as dictd does, and returns dir/NAME.
std::string writeDictd(const std::string& dir, const std::string& name,
                       const std::vector<DictdEntry>& entries, const DictdOptions& options = {});

// Writes bytes gzip-compressed.
void writeGzip(const std::string& path, const std::string& bytes);

}  // namespace testdata
