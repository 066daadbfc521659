#include <algorithm>

#include "database/file.h"
#include "foundation/str.h"

int32_t file::search(const std::string& word, std::string& result) {
    strings found;
    std::string part;
    if (do_search(word, part)) found.push_back(part);
    if (slave != nullptr && slave->search(word, part)) found.push_back(part);
    result = join(found, ", ");
    return result.empty() ? 0 : 1;
}

int32_t file::do_search(const std::string& word, std::string& result) {
    // The word is typed in display bytes: each must stand for a byte that
    // takes part in comparing (skipped bytes are allowed, unknown ones not).
    // A separator that "input" does not list is valid in records, as its own
    // display form, so it is typed as itself.
    std::string w = word;
    for (char& typed : w) {
        const auto shown = static_cast<unsigned char>(typed);
        const bool unlistedSeparator = priority[shown] == 1 && inputToOutput[shown] == shown;
        uint16_t stored = translate ? outputToInput[shown] : shown;
        if (stored == 0 && unlistedSeparator) stored = shown;
        if (stored == 0 || priority[stored & 0xff] == 0) {
            carp("Invalid character %c in input string %s.", typed, word.c_str());
        }
        typed = static_cast<char>(stored & 0xff);
    }

    std::string source;
    std::string target;
    int32_t lo = 0;
    int32_t hi = recordCount - 1;
    int32_t mid = 0;
    bool found = false;
    while (lo <= hi && !found) {
        mid = lo + (hi - lo) / 2;
        read(mid, source, target);
        const int32_t c = compare(w, source);
        if (c < 0) {
            hi = mid - 1;
        } else if (c > 0) {
            lo = mid + 1;
        } else {
            found = true;
        }
    }
    if (!found) return 0;

    // The equal records form one run around mid; each is read once, and the
    // run ends at the first unequal record on either side.
    strings run;
    for (int32_t before = mid - 1; before >= 0; --before) {
        std::string earlier;
        read(before, source, earlier);
        if (compare(w, source) != 0) break;
        run.push_back(earlier);
    }
    std::reverse(run.begin(), run.end());
    run.push_back(target);
    for (int32_t after = mid + 1; after < recordCount; ++after) {
        std::string later;
        read(after, source, later);
        if (compare(w, source) != 0) break;
        run.push_back(later);
    }

    for (std::string& translation : run) convert(translation);
    result = join(run, ", ");
    return 1;
}
