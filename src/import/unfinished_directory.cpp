#include "import/unfinished_directory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <limits.h>
#include <stdio.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "foundation/ending_signals.h"
#include "foundation/fatal_exit.h"
#include "foundation/file_lock.h"
#include "import/import_error.h"

namespace fs = std::filesystem;

namespace {

// The directory being filled, as a descriptor and a name in a plain array,
// so that a signal handler can remove it. One directory at a time.
int pendingDescriptor = -1;
char pendingDirectory[PATH_MAX];

// Removes the pending directory with the calls a signal handler may make:
// the entries are read with getdents64 into a fixed buffer (readdir may
// allocate) and removed, the directory holding files only.
void removePending() {
    if (pendingDescriptor < 0) return;
    struct Entry {
        uint64_t inode;
        int64_t offset;
        unsigned short length;
        unsigned char type;
        char name[1];
    };
    alignas(8) char entries[4096];
    for (int pass = 0; pass < 2 && rmdir(pendingDirectory) != 0; ++pass) {
        lseek(pendingDescriptor, 0, SEEK_SET);
        long got;
        while ((got = syscall(SYS_getdents64, pendingDescriptor, entries, sizeof entries)) > 0) {
            for (long at = 0; at < got;) {
                const auto* entry = reinterpret_cast<const Entry*>(entries + at);
                at += entry->length;
                if (std::strcmp(entry->name, ".") != 0 && std::strcmp(entry->name, "..") != 0)
                    unlinkat(pendingDescriptor, entry->name, 0);
            }
        }
    }
    close(pendingDescriptor);
    pendingDescriptor = -1;
}

// A fatal error of the library ends the program without unwinding.
void removePendingAndExit(int status) {
    removePending();
    std::exit(status);
}

std::string reason(int error) { return std::strerror(error); }

FileLock lockDirectory(const std::string& directory) {
    try {
        return FileLock(directory);
    } catch (const std::system_error& e) {
        throw ImportError(directory, "cannot be locked: " + reason(e.code().value()));
    }
}

// Whether entry is the name of a directory an import of target made: the
// target's name hidden, with mkdtemp's six characters, and ".old" when it
// held the old dictionary for a moment.
bool madeForTarget(const std::string& entry, const std::string& targetName) {
    const std::string prefix = "." + targetName + ".";
    if (entry.compare(0, prefix.size(), prefix) != 0) return false;
    std::string rest = entry.substr(prefix.size());
    if (rest.size() == 10 && rest.ends_with(".old")) rest.resize(6);
    return rest.size() == 6 &&
           std::all_of(rest.begin(), rest.end(), [](unsigned char c) { return std::isalnum(c); });
}

// Removes the directories earlier imports of target left when they were
// killed. An import holds a lock on its directory for as long as it runs,
// so one that can be locked has no importer left.
void removeAbandoned(const fs::path& parent, const std::string& targetName) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(parent, error)) {
        if (!madeForTarget(entry.path().filename().string(), targetName)) continue;
        const int descriptor = open(entry.path().c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor < 0) continue;
        struct stat status;
        if (fstat(descriptor, &status) == 0 && status.st_uid == geteuid() &&
            flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
            fs::remove_all(entry.path(), error);
            std::fprintf(stderr, "lexaro-import: removed %s, left by an import that was stopped\n",
                         entry.path().c_str());
        }
        close(descriptor);
    }
}

// A new dictionary's directory is made as the umask allows, as every other
// file is; one replacing a dictionary keeps the old one's permissions.
mode_t directoryMode(const std::string& target) {
    struct stat old;
    if (stat(target.c_str(), &old) == 0 && S_ISDIR(old.st_mode)) return old.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0777 & ~mask;
}

}  // namespace

UnfinishedDirectory::UnfinishedDirectory(const std::string& target, bool replace)
    : replace_(replace) {
    std::error_code error;
    target_ = fs::absolute(target, error).lexically_normal().string();
    if (!target_.empty() && target_.back() == '/') target_.pop_back();
    if (pendingDescriptor >= 0) throw std::logic_error("one unfinished directory at a time");

    if (fs::symlink_status(target_, error).type() != fs::file_type::not_found && !replace_)
        throw ImportError(target_, "already exists; --force replaces it");
    const fs::path parent = fs::path(target_).parent_path();
    fs::create_directories(parent, error);
    if (error) throw ImportError(parent.string(), "cannot be created: " + error.message());

    const std::string pattern =
        (parent / ("." + fs::path(target_).filename().string() + ".XXXXXX")).string();
    if (pattern.size() >= PATH_MAX) throw ImportError(target_, "is too long a path");
    pattern.copy(pendingDirectory, pattern.size());
    pendingDirectory[pattern.size()] = '\0';
    // Imports of the same target make, lock and clear away their
    // directories one at a time, so that none is taken for abandoned between
    // its making and its locking.
    const FileLock oneAtATime = lockDirectory(parent.string());
    removeAbandoned(parent, fs::path(target_).filename().string());
    // Guarded before it exists, so that no signal finds it unlisted.
    removalOnSignal_.emplace(removePending);
    setFatalExit(removePendingAndExit);
    if (mkdtemp(pendingDirectory) == nullptr ||
        (pendingDescriptor = open(pendingDirectory, O_RDONLY | O_DIRECTORY | O_CLOEXEC)) < 0 ||
        flock(pendingDescriptor, LOCK_EX) != 0 ||
        fchmod(pendingDescriptor, directoryMode(target_)) != 0) {
        const int failure = errno;
        removePending();
        rmdir(pendingDirectory);
        removalOnSignal_.reset();
        setFatalExit(nullptr);
        throw ImportError(parent.string(), "cannot hold a new directory: " + reason(failure));
    }
    path_ = pendingDirectory;
}

UnfinishedDirectory::~UnfinishedDirectory() {
    if (!committed_) removePending();
    removalOnSignal_.reset();
    setFatalExit(nullptr);
}

void UnfinishedDirectory::replaceInTwoSteps() {
    // A file system that cannot exchange two names: the old dictionary goes
    // to a name of its own first, so only for a moment is there none.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        throw ImportError(target_, "cannot be replaced: " + reason(errno));
    std::string old = path_ + ".old";
    if (rename(target_.c_str(), old.c_str()) != 0)
        throw ImportError(target_, "cannot be replaced: " + reason(errno));
    if (rename(path_.c_str(), target_.c_str()) != 0) {
        const int failure = errno;
        rename(old.c_str(), target_.c_str());
        throw ImportError(target_, "cannot be replaced: " + reason(failure));
    }
    // The old dictionary now goes where the new one was made.
    rename(old.c_str(), path_.c_str());
}

void UnfinishedDirectory::commit() {
    const EndingSignalsHeld held;
    if (putInPlace()) {
        std::error_code error;
        fs::remove_all(path_, error);
    }
}

bool UnfinishedDirectory::putInPlace() {
    // No other import of the target takes the old dictionary for abandoned
    // while it is moved.
    const FileLock oneAtATime = lockDirectory(fs::path(target_).parent_path().string());
    std::error_code error;
    const bool exists = fs::symlink_status(target_, error).type() != fs::file_type::not_found;
    if (exists && !replace_)
        throw ImportError(target_, "appeared while importing; --force replaces it");
    if (!exists) {
        if (rename(path_.c_str(), target_.c_str()) != 0)
            throw ImportError(target_, "cannot be put in place: " + reason(errno));
    } else {
        // The old dictionary and the new one change places in one step, so
        // the name always leads to a whole dictionary; the old one, now
        // under the temporary name, is then removed.
        if (renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) != 0)
            replaceInTwoSteps();
    }
    committed_ = true;
    close(pendingDescriptor);
    pendingDescriptor = -1;
    return exists;
}
