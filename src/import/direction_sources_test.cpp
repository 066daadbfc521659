// A direction is also derived from the reverse database only when its own
// is much smaller.
#include "import/direction_sources.h"

#include <gtest/gtest.h>

namespace {

TEST(DirectionSources, OnlyAMuchSmallerDatabaseIsMergedWithItsReverse) {
    struct Case {
        size_t forward, backward;
        bool forwardAlsoDerived, backwardAlsoDerived;
    };
    const Case cases[] = {
        {488, 150004, true, false},    // ces-eng beside eng-ces
        {5097, 411, false, true},      // dan-eng beside eng-dan
        {16267, 36373, false, false},  // eng-pol beside pol-eng: both whole
        {1000, 4000, false, false},    // a quarter is not much smaller
    };
    for (const Case& c : cases) {
        const DirectionSources sources = chooseSources(c.forward, c.backward);
        EXPECT_EQ(sources.forwardAlsoDerived, c.forwardAlsoDerived) << c.forward;
        EXPECT_EQ(sources.backwardAlsoDerived, c.backwardAlsoDerived) << c.forward;
    }
}

}  // namespace
