// A directory made whole before anyone sees it: it is filled under a hidden
// temporary name beside its target and renamed into place only when
// complete. A failure, a fatal error of the library or an ending signal
// (SIGHUP, SIGINT, SIGQUIT, SIGTERM) removes it with everything in it, so
// nothing half-made is left behind.
#pragma once

#include <optional>
#include <string>

#include "foundation/ending_signals.h"

class UnfinishedDirectory {
public:
    // Makes the temporary directory beside target (creating target's parent
    // if need be), locked for as long as this import runs, with the old
    // target's permissions or, for a new one, those the umask leaves. The
    // directories killed imports of the same target left are removed first
    // (and said so). A target that exists is refused unless replace is set.
    // Throws ImportError.
    UnfinishedDirectory(const std::string& target, bool replace);
    ~UnfinishedDirectory();
    UnfinishedDirectory(const UnfinishedDirectory&) = delete;
    UnfinishedDirectory& operator=(const UnfinishedDirectory&) = delete;

    // Both absolute paths.
    const std::string& target() const { return target_; }
    const std::string& path() const { return path_; }
    // The path of a file in the temporary directory.
    std::string path(const std::string& name) const { return path_ + "/" + name; }

    // Puts the directory in place of the target: atomically exchanged with
    // an old one being replaced, which is then removed. Throws ImportError.
    void commit();

private:
    // Renames the directory to the target; whether it took an old one's
    // place, which is then under the temporary name.
    bool putInPlace();
    void replaceInTwoSteps();

    std::string target_;
    std::string path_;
    bool replace_;
    bool committed_ = false;
    std::optional<CleanupOnEndingSignal> removalOnSignal_;
};
