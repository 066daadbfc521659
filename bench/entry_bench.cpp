// Look-ups per second with and without the whole entries, and what reading
// the entries costs: bytes of the entry file and reads of the data file per
// look-up, over the forward direction of a dictionary lexaro-import made.
//
// Without entries a look-up is file::search. With them, a plain look-up is
// what lexaro-lookup and the session do in a dictionary with entry files
// (the entries are read only for a phrase cut to the word field), and a
// look-up of the entries what lexaro-lookup --entry does: the same search,
// the entries of the records found, and each set as its page.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "entries/direction_entries.h"
#include "entries/entry_page.h"
#include "entries/entry_search.h"
#include "forward_database.h"
#include "read_counter.h"

namespace {

// Every hundredth record's word, in display bytes, as a user would type it.
std::vector<std::string> wordsOf(file& database) {
    std::vector<std::string> words;
    std::string source, target;
    for (int32_t n = 0; n < database.length(); n += 100) {
        database.read(n, source, target);
        database.convert(source);
        words.push_back(source);
    }
    return words;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::atol(argv[2]) <= 0) {
        std::fprintf(stderr, "usage: entry_bench DICTIONARY.ini LOOKUPS\n");
        return 2;
    }
    const long lookups = std::atol(argv[2]);
    CConfig config;
    const std::unique_ptr<file> db = bench::openForward(argv[1], config);
    std::string problem;
    const std::optional<EntryFile> entries =
        openDirectionEntries(config, argv[1], false, static_cast<size_t>(db->length()), problem);
    if (!entries) {
        std::fprintf(stderr, "entry_bench: %s: no entries%s%s\n", argv[1],
                     problem.empty() ? "" : ": ", problem.c_str());
        return 1;
    }
    const std::vector<std::string> words = wordsOf(*db);

    // Every run looks up the same words in the same order.
    enum class Mode { records, plainWithEntries, entries, pages };
    const auto run = [&](Mode mode, long& readsMade, size_t& entryBytes, long& pages) {
        std::mt19937 random(20261213);
        std::string result;
        EntryPage page;
        readsMade = 0;
        pages = 0;
        const size_t bytesBefore = entries->bytesRead();
        const double start = bench::processorSeconds();
        for (long i = 0; i < lookups; ++i) {
            const std::string& word = words[random() % words.size()];
            const long before = bench::preadCalls();
            if (mode == Mode::records) {
                db->search(word, result);
            } else if (mode == Mode::plainWithEntries) {
                searchWithEntries(*db, *entries, word, word, false, Answering::translations);
            } else if (mode == Mode::entries) {
                const EntryAnswer answer =
                    searchWithEntries(*db, *entries, word, word, false, Answering::entries);
                pages += static_cast<long>(answer.entries.size());
            } else {
                const EntryAnswer answer =
                    searchWithEntries(*db, *entries, word, word, false, Answering::entries);
                for (const EntryView& entry : answer.entries) {
                    page.clear();
                    appendEntryPage(entry, page);
                    pages += page.lines() > 0;
                }
            }
            readsMade += bench::preadCalls() - before;
        }
        entryBytes = entries->bytesRead() - bytesBefore;
        return static_cast<double>(lookups) / (bench::processorSeconds() - start);
    };
    // The modes take turns, and each counts at its fastest round: the round
    // least slowed by whatever else the machine runs.
    constexpr int kRounds = 5;
    long plainReads = 0, entryReads = 0, plainPages = 0, pages = 0, besideReads = 0,
         besidePages = 0, readEntries = 0, readReads = 0;
    size_t plainBytes = 0, entryBytes = 0, besideBytes = 0, readBytes = 0;
    double plainRate = 0, beside = 0, entryRate = 0, readRate = 0;
    for (int round = 0; round < kRounds; ++round) {
        plainRate = std::max(plainRate, run(Mode::records, plainReads, plainBytes, plainPages));
        beside = std::max(beside, run(Mode::plainWithEntries, besideReads, besideBytes, besidePages));
        readRate = std::max(readRate, run(Mode::entries, readReads, readBytes, readEntries));
        entryRate = std::max(entryRate, run(Mode::pages, entryReads, entryBytes, pages));
    }


    std::printf("records: %ld, look-ups: %ld of %zu words a round, rates of the fastest of %d "
                "rounds\n",
                static_cast<long>(db->length()), lookups, words.size(), kRounds);
    std::printf("without entries: %.0f look-ups/s (processor time), %.2f data-file reads each\n",
                plainRate, static_cast<double>(plainReads) / lookups);
    std::printf("entry files beside, translations only: %.0f look-ups/s (%.0f %%), %.0f "
                "entry-file bytes each\n",
                beside, 100 * beside / plainRate, static_cast<double>(besideBytes) / lookups);
    std::printf("entries read, not set: %.0f look-ups/s (%.0f %%), %.2f entries each\n", readRate,
                100 * readRate / plainRate, static_cast<double>(readEntries) / lookups);
    std::printf("entries read and set as pages: %.0f look-ups/s (processor time), %.2f data-file reads and "
                "%.0f entry-file bytes each, %.2f entries each\n",
                entryRate, static_cast<double>(entryReads) / lookups,
                static_cast<double>(entryBytes) / lookups, static_cast<double>(pages) / lookups);
    std::printf("rate with the entries read: %.0f %% of the rate without (goal: at least 80 %%)\n",
                100 * entryRate / plainRate);
    return 0;
}
