// Reads the databases of an import into the records and whole entries of its
// two directions: each direction from its own database, derived from the
// other one when it has none, and both when its own is much smaller.
#pragma once

#include "import/dictd_database.h"
#include "import/direction_records.h"
#include "import/direction_sources.h"
#include "import/entry_records.h"
#include "import/progress_bar.h"
#include "import/tallying_encoder.h"
#include "import/whole_entry.h"

// One direction being read: its records and the entries they point to.
struct DirectionInput {
    DirectionRecords& records;
    EntryCollection& entries;
};

// Returns which direction was also derived. A direction with entries of its
// own is read from its own database first, so that its derived entries are
// numbered after them.
DirectionSources readDirections(DictdDatabase& forward, DictdDatabase* backward,
                                TallyingEncoder& encoder, DirectionInput there,
                                DirectionInput back, EntryCounts& counts, ProgressBar& progress);
