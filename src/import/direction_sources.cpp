/*
 * Decides which direction of a two-database import is much smaller than its reverse, and words the
 * summary's note on such a merged direction.
 */
#include "import/direction_sources.h"

namespace {

constexpr size_t kMuchLarger = 4;

}  // namespace

DirectionSources chooseSources(size_t forwardEntries, size_t backwardEntries) {
    DirectionSources sources;
    // Strict comparison: 1000 against 4000 gives 4000 < 4000, false, so exactly a quarter is not
    // much smaller.
    sources.forwardAlsoDerived = forwardEntries * kMuchLarger < backwardEntries;
    sources.backwardAlsoDerived = backwardEntries * kMuchLarger < forwardEntries;
    return sources;
}

std::string mergedNote(const std::string& own, size_t ownEntries, const std::string& larger,
                       size_t largerEntries) {
    return "the " + std::to_string(ownEntries) + " entries of " + own +
           " merged with those derived from " + larger + " (" + std::to_string(largerEntries) +
           " entries), which is much larger";
}
