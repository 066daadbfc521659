#include "import/unfinished_directory.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "foundation/fatal_exit.h"
#include "import/import_error.h"

namespace fs = std::filesystem;

namespace {

// The directory being filled and the files made in it, in plain arrays so
// that a signal handler can remove them. One directory at a time.
constexpr int kMaxFiles = 16;
char pendingDirectory[PATH_MAX];
char pendingFiles[kMaxFiles][PATH_MAX];
int pendingFileCount = 0;

constexpr int kEndingSignals[] = {SIGHUP, SIGINT, SIGQUIT, SIGTERM};
constexpr int kEndingSignalCount = sizeof kEndingSignals / sizeof kEndingSignals[0];
struct sigaction previousHandling[kEndingSignalCount];

// Only calls a signal handler may make.
void removePending() {
    if (pendingDirectory[0] == '\0') return;
    for (int i = 0; i < pendingFileCount; ++i) unlink(pendingFiles[i]);
    rmdir(pendingDirectory);
    pendingDirectory[0] = '\0';
    pendingFileCount = 0;
}

void removePendingAndResignal(int signal) {
    removePending();
    for (int i = 0; i < kEndingSignalCount; ++i) {
        if (kEndingSignals[i] == signal) sigaction(signal, &previousHandling[i], nullptr);
    }
    raise(signal);
}

void guardSignals() {
    struct sigaction removing = {};
    removing.sa_handler = removePendingAndResignal;
    sigemptyset(&removing.sa_mask);
    for (int i = 0; i < kEndingSignalCount; ++i) {
        sigaction(kEndingSignals[i], nullptr, &previousHandling[i]);
        if (previousHandling[i].sa_handler != SIG_IGN)
            sigaction(kEndingSignals[i], &removing, nullptr);
    }
}

void releaseSignals() {
    for (int i = 0; i < kEndingSignalCount; ++i)
        sigaction(kEndingSignals[i], &previousHandling[i], nullptr);
}

// A fatal error of the library ends the program without unwinding.
void removePendingAndExit(int status) {
    if (pendingDirectory[0] != '\0') {
        std::error_code ignored;
        fs::remove_all(pendingDirectory, ignored);
        pendingDirectory[0] = '\0';
    }
    std::exit(status);
}

void copyName(char (&into)[PATH_MAX], const std::string& name, const std::string& what) {
    if (name.size() >= PATH_MAX) throw ImportError(name, what + " has too long a path");
    name.copy(into, name.size());
    into[name.size()] = '\0';
}

std::string reason(int error) { return std::strerror(error); }

}  // namespace

UnfinishedDirectory::UnfinishedDirectory(const std::string& target, bool replace)
    : replace_(replace) {
    std::error_code error;
    target_ = fs::absolute(target, error).lexically_normal().string();
    if (!target_.empty() && target_.back() == '/') target_.pop_back();
    if (pendingDirectory[0] != '\0') throw std::logic_error("one unfinished directory at a time");

    if (fs::symlink_status(target_, error).type() != fs::file_type::not_found && !replace_)
        throw ImportError(target_, "already exists; --force replaces it");
    const fs::path parent = fs::path(target_).parent_path();
    fs::create_directories(parent, error);
    if (error) throw ImportError(parent.string(), "cannot be created: " + error.message());

    std::string pattern = (parent / ("." + fs::path(target_).filename().string() + ".XXXXXX")).string();
    guardSignals();
    setFatalExit(removePendingAndExit);
    copyName(pendingDirectory, pattern, "the temporary directory");
    if (mkdtemp(pendingDirectory) == nullptr) {
        const int failure = errno;
        pendingDirectory[0] = '\0';
        releaseSignals();
        setFatalExit(nullptr);
        throw ImportError(parent.string(), "cannot hold a new directory: " + reason(failure));
    }
    path_ = pendingDirectory;
}

UnfinishedDirectory::~UnfinishedDirectory() {
    if (!committed_) {
        // Files the library made beside the expected ones (none, when all
        // went well) go too.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
        removePending();
    }
    releaseSignals();
    setFatalExit(nullptr);
}

std::string UnfinishedDirectory::file(const std::string& name) {
    if (pendingFileCount == kMaxFiles) throw std::logic_error("too many files in a dictionary");
    const std::string path = path_ + "/" + name;
    copyName(pendingFiles[pendingFileCount], path, name);
    ++pendingFileCount;
    return path;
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
    std::error_code error;
    const bool exists = fs::symlink_status(target_, error).type() != fs::file_type::not_found;
    if (exists && !replace_) throw ImportError(target_, "appeared while importing; --force replaces it");
    if (!exists) {
        if (rename(path_.c_str(), target_.c_str()) != 0)
            throw ImportError(target_, "cannot be put in place: " + reason(errno));
    } else {
        // The old dictionary and the new one change places in one step, so
        // the name always leads to a whole dictionary; the old one, now
        // under the temporary name, is then removed.
        if (renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) != 0)
            replaceInTwoSteps();
        fs::remove_all(path_, error);
    }
    committed_ = true;
    pendingDirectory[0] = '\0';
    pendingFileCount = 0;
}
