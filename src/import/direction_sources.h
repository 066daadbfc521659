// Which databases each direction of a two-database import is made from. Some
// FreeDict pairs come with a direction far smaller than its reverse (Debian's
// ces-eng has 490 entries, eng-ces 150,000): that direction is then also
// derived from the larger database, every translation becoming a headword,
// and its own entries merged in.
#pragma once

#include <cstddef>
#include <string>

struct DirectionSources {
    bool forwardAlsoDerived = false;   // from the backward database
    bool backwardAlsoDerived = false;  // from the forward database
};

// A database with fewer than a quarter of its reverse's entries is much smaller.
DirectionSources chooseSources(size_t forwardEntries, size_t backwardEntries);

// The summary's word on a merged direction: "its 488 entries of
// freedict-ces-eng merged with those derived from freedict-eng-ces (150004
// entries), a database much larger".
std::string mergedNote(const std::string& own, size_t ownEntries, const std::string& larger,
                       size_t largerEntries);
