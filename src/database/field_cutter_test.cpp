#include "database/field_cutter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "database/file.h"
#include "database/record_bytes.h"

namespace {

// What file::read makes of a field: its cut text, and whether every byte of
// that text belongs to the charset.
struct Cut {
    std::string text;
    bool inCharset;
    bool operator==(const Cut&) const = default;
};

Cut expected(const std::string& field, const std::array<bool, 256>& member) {
    const std::string_view text = fieldText(field.data(), static_cast<int32_t>(field.size()));
    return {std::string(text),
            std::all_of(text.begin(), text.end(), [&](char b) { return member[static_cast<unsigned char>(b)]; })};
}

// The field is the whole of its buffer, so a read past its end would show
// under the address sanitizer.
Cut cut(const FieldCutter& cutter, const std::string& field) {
    const auto bytes = std::make_unique<char[]>(field.size());
    std::copy(field.begin(), field.end(), bytes.get());
    std::string_view text;
    const bool inCharset = cutter.cut(bytes.get(), static_cast<int32_t>(field.size()), text);
    return {std::string(text), inCharset};
}

std::string field(std::string text, int32_t width) {
    text.resize(static_cast<size_t>(width), '\0');
    return text;
}

std::array<bool, 256> letters() {
    std::array<bool, 256> member{};
    for (const unsigned char b : std::string("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ \xe9\x80"))
        member[b] = true;
    return member;
}

TEST(FieldCutter, CutsAndTestsAsReadDoesAtEveryStepBoundary) {
    const struct {
        std::string text;
        Cut cut;
    } cases[] = {
        {"", {"", true}},
        {"word", {"word", true}},
        {std::string(15, 'a'), {std::string(15, 'a'), true}},
        {std::string(16, 'a'), {std::string(16, 'a'), true}},
        {std::string(17, 'a'), {std::string(17, 'a'), true}},
        {"caf\xe9 \x80", {"caf\xe9 \x80", true}},
        {"lead  ", {"lead", true}},
        {"tab\t", {"tab", true}},        // white space outside the charset, dropped at the end
        {"end\xff \t", {"end", true}},   // so is byte 255
        {"ta\tb", {"ta\tb", false}},     // but not inside the text
        {"ok\0\x01\x02", {"ok", true}},  // what follows the NUL is no text
        {"\x01", {"\x01", false}},
        {std::string(15, 'a') + "1", {std::string(15, 'a') + "1", false}},
        {std::string(16, 'a') + "1", {std::string(16, 'a') + "1", false}},
        {std::string(30, 'a') + "\xe8", {std::string(30, 'a') + "\xe8", false}},
    };
    for (const bool byteByByte : {false, true}) {
        const FieldCutter cutter(letters(), byteByByte);
        for (const int32_t width : {kSourceWidth, kTargetWidth}) {
            for (const auto& c : cases) {
                EXPECT_EQ(cut(cutter, field(c.text, width)), c.cut) << c.text << " " << width << " " << byteByByte;
            }
        }
    }
}

TEST(FieldCutter, FullFieldsEndAtTheirWidth) {
    for (const bool byteByByte : {false, true}) {
        const FieldCutter cutter(letters(), byteByByte);
        for (const int32_t width : {kSourceWidth, kTargetWidth}) {
            const std::string full(static_cast<size_t>(width), 'z');
            EXPECT_EQ(cut(cutter, full), (Cut{full, true}));
            EXPECT_EQ(cut(cutter, full.substr(1) + " "), (Cut{full.substr(1), true}));
            EXPECT_EQ(cut(cutter, full.substr(1) + "1"), (Cut{full.substr(1) + "1", false}));
        }
    }
}

// Charsets and fields drawn at random, each byte value in turn a member or
// not, each field with text of every length and bytes from anywhere: both
// ways agree with read's cut and test on all of them.
TEST(FieldCutter, AgreesWithReadOnRandomCharsetsAndFields) {
    std::mt19937 random(11);
    for (int charset = 0; charset < 40; ++charset) {
        std::array<bool, 256> member{};
        const unsigned share = random() % 4;  // from a few members to nearly all
        for (int b = 1; b < 256; ++b) member[b] = random() % 4 <= share;
        std::vector<unsigned char> members;
        for (int b = 1; b < 256; ++b)
            if (member[b]) members.push_back(static_cast<unsigned char>(b));
        const FieldCutter wide(member), plain(member, true);
        for (int n = 0; n < 500; ++n) {
            const int32_t width = n % 2 == 0 ? kSourceWidth : kTargetWidth;
            std::string bytes(static_cast<size_t>(width), '\0');
            const auto length = static_cast<size_t>(random() % (width + 1));
            for (size_t i = 0; i < length; ++i) {
                // Mostly members, so that many fields pass and the odd byte stands out.
                const bool any = members.empty() || random() % 8 == 0;
                bytes[i] = static_cast<char>(any ? random() % 256 : members[random() % members.size()]);
            }
            // Now and then bytes after the NUL, which no text holds.
            if (length + 1 < bytes.size() && random() % 4 == 0) bytes[length + 1] = static_cast<char>(random() % 256);
            ASSERT_EQ(cut(wide, bytes), expected(bytes, member)) << charset << " " << n;
            ASSERT_EQ(cut(plain, bytes), expected(bytes, member)) << charset << " " << n;
        }
    }
}

}  // namespace
