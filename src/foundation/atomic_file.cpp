#include "foundation/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "foundation/ending_signals.h"

namespace {

// The temporary files not yet renamed, in plain arrays so that a signal
// handler can remove them. Each belongs to the process that made it: a
// forked child that exits leaves its parent's files alone.
constexpr int kPendingSlots = 16;
char pendingNames[kPendingSlots][PATH_MAX];
pid_t pendingOwners[kPendingSlots];
int pendingCount = 0;

struct sigaction previousFileSizeLimit;

void removePendingFiles() {
    const pid_t self = getpid();
    for (int i = 0; i < kPendingSlots; ++i) {
        if (pendingNames[i][0] != '\0' && pendingOwners[i] == self) unlink(pendingNames[i]);
    }
}

// While a temporary file is pending, an ending signal removes it first.
std::optional<CleanupOnEndingSignal> removalOnSignal;

void guardSignals() {
    removalOnSignal.emplace(removePendingFiles);
    // A file grown past the size limit then fails to write, which is
    // reported, instead of killing the program.
    struct sigaction ignoring = {};
    ignoring.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignoring, &previousFileSizeLimit);
}

void releaseSignals() {
    removalOnSignal.reset();
    sigaction(SIGXFSZ, &previousFileSizeLimit, nullptr);
}

// Takes a free slot and copies the name into it; -1 when none is free.
int registerPending(const std::string& name) {
    static const bool cleansAtExit = std::atexit(removePendingFiles) == 0;
    (void)cleansAtExit;
    for (int i = 0; i < kPendingSlots; ++i) {
        if (pendingNames[i][0] != '\0') continue;
        if (pendingCount++ == 0) guardSignals();
        pendingOwners[i] = getpid();
        name.copy(pendingNames[i], name.size());
        pendingNames[i][name.size()] = '\0';
        return i;
    }
    return -1;
}

void unregisterPending(int slot) {
    pendingNames[slot][0] = '\0';
    if (--pendingCount == 0) releaseSignals();
}

std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether a program may follow the symbolic link at path, by the rule the
// kernel applies to opening (protected symlinks): a link in a sticky,
// world-writable directory such as /tmp is followed only when it belongs to
// this user or to the directory's owner, for anyone may plant one there.
bool mayFollow(const std::string& path, const struct stat& link) {
    struct stat directory;
    if (stat(directoryOf(path).c_str(), &directory) != 0) return true;  // the open will tell
    const bool shared = (directory.st_mode & S_ISVTX) != 0 && (directory.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == geteuid() || link.st_uid == directory.st_uid;
}

// The file a symbolic link leads to, so that the link stays a link; any
// other name as it is. Empty when a link on the way may not be followed,
// blocked then names it.
std::string fileToReplace(const std::string& target, std::string& blocked) {
    std::string path = target;
    // As many links as the kernel follows before it gives up (ELOOP).
    for (int links = 0; links < 40; ++links) {
        struct stat status;
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) break;
        if (!mayFollow(path, status)) {
            blocked = path;
            return {};
        }
        char next[PATH_MAX];
        const ssize_t length = readlink(path.c_str(), next, sizeof next - 1);
        if (length < 0) break;
        const std::string leads(next, static_cast<size_t>(length));
        path = leads[0] == '/' ? leads : directoryOf(path) + "/" + leads;
    }
    char resolved[PATH_MAX];
    return path != target && realpath(path.c_str(), resolved) != nullptr ? std::string(resolved)
                                                                         : target;
}

// What the replacement's permissions and owner should be: the old file's,
// or those a newly created file gets.
void takeOverAttributes(int descriptor, const std::string& path) {
    struct stat original;
    if (stat(path.c_str(), &original) == 0) {
        // Changing the owner is allowed to root only; elsewhere the new file stays the writer's.
        if (fchown(descriptor, original.st_uid, original.st_gid) != 0) errno = 0;
        fchmod(descriptor, original.st_mode & 07777);
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        fchmod(descriptor, 0666 & ~mask);
    }
}

bool exists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

}  // namespace

AtomicFile::AtomicFile(const std::string& target) : AtomicFile(target, target) {}

AtomicFile::AtomicFile(const std::string& target, const std::string& shownAs) : target_(shownAs) {
    std::string blocked;
    path_ = fileToReplace(target, blocked);
    if (path_.empty())
        fail(AtomicFileError::Step::create, EACCES,
             "Could not replace " + target_ + ": " + blocked +
                 " is a symbolic link another user left in a directory everyone may write "
                 "to (sticky), which is not followed; remove the link and try again");
    temporaryName_ = path_ + ".XXXXXX";
    if (temporaryName_.size() >= PATH_MAX)
        fail(AtomicFileError::Step::create, ENAMETOOLONG,
             "Could not create a temporary file beside " + target_ + ": " + std::strerror(ENAMETOOLONG));
    // Registered before it exists, so that no signal finds it unlisted.
    slot_ = registerPending(temporaryName_);
    if (slot_ < 0)
        fail(AtomicFileError::Step::create, EMFILE,
             "Could not create a temporary file beside " + target_ + ": too many files open for replacing");
    descriptor_ = mkstemp(pendingNames[slot_]);
    temporaryName_ = pendingNames[slot_];
    if (descriptor_ < 0) {
        const int error = errno;
        pendingNames[slot_][0] = '\0';  // nothing was made, so nothing is removed
        fail(AtomicFileError::Step::create, error,
             "Could not create a temporary file in " + directoryOf(path_) + ": " + std::strerror(error));
    }
    takeOverAttributes(descriptor_, path_);
}

AtomicFile::~AtomicFile() { discard(); }

void AtomicFile::write(const void* bytes, size_t size) {
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = ::write(descriptor_, next, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) fail(AtomicFileError::Step::write, written < 0 ? errno : EIO, "");
        next += written;
        size -= size_t(written);
    }
}

void AtomicFile::writeAt(long offset, const void* bytes, size_t size) {
    const char* next = static_cast<const char*>(bytes);
    while (size > 0) {
        const ssize_t written = ::pwrite(descriptor_, next, size, offset);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) fail(AtomicFileError::Step::write, written < 0 ? errno : EIO, "");
        next += written;
        offset += written;
        size -= size_t(written);
    }
}

void AtomicFile::readAt(long offset, void* bytes, size_t size) {
    char* next = static_cast<char*>(bytes);
    while (size > 0) {
        const ssize_t got = ::pread(descriptor_, next, size, offset);
        if (got < 0 && errno == EINTR) continue;
        // Fewer bytes than were written: the file is not what this program made.
        if (got <= 0) fail(AtomicFileError::Step::write, got < 0 ? errno : EIO, "");
        next += got;
        offset += got;
        size -= size_t(got);
    }
}

namespace {

DeferredSyncs* deferredSyncs = nullptr;

// Syncs the directory, making the renames in it survive a power loss. Some
// file systems cannot sync a directory; the files in it are whole either way.
void syncDirectory(const std::string& path) {
    const int directory = open(path.c_str(), O_RDONLY | O_DIRECTORY);
    if (directory >= 0) {
        fsync(directory);
        close(directory);
    }
}

}  // namespace

DeferredSyncs::DeferredSyncs() { deferredSyncs = this; }

DeferredSyncs::~DeferredSyncs() {
    for (const Committed& file : committed_) close(file.descriptor);
    deferredSyncs = nullptr;
}

void DeferredSyncs::sync() {
    while (!committed_.empty()) {
        const Committed file = committed_.front();
        committed_.erase(committed_.begin());
        const bool synced = fsync(file.descriptor) == 0;
        const int error = errno;
        if (close(file.descriptor) != 0 || !synced)
            throw AtomicFileError(AtomicFileError::Step::write, synced ? errno : error, file.name,
                                  "Could not write " + file.name + ": " + std::strerror(synced ? errno : error));
    }
    for (const std::string& directory : directories_) syncDirectory(directory);
    directories_.clear();
}

void AtomicFile::commit() {
    if (deferredSyncs == nullptr && fsync(descriptor_) != 0) fail(AtomicFileError::Step::write, errno, "");
    const int closing = descriptor_;
    descriptor_ = -1;
    // Under deferred syncs the file stays open, for its sync at the end.
    if (deferredSyncs == nullptr && close(closing) != 0) fail(AtomicFileError::Step::write, errno, "");
    if (std::rename(temporaryName_.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        if (deferredSyncs != nullptr) close(closing);
        fail(AtomicFileError::Step::replace, error,
             "Could not move " + temporaryName_ + " to " + path_ + ": " + std::strerror(error) + "; " + target_ +
                 " is unchanged");
    }
    unregisterPending(slot_);
    slot_ = -1;
    if (deferredSyncs == nullptr) {
        syncDirectory(directoryOf(path_));
        return;
    }
    deferredSyncs->committed_.push_back({closing, target_});
    // One spelling per directory ("dir/." and "dir" alike), each synced once.
    std::error_code ignored;
    std::string directory = std::filesystem::absolute(directoryOf(path_), ignored).lexically_normal().string();
    if (directory.size() > 1 && directory.back() == '/') directory.pop_back();
    std::vector<std::string>& directories = deferredSyncs->directories_;
    if (std::find(directories.begin(), directories.end(), directory) == directories.end())
        directories.push_back(directory);
}

void AtomicFile::fail(AtomicFileError::Step step, int error, const std::string& message) {
    discard();
    std::string text = message;
    if (text.empty()) {
        text = "Could not write " + target_ + ": " + std::strerror(error);
        if (exists(path_)) text += "; " + target_ + " is unchanged";
    }
    throw AtomicFileError(step, error, temporaryName_, text);
}

void AtomicFile::discard() {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
    if (slot_ < 0) return;
    if (pendingNames[slot_][0] != '\0') unlink(pendingNames[slot_]);
    unregisterPending(slot_);
    slot_ = -1;
}
