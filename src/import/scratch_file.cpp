/*
 * Appends bytes to an unnamed file through an in-memory buffer of about one block (1 MiB) and
 * reads them all back through one read-only shared mapping. size_ counts every appended byte, so
 * append can return each piece's offset before it reaches the disk. map flushes first, so the
 * mapping covers everything appended. For the object's lifetime SIGXFSZ is ignored, and the
 * destructor unmaps, closes, then restores the earlier action.
 */
#include "import/scratch_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "import/import_error.h"

namespace {

constexpr size_t kBlock = size_t{1} << 20;

// An unnamed file where the system makes them, else one named and removed
// at once.
int unnamedFile(const std::string& directory) {
    const int descriptor = open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // Only these two errors, which say O_TMPFILE is unsupported here, fall back to a named file;
    // any other failure is returned as -1.
    if (descriptor >= 0 || (errno != EOPNOTSUPP && errno != EISDIR)) return descriptor;
    std::string name = directory + "/.scratch-XXXXXX";
    const int named = mkostemp(name.data(), O_CLOEXEC);
    // Unlinked at once, the name is gone while the descriptor keeps the file alive until it is
    // closed.
    if (named >= 0) unlink(name.c_str());
    return named;
}

}  // namespace

ScratchFile::ScratchFile(const std::string& directory)
    : directory_(directory), descriptor_(unnamedFile(directory)) {
    if (descriptor_ < 0)
        throw ImportError(directory_, std::string("no scratch file can be made in it: ") +
                                          std::strerror(errno));
    // A file grown past the size limit then fails to write, which is
    // reported, instead of killing the program.
    struct sigaction ignoring = {};
    ignoring.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignoring, &previousFileSizeLimit_);
    buffer_.reserve(kBlock);
}

ScratchFile::~ScratchFile() {
    unmap();
    close(descriptor_);
    sigaction(SIGXFSZ, &previousFileSizeLimit_, nullptr);
}

uint64_t ScratchFile::append(std::string_view bytes) {
    const uint64_t at = size_;
    buffer_ += bytes;
    size_ += bytes.size();
    // The buffer is written out once it reaches a block: 1048500 buffered bytes plus 300 appended
    // make 1048800, which is at least 1048576, so all of it is written.
    if (buffer_.size() >= kBlock) flush();
    return at;
}

void ScratchFile::flush() {
    for (std::string_view rest = buffer_; !rest.empty();) {
        const ssize_t written = write(descriptor_, rest.data(), rest.size());
        // A write cut short by a signal is retried with the same rest.
        if (written < 0 && errno == EINTR) continue;
        // A write of zero bytes would loop forever, so it is reported as a full disk.
        if (written <= 0)
            throw ImportError(directory_, std::string("its scratch file cannot be written: ") +
                                              std::strerror(written < 0 ? errno : ENOSPC) +
                                              "; make room and import again");
        rest.remove_prefix(static_cast<size_t>(written));
    }
    buffer_.clear();
}

std::string_view ScratchFile::map() {
    flush();
    // An empty file is never mapped and yields an empty view; a made mapping is reused by later
    // calls.
    if (mapped_ == nullptr && size_ > 0) {
        mapped_ = mmap(nullptr, size_, PROT_READ, MAP_SHARED, descriptor_, 0);
        if (mapped_ == MAP_FAILED) {
            mapped_ = nullptr;
            throw ImportError(directory_, std::string("its scratch file cannot be read back: ") +
                                              std::strerror(errno));
        }
    }
    return {static_cast<const char*>(mapped_), mapped_ == nullptr ? 0 : size_};
}

void ScratchFile::unmap() {
    if (mapped_ != nullptr) munmap(mapped_, size_);
    mapped_ = nullptr;
}
