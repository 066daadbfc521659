/*
 * Decides in what order importEntries reads the databases and which pass also fills the other
 * direction through DerivedEntries. With one database, the backward direction gets only derived
 * records. With two, chooseSources picks at most one much smaller direction to merge with records
 * derived from its reverse.
 */
#include "import/direction_reading.h"

namespace {

// Reads own into its direction and derived into the other, which also holds
// entries of its own.
void readWithDerived(DictdDatabase& own, DirectionInput ownDirection, DictdDatabase& other,
                     DirectionInput otherDirection, TallyingEncoder& encoder, EntryCounts& counts,
                     ProgressBar& progress) {
    importEntries(own, encoder, ownDirection.records, ownDirection.entries, nullptr, nullptr,
                  counts, progress);
    // Given the count of the entries just read, so that the derived entries are numbered after
    // them.
    DerivedEntries derived(static_cast<uint32_t>(ownDirection.entries.size()));
    importEntries(other, encoder, otherDirection.records, otherDirection.entries,
                  &ownDirection.records, &derived, counts, progress);
    // Only after the other database's pass, which is what fills derived.
    derived.addTo(ownDirection.entries);
}

}  // namespace

DirectionSources readDirections(DictdDatabase& forward, DictdDatabase* backward,
                                TallyingEncoder& encoder, DirectionInput there,
                                DirectionInput back, EntryCounts& counts, ProgressBar& progress) {
    if (backward == nullptr) {
        DerivedEntries derived;
        importEntries(forward, encoder, there.records, there.entries, &back.records, &derived,
                      counts, progress);
        derived.addTo(back.entries);
        // Nothing was merged, so both flags stay false.
        return {};
    }
    const DirectionSources sources = chooseSources(forward.entryCount(), backward->entryCount());
    if (sources.forwardAlsoDerived) {
        readWithDerived(forward, there, *backward, back, encoder, counts, progress);
    } else if (sources.backwardAlsoDerived) {
        readWithDerived(*backward, back, forward, there, encoder, counts, progress);
    } else {
        importEntries(forward, encoder, there.records, there.entries, nullptr, nullptr, counts,
                      progress);
        importEntries(*backward, encoder, back.records, back.entries, nullptr, nullptr, counts,
                      progress);
    }
    return sources;
}
