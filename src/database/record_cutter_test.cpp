#include "database/record_cutter.h"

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

std::string field(std::string text, int32_t width) {
    text.resize(static_cast<size_t>(width), '\0');
    return text;
}

struct Cuts {
    std::string source, target;
    bool inCharset;
};

// The record is the whole of its buffer, so a read past its end would show
// under the address sanitizer.
Cuts cut(const RecordCutter& cutter, const std::string& bytes, bool sourceKnown = false) {
    const auto record = std::make_unique<char[]>(kRecordSize);
    std::copy(bytes.begin(), bytes.end(), record.get());
    std::string_view source = "known", target;
    const bool inCharset = cutter.cut(record.get(), sourceKnown, source, target);
    return {std::string(source), std::string(target), inCharset};
}

std::array<bool, 256> letters() {
    std::array<bool, 256> member{};
    for (const unsigned char b : std::string("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ \xe9\x80"))
        member[b] = true;
    return member;
}

TEST(RecordCutter, CutsAndTestsBothFieldsAsReadDoesAtEveryStepBoundary) {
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
        {std::string(30, 'z') + " ", {std::string(30, 'z'), true}},  // a full source field
        {std::string(31, 'z'), {std::string(31, 'z'), true}},
    };
    for (const bool byteByByte : {false, true}) {
        const RecordCutter cutter(letters(), byteByByte);
        for (const auto& c : cases) {
            const Cuts asSource = cut(cutter, field(c.text, kSourceWidth) + field("t", kTargetWidth));
            EXPECT_EQ((Cut{asSource.source, asSource.inCharset}), c.cut) << c.text << " " << byteByByte;
            const Cuts asTarget = cut(cutter, field("w", kSourceWidth) + field(c.text, kTargetWidth));
            EXPECT_EQ((Cut{asTarget.target, asTarget.inCharset}), c.cut) << c.text << " " << byteByByte;
        }
    }
}

TEST(RecordCutter, FullTargetsEndAtTheRecordsEnd) {
    for (const bool byteByByte : {false, true}) {
        const RecordCutter cutter(letters(), byteByByte);
        const std::string full(kTargetWidth, 'z');
        const std::string word = field("w", kSourceWidth);
        EXPECT_EQ(cut(cutter, word + full).target, full);
        EXPECT_EQ(cut(cutter, word + full.substr(1) + " ").target, full.substr(1));
        EXPECT_FALSE(cut(cutter, word + full.substr(1) + "1").inCharset);
    }
}

TEST(RecordCutter, AKnownSourceIsLeftAsItIs) {
    for (const bool byteByByte : {false, true}) {
        const RecordCutter cutter(letters(), byteByByte);
        const Cuts cuts = cut(cutter, field("b\x01" "d", kSourceWidth) + field("t", kTargetWidth), true);
        EXPECT_EQ(cuts.source, "known");
        EXPECT_EQ(cuts.target, "t");
        EXPECT_TRUE(cuts.inCharset);
    }
}

// Charsets and records drawn at random, each byte value in turn a member or
// not, each field with text of every length and bytes from anywhere: both
// ways agree with read's cut and test on all of them, and a run of records
// passes the test at once exactly when no byte of it is a stranger.
TEST(RecordCutter, AgreesWithReadOnRandomCharsetsAndRecords) {
    std::mt19937 random(11);
    const auto randomField = [&](int32_t width, const std::vector<unsigned char>& members) {
        std::string bytes(static_cast<size_t>(width), '\0');
        const auto length = static_cast<size_t>(random() % (width + 1));
        for (size_t i = 0; i < length; ++i) {
            // Mostly members, so that many fields pass and the odd byte stands out.
            const bool any = members.empty() || random() % 16 == 0;
            bytes[i] = static_cast<char>(any ? random() % 256 : members[random() % members.size()]);
        }
        // Now and then bytes after the NUL, which no text holds.
        if (length + 1 < bytes.size() && random() % 4 == 0) bytes[length + 1] = static_cast<char>(random() % 256);
        return bytes;
    };
    for (int charset = 0; charset < 40; ++charset) {
        std::array<bool, 256> member{};
        const unsigned share = random() % 4;  // from a few members to nearly all
        for (int b = 1; b < 256; ++b) member[b] = random() % 4 <= share;
        std::vector<unsigned char> members;
        for (int b = 1; b < 256; ++b)
            if (member[b]) members.push_back(static_cast<unsigned char>(b));
        const RecordCutter wide(member), plain(member, true);
        std::string run;  // the records so far, tested whole at every length
        bool runClean = true;
        for (int n = 0; n < 300; ++n) {
            const std::string source = randomField(kSourceWidth, members);
            const std::string target = randomField(kTargetWidth, members);
            const Cut sourceCut = expected(source, member), targetCut = expected(target, member);
            const bool clean = std::all_of(source.begin(), source.end(), [&](char b) { return b == 0 || member[static_cast<unsigned char>(b)]; }) &&
                               std::all_of(target.begin(), target.end(), [&](char b) { return b == 0 || member[static_cast<unsigned char>(b)]; });
            // A clean record is always one read takes.
            ASSERT_TRUE(!clean || (sourceCut.inCharset && targetCut.inCharset)) << charset << " " << n;
            if (n % 5 == 0) run.clear(), runClean = true;  // runs of up to 420 bytes
            run += source + target;
            runClean = runClean && clean;
            for (const RecordCutter* cutter : {&wide, &plain}) {
                ASSERT_EQ(cutter->allMembersOrNul(source.data(), kSourceWidth) &&
                              cutter->allMembersOrNul(target.data(), kTargetWidth),
                          clean)
                    << charset << " " << n;
                ASSERT_EQ(cutter->allMembersOrNul(run.data(), run.size()), runClean) << charset << " " << n;
                const Cuts cuts = cut(*cutter, source + target);
                ASSERT_EQ(cuts.inCharset, sourceCut.inCharset && targetCut.inCharset) << charset << " " << n;
                ASSERT_EQ(cuts.source, sourceCut.text) << charset << " " << n;
                // A bad source ends the cut before the target.
                if (sourceCut.inCharset) {
                    ASSERT_EQ(cuts.target, targetCut.text) << charset << " " << n;
                }
            }
        }
    }
}

}  // namespace
