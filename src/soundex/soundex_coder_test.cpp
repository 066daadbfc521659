#include "soundex/soundex_coder.h"

#include <gtest/gtest.h>

#include <string>

#include "soundex/soundex.h"

namespace {

// A mapping of some bytes onto letters: accented letters onto plain ones,
// and a digit onto a letter.
std::array<char, 256> folding() {
    std::array<char, 256> fold;
    for (int b = 0; b < 256; ++b) fold[b] = static_cast<char>(b);
    fold[0xe9] = 'e';
    fold[0xc9] = 'E';
    fold[0xe7] = 'c';
    fold['9'] = 'a';
    return fold;
}

std::string codeOf(const SoundexCoder& coder, const std::string& word) {
    char code[4];
    return coder.code(word, code) ? std::string(code, sizeof code) : "none";
}

TEST(SoundexCoder, CodesEachWordByItsFoldedLetters) {
    const SoundexCoder coder(folding());
    const struct {
        std::string word, code;
    } cases[] = {
        {"\xe9t\xe9", "E300"},
        {"\xc9" "cole", "E240"},
        {"be\xe7", "B200"},             // unfolded, the \xe7 would be no letter: B000
        {"gar\xe7on", "G625"},
        {"fa\xe7" "cade", "F230"},       // c and its accented form are one run
        {"9pple", "A140"},
        {"d\xe9j\xe0 vu", "D210"},      // a byte without a folding stays no letter
        {"\xe0", "none"},
        {"1\xe9", "E000"},              // the code starts at the first letter
    };
    for (const auto& c : cases) EXPECT_EQ(codeOf(coder, c.word), c.code) << c.word;
    EXPECT_TRUE(coder.isLetter('\xe9'));
    EXPECT_TRUE(coder.isLetter('9'));
    EXPECT_FALSE(coder.isLetter('\xe0'));
    EXPECT_FALSE(coder.isLetter('1'));
}

TEST(SoundexCoder, WithoutAFoldingIsSoundex) {
    const SoundexCoder coder;
    for (const std::string word : {"Ashcraft", "Pfister", "Tymczak", "o'Hara", "caf\xe9", "", "123"}) {
        const std::string code = soundex(word);
        EXPECT_EQ(codeOf(coder, word), code.empty() ? "none" : code) << word;
    }
}

}  // namespace
