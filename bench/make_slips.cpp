// Writes a set of typing slips of a dictionary's common headwords, for
// measuring corrections: `make_slips DICTIONARY.ini forward|backward COUNT`,
// run in the dictionary's directory, writes COUNT lines "SLIP<TAB>WORD" in
// UTF-8. WORD is one of the dictionary's 1,000 commonest headwords (most
// records first) made only of letters, at least three of them; SLIP is WORD
// with one slip, the kinds taken in turn: a letter replaced, a letter put
// in, a letter left out, two neighbours swapped, at any place, the first
// included. A letter put in is drawn from those of the common words, as
// often as they occur there. A slip that makes another headword, or the
// same one once folded as the dictionary folds words, is drawn again.
// The same dictionary and arguments always give the same slips.
#include <unicode/uchar.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "config/display_codepage.h"
#include "database/record_scan.h"
#include "forward_database.h"
#include "foundation/codepage.h"

namespace {

constexpr size_t kCommon = 1000;

struct Headword {
    std::string word;  // display bytes
    int records;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 || (std::strcmp(argv[2], "forward") != 0 && std::strcmp(argv[2], "backward") != 0) ||
        std::atol(argv[3]) <= 0) {
        std::fprintf(stderr, "usage: make_slips DICTIONARY.ini forward|backward COUNT\n");
        return 2;
    }
    CConfig config;
    const std::unique_ptr<file> db = bench::openDirection(argv[1], config, argv[2][0] == 'b');
    const CodePage page = displayCodePage(config, argv[1]);
    const long count = std::atol(argv[3]);

    // The headwords in dictionary order with their records, and every folded form.
    std::vector<Headword> headwords;
    std::unordered_set<std::string> keys;
    RecordScan scan(*db, 0);
    std::string_view source, target;
    while (scan.next(source, target)) {
        if (scan.sourceRepeats() && !headwords.empty()) {
            ++headwords.back().records;
            continue;
        }
        std::string word(source);
        keys.insert(db->sortKey(word));
        db->convert(word);
        headwords.push_back({word, 1});
    }
    const auto isLetter = [&](char byte) {
        return u_isalpha(static_cast<UChar32>(page.toUnicode(static_cast<unsigned char>(byte))));
    };
    std::vector<Headword> common;
    for (const Headword& h : headwords) {
        if (h.word.size() >= 3 && std::all_of(h.word.begin(), h.word.end(), isLetter))
            common.push_back(h);
    }
    std::stable_sort(common.begin(), common.end(),
                     [](const Headword& a, const Headword& b) { return a.records > b.records; });
    common.resize(std::min(common.size(), kCommon));
    if (common.empty()) {
        std::fprintf(stderr, "make_slips: %s has no headword of three letters or more\n", argv[1]);
        return 1;
    }
    std::string letters;
    for (const Headword& h : common) letters += h.word;

    const auto keyOf = [&](std::string word) {
        db->unconvert(word);
        return db->sortKey(word);
    };
    std::mt19937 random(20261213);
    for (long n = 0; n < count; ++n) {
        const int kind = static_cast<int>(n % 4);
        for (;;) {
            const std::string& word = common[random() % common.size()].word;
            std::string slip = word;
            const char letter = letters[random() % letters.size()];
            switch (kind) {
            case 0: slip[random() % slip.size()] = letter; break;
            case 1: slip.insert(random() % (slip.size() + 1), 1, letter); break;
            case 2: slip.erase(random() % slip.size(), 1); break;
            default: {
                const size_t at = random() % (slip.size() - 1);
                std::swap(slip[at], slip[at + 1]);
            }
            }
            if (keys.count(keyOf(slip)) != 0) continue;  // another headword, or no slip at all
            std::printf("%s\t%s\n", page.toUtf8(slip).c_str(), page.toUtf8(word).c_str());
            break;
        }
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
