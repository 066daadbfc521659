// Writes a benchmark dictionary of N records: DIR/bench.wb and DIR/bench.ini.
// The same N always gives the same bytes.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "config/config.h"
#include "database/file.h"
#include "database/testing/record_file.h"
#include "dictionary_words.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::atol(argv[1]) < 0) {
        std::fprintf(stderr, "usage: make_dictionary RECORDS DIR\n");
        return 2;
    }
    const auto records = static_cast<int32_t>(std::atol(argv[1]));
    const std::string dir = argv[2];
    const std::string data = dir + "/bench.wb";

    // Written record by record: the generator's memory must not grow with N either.
    FILE* out = std::fopen(data.c_str(), "wb");
    if (out == nullptr) {
        std::perror(data.c_str());
        return 1;
    }
    int32_t written = 0;
    for (int32_t group = 0; written < records; ++group) {
        for (int32_t k = 0; k < bench::groupSize(group) && written < records; ++k, ++written) {
            const std::string record =
                testdata::encodeRecord({bench::wordOf(group), "t" + std::to_string(written)});
            std::fwrite(record.data(), 1, record.size(), out);
        }
    }
    if (std::fclose(out) != 0) {
        std::perror(data.c_str());
        return 1;
    }

    CConfig config;
    config["languages"]["from"] = "Benchlish";
    config["languages"]["to"] = "Benchese";
    config["files"]["forward"] = data;
    config["source charset"]["input"] = kDefaultCharset;
    config["source charset"]["sort"] = kDefaultCharset;
    testdata::writeIni(dir + "/bench.ini", config);
    return 0;
}
