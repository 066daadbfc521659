#include "soundex/slips.h"

#include <algorithm>
#include <string_view>

#include "soundex/soundex.h"

namespace {

// A missing letter after the first changes the code as any other letter of
// its digit would, so one letter per digit stands for all; the first letter is
// kept in the code as it is, so there every letter counts.
constexpr std::string_view kLetterPerDigit = "ABCDLMR";
constexpr std::string_view kEveryLetter = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace

std::vector<std::string> slipCodes(const std::string& word) {
    const std::string own = soundex(word);
    std::vector<std::string> codes;
    if (own.empty()) return codes;
    const auto add = [&](const std::string& variant) {
        const std::string code = soundex(variant);
        if (!code.empty() && code != own && std::find(codes.begin(), codes.end(), code) == codes.end())
            codes.push_back(code);
    };

    for (size_t i = 0; i + 1 < word.size(); ++i) {
        std::string swapped = word;
        std::swap(swapped[i], swapped[i + 1]);
        add(swapped);
    }
    for (size_t i = 0; i <= word.size(); ++i) {
        for (const char letter : i == 0 ? kEveryLetter : kLetterPerDigit)
            add(std::string(word).insert(i, 1, letter));
    }
    for (size_t i = 0; i < word.size(); ++i) add(std::string(word).erase(i, 1));
    return codes;
}
