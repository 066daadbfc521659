// Replacing a file whole: the new contents go to a temporary file beside the
// target, are synced to the disk and then renamed over the target in one step,
// so that anyone opening the target, even after a crash or a kill, finds
// either the old file or the complete new one.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Why a replacement failed. The target is unchanged and the temporary file
// is gone; the message names the file and the reason.
class AtomicFileError : public std::runtime_error {
public:
    enum class Step { create, write, replace };

    AtomicFileError(Step step, int error, std::string temporaryName, const std::string& message)
        : std::runtime_error(message), step(step), error(error), temporaryName(std::move(temporaryName)) {}

    Step step;                  // what failed: making the temporary file, filling it, or renaming it
    int error;                  // the system's error number
    std::string temporaryName;  // the temporary file (its template when it could not be made)
};

// The replacement of one file, under construction. Nothing happens to the
// target until commit(); an object destroyed without a commit, a program that
// exits, or one stopped by SIGHUP, SIGINT, SIGQUIT or SIGTERM removes its
// temporary file. While one is open a file-size limit makes writes fail
// (reported) instead of killing the program. Several may be open at once, so
// a program writing several files can commit them after all are complete.
class AtomicFile {
public:
    // Creates the temporary file beside `target` (beside the file it names
    // when it is a symbolic link; a link that another user left in a sticky,
    // world-writable directory is refused, as the kernel refuses to open
    // through it). The new file will have the old one's
    // permissions and, where allowed, its owner; a new target gets the
    // permissions of a freshly created file. Throws AtomicFileError.
    explicit AtomicFile(const std::string& target);
    // The same for a target reached by a path other than the name the user
    // knows it by (a path made absolute when the file was opened): messages
    // call it shownAs.
    AtomicFile(const std::string& target, const std::string& shownAs);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Appends at the descriptor's position (the end of what was written,
    // unless the caller moved it). Throws AtomicFileError.
    void write(const void* bytes, size_t size);
    void write(std::string_view bytes) { write(bytes.data(), bytes.size()); }

    // Writes at a given offset without moving the position, for fields that
    // are only known after later bytes were written. Throws AtomicFileError.
    void writeAt(long offset, const void* bytes, size_t size);

    // Reads back bytes already written, for a writer that completes them in
    // a second pass. Throws AtomicFileError.
    void readAt(long offset, void* bytes, size_t size);

    // Syncs the file, renames it over the target and syncs the directory
    // (while DeferredSyncs is alive it only renames). A caller that wrote
    // through its own stream on descriptor() flushes it first. Throws
    // AtomicFileError, leaving the target unchanged.
    void commit();

    // For callers that write through their own stream or a duplicate handle.
    int descriptor() const { return descriptor_; }
    const std::string& temporaryName() const { return temporaryName_; }
    // The target as the caller names it in messages.
    const std::string& target() const { return target_; }

private:
    [[noreturn]] void fail(AtomicFileError::Step step, int error, const std::string& message);
    void discard();

    std::string target_;
    std::string path_;  // the file actually replaced
    std::string temporaryName_;
    int descriptor_ = -1;
    int slot_ = -1;  // in the list of temporary files removed on exit or on a signal
};

// The files of a whole that nobody sees until it is complete (a new
// dictionary's directory, put in place once every file is in it): while an
// object of this class is alive, AtomicFile::commit renames without syncing,
// and sync() then syncs each of those files once and each of their
// directories once, at the end, rather than a file and its directory at every
// commit. One at a time.
class DeferredSyncs {
public:
    DeferredSyncs();
    // Files committed and not yet synced stay so.
    ~DeferredSyncs();
    DeferredSyncs(const DeferredSyncs&) = delete;
    DeferredSyncs& operator=(const DeferredSyncs&) = delete;

    // Syncs the files committed since the start or the last sync(), then
    // their directories. Throws AtomicFileError naming the file that failed.
    void sync();

private:
    friend class AtomicFile;
    struct Committed {
        int descriptor;  // kept open until synced: the file's name may be relative
        std::string name;
    };
    std::vector<Committed> committed_;
    std::vector<std::string> directories_;  // absolute
};
