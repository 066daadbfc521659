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
        for (const NeighbourOrder* way : {&order, &wide, &plain}) {
            ASSERT_EQ(way->firstToLookAt(earlier.data(), run.data(), 2), expected) << n;
            ASSERT_EQ(way->allMembersOrNul(run.data()), clean(first)) << n;
        }
        if (c <= 0) {
            ++sorted;
            sureOfSorted += isSure;
        }
    }
    EXPECT_GT(sureOfSorted, sorted * 9 / 10);
}

}  // namespace
