// Quality and time of the corrections for a set of typing slips (see
// make_slips.cpp): `corrections_bench TECHNIQUE DICTIONARY.ini
// forward|backward SLIPS`, run in the dictionary's directory. TECHNIQUE:
//   table   the headwords kept in memory and walked by their shared
//           beginnings (what lexaro-lookup -c uses);
//   chains  the sound-code chains of the index lexaro -K writes: the
//           session's candidates, then the codes a slip reaches;
//   answers the corrections some other program gave: SLIPS then holds
//           lines SLIP<TAB>WORD<TAB>CORRECTION..., scored alike.
// A correction counts as the word meant when it folds to the same word as
// the dictionary folds words ("Weg" and "weg" are one word to a reader
// typing either).
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "config/display_codepage.h"
#include "database/corrections.h"
#include "database/spelling_corrections.h"
#include "forward_database.h"
#include "foundation/codepage.h"
#include "foundation/str.h"
#include "foundation/utf8.h"

namespace {

// Processor time of this thread, in microseconds: the machine's other load
// does not count.
double cpuMicros() {
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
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

// UTF-8 text in the display code page; characters it lacks become '?'.
std::string toDisplay(const CodePage& page, std::string_view text) {
    std::string bytes;
    while (!text.empty()) {
        const std::optional<char32_t> c = takeUtf8(text);
        const std::optional<unsigned char> byte = c ? page.fromUnicode(*c) : std::nullopt;
        bytes += byte ? static_cast<char>(*byte) : '?';
    }
    return bytes;
}

double percent(long part, long whole) {
    return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string technique = argc == 5 ? argv[1] : "";
    if ((technique != "table" && technique != "chains" && technique != "answers") ||
        (std::strcmp(argv[3], "forward") != 0 && std::strcmp(argv[3], "backward") != 0)) {
        std::fprintf(stderr,
                     "usage: corrections_bench table|chains|answers DICTIONARY.ini "
                     "forward|backward SLIPS\n");
        return 2;
    }
    CConfig config;
    const std::unique_ptr<file> db = bench::openDirection(argv[2], config, argv[3][0] == 'b');
    const CodePage page = displayCodePage(config, argv[2]);
    if (technique == "chains" && !hasSoundexIndex(*db)) {
        std::fprintf(stderr, "corrections_bench: %s has no index: run lexaro -K first\n",
                     db->name().c_str());
        return 2;
    }
    std::ifstream slips(argv[4]);
    if (!slips) {
        std::fprintf(stderr, "corrections_bench: cannot read %s\n", argv[4]);
        return 2;
    }
    const auto keyOf = [&](std::string displayed) {
        db->unconvert(displayed);
        return db->sortKey(displayed);
    };

    SpellingCorrections table(*db);
    Corrections chains(*db);
    double firstMicros = -1;
    std::vector<double> micros;
    // Overall, and for the slips at the first letter (those whose first
    // letter is not the word's): what the first letter cannot narrow.
    struct Tally {
        long slips = 0, first = 0, firstFive = 0;
    } all, atFirstLetter;
    long offered = 0;
    std::string line;
    while (std::getline(slips, line)) {
        const strings fields = split(line, "\t", -1);
        if (fields.size() < 2) continue;
        const std::string slip = toDisplay(page, fields[0]);
        strings corrections;
        if (technique == "answers") {
            for (size_t i = 2; i < fields.size(); ++i)
                corrections.push_back(toDisplay(page, fields[i]));
        } else {
            const double start = cpuMicros();
            corrections = technique == "table" ? table.of(slip) : chains.of(slip);
            const double took = cpuMicros() - start;
            // The first call reads the headwords or the index: told apart.
            if (firstMicros < 0)
                firstMicros = took;
            else
                micros.push_back(took);
        }
        const std::string meantWord = toDisplay(page, fields[1]);
        const std::string meant = keyOf(meantWord);
        const bool firstLetter = keyOf(slip.substr(0, 1)) != keyOf(meantWord.substr(0, 1));
        for (Tally* tally : {&all, firstLetter ? &atFirstLetter : nullptr}) {
            if (tally == nullptr) continue;
            ++tally->slips;
            for (size_t i = 0; i < corrections.size() && i < 5; ++i) {
                if (keyOf(corrections[i]) != meant) continue;
                tally->first += i == 0;
                ++tally->firstFive;
                break;
            }
        }
        offered += static_cast<long>(corrections.size());
    }
    std::printf("slips: %ld, %.1f corrections each on average\n", all.slips,
                all.slips > 0 ? static_cast<double>(offered) / static_cast<double>(all.slips) : 0.0);
    std::printf("the word meant first: %5.1f %% (goal: at least 85 %%); "
                "in the first five: %5.1f %% (goal: at least 99 %%)\n",
                percent(all.first, all.slips), percent(all.firstFive, all.slips));
    std::printf("  of them %ld at the first letter: first %5.1f %%, in the first five %5.1f %%\n",
                atFirstLetter.slips, percent(atFirstLetter.first, atFirstLetter.slips),
                percent(atFirstLetter.firstFive, atFirstLetter.slips));
    if (technique == "answers") return 0;
    std::sort(micros.begin(), micros.end());
    const auto at = [&](double share) {
        return micros.empty() ? 0.0
                              : micros[std::min(micros.size() - 1,
                                                static_cast<size_t>(share * static_cast<double>(micros.size())))];
    };
    std::printf("first miss, reading the %s: %.1f ms of processor time\n",
                technique == "table" ? "headwords" : "index", firstMicros / 1000);
    std::printf("processor time per miss after it: median %.0f us, 95th percentile %.0f us "
                "(goal: under 1000 us), max %.0f us\n",
                at(0.5), at(0.95), micros.empty() ? 0.0 : micros.back());
    // Mapped files count as resident once looked at, though they are the
    // system's file cache, shared and given back under pressure: the
    // program's own memory is the anonymous part.
    std::printf("memory: peak resident %ld KiB (goal: at most 32 MiB); at the end the program's "
                "own %ld KiB, pages of mapped files %ld KiB",
                statusKiB("VmHWM"), statusKiB("RssAnon"), statusKiB("RssFile"));
    if (technique == "table")
        std::printf("; the table of %zu headwords %zu KiB", table.headwords(), table.bytesHeld() / 1024);
    std::printf("\n");
    return 0;
}
