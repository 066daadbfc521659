// The charset probing run: a fresh charset section for each database, on
// standard output ("-p") or in place of the old ones in the configuration
// ("-P").
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "app/globals.h"
#include "config/config.h"
#include "database/file.h"
#include "foundation/atomic_file.h"
#include "foundation/str.h"

namespace {

// The configuration file itself, also when dbn is a symbolic link to it.
std::string configurationPath() {
    char resolved[PATH_MAX];
    return realpath(dbn.c_str(), resolved) != nullptr ? std::string(resolved) : dbn;
}

// Whether the run writes a new section for the database: only then is its
// old section left out of the rewritten configuration.
bool probesForward() { return db1 != nullptr && probeonly != 2; }
bool probesBackward() { return db2 != nullptr && probeonly != 1; }

// Fills the new configuration with every section that is not probed again,
// and points standard output at its end. Returns a handle on the original
// standard output.
int startRewrite(AtomicFile& copy) {
    std::set<std::string> omitted;
    if (probesBackward()) omitted.insert("destination charset");
    if (probesForward()) omitted.insert("source charset");
    {
        COmit copier(omitted, copy.temporaryName());
        CConfig config;
        config.Load(dbn, &copier);
    }

    std::fflush(stdout);
    const int console = dup(STDOUT_FILENO);
    if (dup2(copy.descriptor(), STDOUT_FILENO) < 0 || lseek(STDOUT_FILENO, 0, SEEK_END) < 0)
        croak("%s unwritable", dbn.c_str());
    return console;
}

// Makes the finished copy the configuration.
void finishRewrite(AtomicFile& copy, int console) {
    errno = 0;
    const bool written = !std::ferror(stdout) && std::fflush(stdout) == 0;
    const int writeError = errno != 0 ? errno : EIO;  // an earlier write may have failed
    // Whatever is written from now on belongs on the console, not in the configuration.
    if (console >= 0) {
        dup2(console, STDOUT_FILENO);
        close(console);
    }
    if (!written) croak("Could not write %s: %s; %s is unchanged", copy.temporaryName().c_str(),
                        std::strerror(writeError), dbn.c_str());
    copy.commit();
}

void probeSection(file* database, const char* header) {
    std::fputs(header, stdout);
    database->probe(smartprobe, vagueprobe, check, strongvague, exclude, autoexclude, cachedep, tomap);
}

}  // namespace

void probeit() {
    try {
        std::unique_ptr<AtomicFile> copy;
        int console = -1;
        if (probeover) {
            copy = std::make_unique<AtomicFile>(configurationPath());
            console = startRewrite(*copy);
        } else {
            // A redirected output is rewritten from its start, past the
            // notices of loading; on a terminal the seek changes nothing.
            // A file loses the notices whole, so that it holds only what
            // the probe writes, also when that is shorter or the probe fails.
            std::fseek(stdout, 0, SEEK_SET);
            struct stat output;
            if (fstat(STDOUT_FILENO, &output) == 0 && S_ISREG(output.st_mode)) {
                if (ftruncate(STDOUT_FILENO, 0) != 0) croak("Could not write standard output: %s", std::strerror(errno));
            }
        }
        if (probesForward()) probeSection(db1, "[source charset]\n");
        if (probesBackward()) probeSection(db2, "[destination charset]\n");
        std::printf("# Probed with%s smart option, with%s%s vague option\n", smartprobe ? "" : "out",
                    vagueprobe ? "" : "out", strongvague ? " strong" : "");
        if (probeover) finishRewrite(*copy, console);
    } catch (int) {
        leave(255);
    } catch (const AtomicFileError& e) {
        croak("%s", e.what());
    }
    leave(0);
}
