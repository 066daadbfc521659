/*
 * Carries the words taught to an existing dictionary into the new one that replaces it. The
 * constructor locks each user file named by the old configuration, or by the new layout when none
 * loads. It reads each file whole through the lock's descriptor and remembers the old charset
 * section. The locks stay in locks_ for the object's lifetime. write needs the new configuration
 * already in the directory, since it compares each kept file's charset section with that
 * configuration's. It then writes each direction's words under the new name, or an empty file plus
 * a copy beside it, and returns one message per copy.
 */
#include "import/kept_user_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "foundation/atomic_file.h"
#include "import/import_error.h"

namespace fs = std::filesystem;

namespace {

// The configuration sections that decide whether a kept file's bytes still read correctly: source
// for the forward file, destination for the backward one.
const char kForwardCharset[] = "source charset";
const char kBackwardCharset[] = "destination charset";

// The whole file open on descriptor.
std::string contents(int descriptor, const std::string& path) {
    std::string bytes;
    char block[64 * 1024];
    // pread at an explicit offset reads from the start whatever the descriptor's position is; a
    // call interrupted by a signal is retried.
    for (off_t at = 0;;) {
        const ssize_t got = pread(descriptor, block, sizeof block, at);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0)
            throw ImportError(path, std::string("cannot be read, and the words it holds would be "
                                                "lost: ") + std::strerror(errno));
        // A zero-byte read marks the end of the file; an empty file yields an empty string.
        if (got == 0) return bytes;
        bytes.append(block, size_t(got));
        at += got;
    }
}

void writeWhole(const std::string& path, const std::string& bytes) {
    // commit is reached only after the whole write succeeds; an AtomicFileError thrown by write
    // skips it.
    AtomicFile out(path);
    out.write(bytes);
    out.commit();
}

}  // namespace

KeptUserFiles::KeptUserFiles(const std::string& target, const std::string& configurationName,
                             const DictionaryLayout& layout) {
    // With no existing dictionary there are no words to keep: both directions stay empty, and
    // write gives empty user files.
    if (!fs::is_directory(target)) return;
    CConfig old;
    const bool configured = old.LoadQuietly(target + "/" + configurationName);
    std::vector<struct stat> seen;
    const auto keep = [&](const std::string& key, const std::string& newName,
                          const char* section) -> std::optional<Kept> {
        // Once a configuration loads, its [user] key is used even when it is empty, and an empty
        // name keeps nothing for that direction.
        const std::string name = configured ? old["user"][key] : newName;
        if (name.empty()) return std::nullopt;
        // Named as lexaro finds it: beside the configuration unless absolute.
        const std::string path = name[0] == '/' ? name : target + "/" + name;
        std::unique_ptr<FileLock> lock;
        try {
            lock = std::make_unique<FileLock>(path);
        } catch (const std::system_error& e) {
            // A missing file just means there is nothing to keep; any other failure ends the
            // import rather than lose words.
            if (e.code().value() == ENOENT) return std::nullopt;
            throw ImportError(path, std::string("cannot be locked, and the words it holds would be "
                                                "lost: ") + std::strerror(e.code().value()));
        }
        // One file named for both directions is kept once.
        for (const struct stat& other : seen)
            if (other.st_dev == lock->status().st_dev && other.st_ino == lock->status().st_ino)
                return std::nullopt;
        seen.push_back(lock->status());
        // The bytes are read through the locked descriptor, so they come from the very file the
        // lock holds.
        Kept kept{path, contents(lock->descriptor(), path), std::nullopt};
        // Without the old configuration the charset stays unknown, which write treats as matching.
        if (configured) kept.charset = old[section];
        // The lock moves into locks_ and outlives the constructor, held until this object is
        // destroyed.
        locks_.push_back(std::move(lock));
        return kept;
    };
    // Forward is kept first, so a file shared by both directions goes to the forward side.
    forward_ = keep("forward", layout.userForward(), kForwardCharset);
    backward_ = keep("backward", layout.userBackward(), kBackwardCharset);
}

std::vector<std::string> KeptUserFiles::write(const UnfinishedDirectory& directory,
                                              const DictionaryLayout& layout) const {
    CConfig made;
    // These are the new configuration's charset sections, against which each kept file's section
    // is compared.
    made.LoadQuietly(directory.path(layout.configuration()));
    // Every name the new dictionary writes, which a copy kept beside it must not replace.
    const std::vector<std::string> newNames = {
        layout.configuration(), layout.forward(),        layout.backward(),
        layout.userForward(),   layout.userBackward(),   layout.forwardEntries(),
        layout.backwardEntries()};
    std::vector<std::string> said;
    const auto carry = [&](const std::optional<Kept>& kept, const std::string& newName,
                           const char* section) {
        // A direction with nothing kept, or with an unknown old charset, counts as matching, so
        // its new file gets the kept words or starts empty.
        const bool same = !kept || !kept->charset || *kept->charset == made[section];
        writeWhole(directory.path(newName), kept && same ? kept->words : std::string());
        // Words in another charset would show garbled and sort out of place.
        if (same || kept->words.empty()) return;
        std::string beside = fs::path(kept->path).filename().string();
        // For example, an old file named like the new configuration is kept under that name
        // followed by ".kept".
        for (const std::string& taken : newNames)
            if (beside == taken) beside += ".kept";
        writeWhole(directory.path(beside), kept->words);
        // The message names the copy at the final target, where it lies once the directory is
        // committed.
        said.push_back("Kept " + kept->path + " as " + directory.target() + "/" + beside +
                       ": its words are in another charset than the new dictionary's, so it "
                       "is not opened with it");
    };
    // The new user files take the new layout's names, whatever the old files were called.
    carry(forward_, layout.userForward(), kForwardCharset);
    carry(backward_, layout.userBackward(), kBackwardCharset);
    return said;
}
