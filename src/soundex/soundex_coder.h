// Sound codes at one table look-up per byte, for callers that code many
// words: the index build codes every word of a data file, each byte first
// mapped as its charset maps it. soundex() is this coder without a mapping,
// so the rules are written down once.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

class SoundexCoder {
public:
    // Codes words as they are.
    SoundexCoder();
    // Codes each word as if every byte b in it were fold[b].
    explicit SoundexCoder(const std::array<char, 256>& fold);

    // Whether the byte is, or stands for, an ASCII letter.
    bool isLetter(char byte) const { return letter_[static_cast<unsigned char>(byte)] != 0; }

    // Writes the word's code, one upper-case letter and three digits, to
    // code[0..3]; false, writing nothing, for a word without letters.
    bool code(std::string_view word, char* code) const { return codeDecidedBy(word, code) != kNoCode; }

    // The same, returning how many bytes at the word's start decided the
    // code: any word beginning with them has the same code. word.size() + 1
    // when the word's end did (digits not found are 0), kNoCode for a word
    // without letters. Sorted words share long beginnings, so that a word
    // after one of the same code may often be passed over.
    static constexpr size_t kNoCode = static_cast<size_t>(-1);
    size_t codeDecidedBy(std::string_view word, char* code) const;

private:
    // For every byte: the upper-case letter it stands for and that letter's
    // digit, both 0 when it stands for no letter.
    std::array<char, 256> letter_{};
    std::array<char, 256> digit_{};
};
