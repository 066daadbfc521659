#include "import/dictd_data.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "import/import_error.h"

namespace {

constexpr unsigned kBlockSize = 256 * 1024;

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

DictdData::DictdData(const std::string& path)
    : path_(path), file_(gzopen(path.c_str(), "rb")), compressed_(endsWith(path, ".dz")) {
    if (file_ == nullptr)
        throw ImportError(path_, std::string("cannot be opened: ") + std::strerror(errno));
    gzbuffer(file_, kBlockSize);
}

DictdData::~DictdData() { gzclose(file_); }

bool DictdData::readMore() {
    if (atEnd_) return false;
    // The text no longer needed goes once per block, not once per entry.
    const uint64_t dead = std::min<uint64_t>(keepFrom_ - std::min(keepFrom_, bufferStart_),
                                             buffer_.size());
    buffer_.erase(0, static_cast<size_t>(dead));
    bufferStart_ += dead;

    const size_t old = buffer_.size();
    buffer_.resize(old + kBlockSize);
    const int got = gzread(file_, buffer_.data() + old, kBlockSize);
    int error = Z_OK;
    const char* reason = gzerror(file_, &error);
    if (got < 0 || (error != Z_OK && error != Z_STREAM_END))
        throw ImportError(path_, std::string("is damaged: ") + reason);
    if (compressed_ && gzdirect(file_))
        throw ImportError(path_, "is not gzip-compressed, though its name ends in \".dz\"");
    buffer_.resize(old + static_cast<size_t>(got));
    if (got == 0) atEnd_ = true;
    return got > 0;
}

std::string_view DictdData::text(const EntryPlace& place, const std::string& indexName) {
    if (place.offset < keepFrom_)
        throw std::logic_error("dictd entries must be read in order of their offsets");
    keepFrom_ = place.offset;
    const uint64_t end = place.offset + place.length;
    while (bufferStart_ + buffer_.size() < end && readMore()) {
    }
    if (end < place.offset || bufferStart_ + buffer_.size() < end)
        throw ImportError(indexName, place.line,
                          "the entry (offset " + std::to_string(place.offset) + ", length " +
                              std::to_string(place.length) + ") lies past the end of " + path_ +
                              " (" + std::to_string(bufferStart_ + buffer_.size()) + " bytes)");
    return std::string_view(buffer_).substr(static_cast<size_t>(place.offset - bufferStart_),
                                            static_cast<size_t>(place.length));
}
