// Time per miss of the corrections lexaro-lookup -c offers, over a dictionary
// indexed with lexaro -K: words of the dictionary with one typing slip each
// (two letters swapped, one left out, one added) and words it has nothing
// like.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "database/corrections.h"
#include "database/file.h"
#include "forward_database.h"

namespace {

// The word with one slip of the kind numbered slip, at a random place.
std::string slipped(std::string word, int slip, std::mt19937& random) {
    if (word.size() < 2) return word + "qx";
    const size_t at = random() % (word.size() - 1);
    switch (slip) {
    case 0: std::swap(word[at], word[at + 1]); break;
    case 1: word.erase(at, 1); break;
    case 2: word.insert(at, 1, static_cast<char>('a' + random() % 26)); break;
    default: word = "q" + std::string(word.rbegin(), word.rend()) + "x"; break;
    }
    return word;
}

// A "Name:   123 kB" figure of /proc/self/status, in KiB; -1 when missing.
long statusKiB(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::atol(argv[2]) <= 0) {
        std::fprintf(stderr, "usage: corrections_bench DICTIONARY.ini MISSES\n");
        return 2;
    }
    const long misses = std::atol(argv[2]);
    CConfig config;
    const std::unique_ptr<file> db = bench::openForward(argv[1], config);
    if (!hasSoundexIndex(*db)) {
        std::fprintf(stderr, "corrections_bench: %s has no index: run lexaro -K first\n",
                     db->name().c_str());
        return 2;
    }

    // The first correction reads the whole index once; it is timed apart.
    Corrections corrections(*db);
    const auto firstStart = std::chrono::steady_clock::now();
    corrections.of("qqqqqq");
    const std::chrono::duration<double, std::milli> first =
        std::chrono::steady_clock::now() - firstStart;

    std::mt19937 random(20261213);
    std::vector<double> micros;
    long offered = 0;
    std::string source, target, result;
    while (static_cast<long>(micros.size()) < misses) {
        db->read(static_cast<int32_t>(random() % db->length()), source, target);
        db->convert(source);
        const std::string word = slipped(source, random() % 4, random);
        if (db->search(word, result)) continue;  // the slip made another word of the dictionary
        const auto start = std::chrono::steady_clock::now();
        offered += static_cast<long>(corrections.of(word).size());
        const std::chrono::duration<double, std::micro> took =
            std::chrono::steady_clock::now() - start;
        micros.push_back(took.count());
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double share) {
        return micros[std::min(micros.size() - 1, static_cast<size_t>(share * micros.size()))];
    };
    std::printf("records: %ld\n", static_cast<long>(db->length()));
    std::printf("first correction, reading the index once: %.1f ms\n", first.count());
    std::printf("misses: %ld, %.1f corrections each on average\n", misses,
                static_cast<double>(offered) / static_cast<double>(misses));
    std::printf("time per miss: median %.0f us, 95th percentile %.0f us, max %.0f us\n", at(0.5),
                at(0.95), micros.back());
    // The dictionary's files are read through maps: their pages count as
    // resident once looked at, but they are the system's file cache, shared
    // and given back under memory pressure; the program's own memory is the
    // anonymous part.
    std::printf("memory: peak resident %ld KiB; at the end the program's own %ld KiB, "
                "pages of mapped files (the dictionary's, the program's and its libraries') "
                "%ld KiB\n",
                statusKiB("VmHWM"), statusKiB("RssAnon"), statusKiB("RssFile"));
    return 0;
}
