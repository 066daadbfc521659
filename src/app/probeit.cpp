// The charset probing run: a fresh charset section for each database, on
// standard output ("-p") or in place of the old ones in the configuration
// ("-P").
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "app/globals.h"
#include "config/config.h"
#include "database/file.h"
#include "foundation/str.h"

namespace {

// The new configuration while it is being written: beside the old one, so
// that a rename replaces it in one step. Until then any way out of the
// program, an interrupting signal included, removes it and leaves the old
// configuration as it was. A plain array, so the signal handler can use it.
char pendingCopy[PATH_MAX];

void removePendingCopy() {
    if (pendingCopy[0] != '\0') unlink(pendingCopy);
    pendingCopy[0] = '\0';
}

void removePendingCopyAndDie(int signal) {
    if (pendingCopy[0] != '\0') unlink(pendingCopy);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void guardPendingCopy() {
    static const bool registered = std::atexit(removePendingCopy) == 0;
    (void)registered;
    for (const int signal : {SIGHUP, SIGINT, SIGQUIT, SIGTERM}) std::signal(signal, removePendingCopyAndDie);
    // A file grown past the size limit then fails to write, which is
    // reported, instead of killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
}

// The configuration file itself, also when dbn is a symbolic link to it.
std::string configurationPath() {
    char resolved[PATH_MAX];
    return realpath(dbn.c_str(), resolved) != nullptr ? std::string(resolved) : dbn;
}

std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Creates the copy, fills it with every section that is not probed again,
// and points standard output at its end. Returns a handle on the original
// standard output.
int startRewrite(const std::string& target) {
    const std::string name = target + ".XXXXXX";
    if (name.size() >= sizeof pendingCopy) croak("Could not create a file beside %s: its name is too long", dbn.c_str());
    guardPendingCopy();
    name.copy(pendingCopy, name.size());
    pendingCopy[name.size()] = '\0';
    const int created = mkstemp(pendingCopy);
    if (created < 0) {
        pendingCopy[0] = '\0';
        croak("Could not create a temporary file in %s: %s", directoryOf(target).c_str(), std::strerror(errno));
    }
    close(created);

    std::set<std::string> omitted;
    if (probeonly != 1) omitted.insert("destination charset");
    if (probeonly != 2) omitted.insert("source charset");
    {
        COmit copier(omitted, pendingCopy);
        CConfig config;
        config.Load(dbn, &copier);
    }

    const int appending = open(pendingCopy, O_WRONLY | O_APPEND);
    if (appending < 0) croak("%s unwritable", dbn.c_str());
    std::fflush(stdout);
    const int console = dup(STDOUT_FILENO);
    if (dup2(appending, STDOUT_FILENO) < 0) croak("%s unwritable", dbn.c_str());
    close(appending);
    return console;
}

// Makes the finished copy the configuration: flushed to the disk, renamed
// over the old file, and the directory entry made durable too.
void finishRewrite(const std::string& target, int console) {
    errno = 0;
    const bool written = !std::ferror(stdout) && std::fflush(stdout) == 0;
    const int writeError = errno != 0 ? errno : EIO;  // an earlier write may have failed
    const bool synced = written && fsync(STDOUT_FILENO) == 0;
    const int syncError = errno;
    // The new file takes the old one's owner and permissions (mkstemp made it
    // private); changing the owner works for root only, and is only tried.
    struct stat original;
    if (synced && stat(target.c_str(), &original) == 0) {
        if (fchown(STDOUT_FILENO, original.st_uid, original.st_gid) != 0) errno = 0;
        fchmod(STDOUT_FILENO, original.st_mode & 07777);
    }
    // Whatever is written from now on belongs on the console, not in the configuration.
    if (console >= 0) {
        dup2(console, STDOUT_FILENO);
        close(console);
    }
    if (!written) croak("Could not write %s: %s", pendingCopy, std::strerror(writeError));
    if (!synced) croak("Could not write %s: %s", pendingCopy, std::strerror(syncError));
    if (std::rename(pendingCopy, target.c_str()) != 0) {
        croak("Could not move %s to %s: %s; %s is unchanged", pendingCopy, target.c_str(),
              std::strerror(errno), dbn.c_str());
    }
    pendingCopy[0] = '\0';

    const int directory = open(directoryOf(target).c_str(), O_RDONLY | O_DIRECTORY);
    if (directory < 0 || fsync(directory) != 0) {
        std::fprintf(stderr, "%s has been rewritten, but the change may not survive a power failure: %s\n",
                     dbn.c_str(), std::strerror(errno));
    }
    if (directory >= 0) close(directory);
}

void probeSection(file* database, const char* header) {
    std::fputs(header, stdout);
    database->probe(smartprobe, vagueprobe, check, strongvague, exclude, autoexclude, cachedep, tomap);
}

}  // namespace

void probeit() {
    try {
        std::string target;
        int console = -1;
        if (probeover) {
            target = configurationPath();
            console = startRewrite(target);
        } else {
            // A redirected output is rewritten from its start, past the
            // notices of loading; on a terminal the seek changes nothing.
            std::fseek(stdout, 0, SEEK_SET);
        }
        if (db1 != nullptr && probeonly != 2) probeSection(db1, "[source charset]\n");
        if (db2 != nullptr && probeonly != 1) probeSection(db2, "[destination charset]\n");
        std::printf("# Probed with%s smart option, with%s%s vague option\n", smartprobe ? "" : "out",
                    vagueprobe ? "" : "out", strongvague ? " strong" : "");
        if (probeover) finishRewrite(target, console);
    } catch (int) {
        leave(255);
    }
    leave(0);
}
