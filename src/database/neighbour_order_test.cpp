#include "database/neighbour_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "database/record_bytes.h"

namespace {

// Fields drawn from a few bytes that matter to the collation: letters of one
// rank in two cases, a separator, white space (a blank, a tab and 255, which
// a cut drops at the end), a byte that does not count, NUL, and now and then
// bytes after the NUL that no text holds.
std::string randomField(std::mt19937& random, const std::string& alphabet) {
    std::string field(kSourceWidth + 1, '\0');
    const size_t length = random() % 4 == 0 ? kSourceWidth : random() % (kSourceWidth + 1);
    for (size_t i = 0; i < length; ++i) field[i] = alphabet[random() % alphabet.size()];
    if (length + 1 < kSourceWidth && random() % 4 == 0) field[length + 1] = alphabet[random() % alphabet.size()];
    return field;
}

// Every neighbour the check takes as surely in order compares at most equal
// under the collation, whichever way it is decided, and the pass stops at a
// record with a byte outside the charset; of sorted neighbours, most are
// decided without the comparison.
TEST(NeighbourOrder, SureOnlyWhereTheCollationAgrees) {
    file db;
    db.LoadCharSet("AaBbCc.\t\xff", "AaBbCc.\t\xff", "aabbcc?\t\xff");
    const NeighbourOrder order(db), wide(db, NeighbourOrder::Steps::avx2),
        plain(db, NeighbourOrder::Steps::byteByByte);
    const std::string alphabet = std::string("AaBbCc. -\t\xff\x01") + '\0';
    std::mt19937 random(5);
    int sorted = 0, sureOfSorted = 0;
    for (int n = 0; n < 40000; ++n) {
        // Pairs sharing a beginning, as neighbours in a data file do.
        std::string earlier = randomField(random, alphabet), later = randomField(random, alphabet);
        const size_t shared = random() % (kSourceWidth + 1);
        std::copy(earlier.begin(), earlier.begin() + shared, later.begin());
        const int c = db.compare(fieldText(earlier.data(), kSourceWidth), fieldText(later.data(), kSourceWidth));
        const bool isSure = order.surelyInOrder(earlier.data(), later.data());
        ASSERT_TRUE(!isSure || c <= 0) << n;
        // The same verdict where the two lie one after the other, each a
        // record (a field after itself is in order), unless a record holds a
        // byte outside the charset, in its word or its translation, which
        // stops the pass first.
        std::string first = earlier + std::string(kRecordSize - earlier.size(), 'a');
        std::string second = later + std::string(kRecordSize - later.size(), 'a');
        for (std::string* record : {&first, &second})
            if (random() % 8 == 0) (*record)[kSourceWidth + random() % kTargetWidth] = '\x01';
        const auto clean = [&](const std::string& record) {
            return std::all_of(record.begin(), record.end(),
                               [&](char b) { return b == '\0' || db.invalidChar(std::string(1, b)) < 0; });
        };
        const int32_t expected = !clean(first) ? 0 : !isSure || !clean(second) ? 1 : 2;
        const std::string run = first + second;
        for (const NeighbourOrder* way : {&wide, &plain}) {
            ASSERT_EQ(way->firstToLookAt(earlier.data(), run.data(), 2), expected) << n;
            ASSERT_EQ(way->allMembersOrNul(run.data()), clean(first)) << n;
        }
        // The widest way may be sure of more neighbours, never wrongly.
        const int32_t widest = order.firstToLookAt(earlier.data(), run.data(), 2);
        ASSERT_EQ(widest == 0, !clean(first)) << n;
        ASSERT_TRUE(widest < 2 || (c <= 0 && clean(second))) << n;
        ASSERT_GE(widest, expected) << n;
        if (c <= 0) {
            ++sorted;
            sureOfSorted += isSure;
        }
    }
    EXPECT_GT(sureOfSorted, sorted * 9 / 10);
}

// Neighbours parting where one has a byte that does not count: the widest
// way walks the bytes that count, as the comparison does, and is sure only
// where the first letters to differ say so; white space a cut may drop
// leaves it unsure.
TEST(NeighbourOrder, WalksTheBytesThatCountWhereTheWordsGoOutOfStep) {
    if (!__builtin_cpu_supports("avx512vbmi2")) GTEST_SKIP() << "no AVX-512 byte compression";
    file db;
    db.LoadCharSet("AaBbCcDd.", "AaBbCcDd.", "aabbccdd?");
    const NeighbourOrder order(db);
    const struct {
        std::string earlier, later;
        bool sure;
    } cases[] = {
        {"a.b", "ac", true},   {"ab", "a.c", true},   {"a.b.c", "a.bd", true}, {"A.b", "ac", true},
        {"a.c", "ab", false},  {"a.c", "A.b", false}, {"ab .", "ab ", false},  {"ab.", "ab", false},
    };
    for (const auto& c : cases) {
        const auto record = [](const std::string& word) {
            std::string bytes = word;
            bytes.resize(kRecordSize, '\0');
            return bytes;
        };
        const std::string earlier = record(c.earlier), run = record(c.later);
        EXPECT_EQ(order.firstToLookAt(earlier.data(), run.data(), 1), c.sure ? 1 : 0) << c.earlier << " " << c.later;
        if (c.sure) {
            EXPECT_LE(db.compare(c.earlier, c.later), 0) << c.earlier << " " << c.later;
        }
    }
}

}  // namespace
