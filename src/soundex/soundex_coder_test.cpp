#include "soundex/soundex_coder.h"

#include <gtest/gtest.h>

#include <random>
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

// The bytes that decided a code decide it for every word they begin; a
// word whose end decided it is decided by nothing shorter.
TEST(SoundexCoder, TheBeginningThatDecidedACodeDecidesItForEveryWordItBegins) {
    const SoundexCoder coder;
    char code[4];
    EXPECT_EQ(coder.codeDecidedBy("Robert", code), 6u);
    EXPECT_EQ(coder.codeDecidedBy("Tymczak", code), 7u);
    EXPECT_EQ(coder.codeDecidedBy("Rob", code), 4u);
    EXPECT_EQ(coder.codeDecidedBy("12", code), SoundexCoder::kNoCode);
    std::mt19937 random(3);
    const std::string alphabet = "abcdhklmrstw -'";
    const auto randomWord = [&] {
        std::string word(random() % 12, ' ');
        for (char& c : word) c = alphabet[random() % alphabet.size()];
        return word;
    };
    for (int n = 0; n < 3000; ++n) {
        const std::string word = randomWord();
        const size_t decidedBy = coder.codeDecidedBy(word, code);
        if (decidedBy == SoundexCoder::kNoCode) continue;
        ASSERT_LE(decidedBy, word.size() + 1);
        const std::string expected(code, sizeof code);
        if (decidedBy <= word.size()) {
            const std::string longer = word.substr(0, decidedBy) + randomWord();
            ASSERT_EQ(codeOf(coder, longer), expected) << word << " / " << longer;
        }
        // One byte fewer may give another code, or none.
        if (decidedBy > 1 && decidedBy <= word.size() + 1) {
            char shorter[4];
            const size_t decidedShorter = coder.codeDecidedBy(word.substr(0, decidedBy - 1), shorter);
            ASSERT_TRUE(decidedShorter == SoundexCoder::kNoCode || decidedShorter == decidedBy) << word;
        }
    }
}

}  // namespace
