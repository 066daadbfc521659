// Look-ups per second, records read per look-up and peak resident memory of
// file::search over a dictionary written by make_dictionary.
//
// Every record a look-up reads from the file is one positioned read, so the
// records are counted as those reads: the linker routes the library's pread
// through a counter (read_counter.h).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "database/file.h"
#include "dictionary_words.h"
#include "forward_database.h"
#include "read_counter.h"

namespace {

// Counts the matches a search put in result as its ", " separators plus one, none for an empty
// result: "t0, t1, t2" holds two separators, so three matches.
int32_t matchesIn(const std::string& result) {
    if (result.empty()) return 0;
    int32_t separators = 0;
    for (size_t at = result.find(", "); at != std::string::npos; at = result.find(", ", at + 2)) {
        ++separators;
    }
    return separators + 1;
}

// Peak resident set of the whole run so far; on Linux getrusage gives ru_maxrss in kibibytes.
long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::atol(argv[2]) <= 0) {
        std::fprintf(stderr, "usage: search_bench DICTIONARY.ini LOOKUPS\n");
        return 2;
    }
    const long lookups = std::atol(argv[2]);

    CConfig config;
    const std::unique_ptr<file> db = bench::openForward(argv[1], config);

    const int32_t records = db->length();
    // Groups the records begin, the last possibly cut short: 5 records fill groups of 1, 2 and 3
    // after 0, 1 and 3 records, so 3 groups, the last holding only 2.
    const int32_t groups = bench::groupsIn(records);
    // Floor of log2 of the records, taken of at least 1 so that an empty file gives 0 rather than
    // log2(0): 1,000,000 records give 19.
    const auto log2Records = static_cast<long>(std::floor(std::log2(std::max(records, 1))));
    // A fixed seed draws the same words on every run, so that runs compare.
    std::mt19937 random(20261212);

    long hits = 0;
    long totalReads = 0;
    long maxReads = 0;
    // -1 until the first look-up sets it.
    long leastSpare = -1;
    long overBound = 0;
    std::string result;
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = bench::processorSeconds();
    for (long i = 0; i < lookups; ++i) {
        const auto group = static_cast<int32_t>(random() % static_cast<unsigned>(groups));
        // Every fourth look-up asks for a word that sorts between two groups and so is never
        // found.
        const std::string word = i % 4 == 3 ? bench::missOf(group) : bench::wordOf(group);
        const long before = bench::preadCalls();
        if (db->search(word, result)) ++hits;
        const long read = bench::preadCalls() - before;
        // Reads allowed: log2 of the records, one per match left in result, and two more.
        const long bound = log2Records + matchesIn(result) + 2;
        totalReads += read;
        maxReads = std::max(maxReads, read);
        if (read > bound) ++overBound;
        if (leastSpare < 0 || bound - read < leastSpare) leastSpare = bound - read;
    }
    // Wall time counts the machine's other load; the processor time beside it does not.
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const double processor = bench::processorSeconds() - processorStart;

    std::printf("records: %ld\n", static_cast<long>(records));
    std::printf("look-ups: %ld (%ld found, %ld not) in %.2f s: %.0f look-ups/s\n", lookups, hits,
                lookups - hits, elapsed.count(), static_cast<double>(lookups) / elapsed.count());
    std::printf("processor time: %.2f s: %.0f look-ups/s\n", processor,
                static_cast<double>(lookups) / processor);
    std::printf("reads per look-up (each of one record or of the few records the search "
                "ends among): mean %.2f, max %ld\n",
                static_cast<double>(totalReads) / static_cast<double>(lookups), maxReads);
    std::printf("bound log2(records) + matches + 2 = %ld + matches + 2: %s (least to spare: %ld)\n",
                log2Records, overBound == 0 ? "held by every look-up" : "EXCEEDED", leastSpare);
    if (overBound != 0) std::printf("look-ups over the bound: %ld\n", overBound);
    std::printf("peak resident memory: %ld KiB\n", peakResidentKiB());
    // Exits with 1 when any look-up read more than its bound.
    return overBound == 0 ? 0 : 1;
}
