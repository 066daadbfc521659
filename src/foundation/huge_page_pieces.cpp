/*
 * Cuts a stream of writes into 2 MiB pieces for AtomicFile. write passes whole pieces straight on
 * when nothing is pending, and otherwise fills pending_ and hands it on each time it is full.
 * finish hands on the rest.
 */
#include "foundation/huge_page_pieces.h"

#include <algorithm>

#include "foundation/atomic_file.h"

void HugePagePieces::write(std::string_view bytes) {
    while (!bytes.empty()) {
        // A large write goes out whole pieces at a time without a copy.
        if (pending_.empty() && bytes.size() >= kHugePage) {
            // Rounds down to whole pieces: a 5 MiB write sends 4 MiB here and leaves 1 MiB to be
            // buffered.
            const size_t whole = bytes.size() / kHugePage * kHugePage;
            out_.write(bytes.substr(0, whole));
            written_ += whole;
            bytes.remove_prefix(whole);
            continue;
        }
        if (pending_.capacity() < kHugePage) pending_.reserve(kHugePage);
        const size_t taken = std::min(bytes.size(), kHugePage - pending_.size());
        pending_.append(bytes.substr(0, taken));
        bytes.remove_prefix(taken);
        if (pending_.size() == kHugePage) {
            out_.write(pending_);
            written_ += pending_.size();
            pending_.clear();
        }
    }
}

void HugePagePieces::finish() {
    out_.write(pending_);
    written_ += pending_.size();
    pending_.clear();
}
