#include "database/record_bytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// sourceText finds the field's end its own way: it must cut every record as
// fieldText does, whatever follows the NUL and whatever the target holds.
TEST(SourceText, CutsAsFieldTextDoes) {
    const std::string full(kSourceWidth, 'w');
    const struct {
        std::string source;  // up to kSourceWidth bytes, NUL padded
        std::string target;
    } records[] = {
        {"", "x"},
        {"word", "meaning"},
        {"word\0letters after it"s, "x"},
        {"trailing  \t", "x"},
        {"   ", "x"},
        {full, "target right after it"},
        {full.substr(0, kSourceWidth - 2) + " \n", "x"},
        {std::string(15, 'a') + "\0" + std::string(15, 'b'), ""},
        {std::string(16, 'a'), ""},
    };
    for (const auto& r : records) {
        std::string record = r.source;
        record.resize(kSourceWidth, '\0');
        record += r.target;
        record.resize(kRecordSize, '\0');
        EXPECT_EQ(sourceText(record.data()), fieldText(record.data(), kSourceWidth)) << '"' << r.source << '"';
    }
}

}  // namespace
