/*
 * Serves entry texts from the uncompressed dictd data through a sliding buffer. text() moves
 * keepFrom_ up to each requested offset, then pulls blocks from the ReadAhead until the entry's
 * end is buffered. readMore() first drops the bytes before keepFrom_, so offsets must come in
 * nondecreasing order. Each returned view lasts only until the next text() call.
 */
#include "import/dictd_data.h"

#include <algorithm>
#include <stdexcept>

#include "import/import_error.h"

bool DictdData::readMore() {
    if (atEnd_) return false;
    // The text no longer needed goes once per block, not once per entry.
    const uint64_t dead = std::min<uint64_t>(keepFrom_ - std::min(keepFrom_, bufferStart_),
                                             buffer_.size());
    // dead is keepFrom_ minus bufferStart_, floored at zero and capped at the buffer size. With
    // bufferStart_ 4096, keepFrom_ 5000 and 2000 bytes buffered, 904 bytes go and bufferStart_
    // becomes 5000.
    buffer_.erase(0, static_cast<size_t>(dead));
    bufferStart_ += dead;

    if (!file_.appendNext(buffer_)) atEnd_ = true;
    return !atEnd_;
}

std::string_view DictdData::text(const EntryPlace& place, const std::string& indexName) {
    if (place.offset < keepFrom_)
        throw std::logic_error("dictd entries must be read in order of their offsets");
    keepFrom_ = place.offset;
    const uint64_t end = place.offset + place.length;
    while (bufferStart_ + buffer_.size() < end && readMore()) {
    }
    // end below the offset means offset plus length wrapped past 2^64.
    if (end < place.offset || bufferStart_ + buffer_.size() < end)
        throw ImportError(indexName, place.line,
                          "the entry (offset " + std::to_string(place.offset) + ", length " +
                              std::to_string(place.length) + ") lies past the end of " + path_ +
                              " (" + std::to_string(bufferStart_ + buffer_.size()) + " bytes)");
    return std::string_view(buffer_).substr(static_cast<size_t>(place.offset - bufferStart_),
                                            static_cast<size_t>(place.length));
}
