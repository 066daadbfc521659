/*
 * Finds dictionaries in two places: a user place taken from the environment, and an installed
 * place taken from the location of the running program. directoriesIn and directories list
 * dictionary directories with the user place first. configurations, findConfiguration and
 * findWorkingConfiguration turn those directories into configuration files, and
 * findWorkingConfiguration may first copy an installed dictionary into the user place through
 * copyMissingFiles. dataFilePath then resolves the data files a configuration names. Filesystem
 * errors are taken through error_code overloads and treated as absence, except in
 * copyMissingFiles, which ends the program.
 */
#include "config/dictionary_places.h"

#include <algorithm>
#include <set>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "foundation/atomic_file.h"
#include "foundation/str.h"

namespace fs = std::filesystem;

namespace {

// A relative XDG_DATA_HOME is to be ignored, as if it were unset.
std::string userPlace() {
    // Testing only data[0] == '/' rejects an empty value as well as a relative one. An empty
    // result means there is no user place: it lists no directories and findWorkingConfiguration
    // copies nothing.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data != nullptr && data[0] == '/') return (fs::path(data) / "lexaro").string();
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return (fs::path(home) / ".local/share/lexaro").string();
    return "";
}

std::string installedPlace() {
    std::error_code error;
    // On failure the installed place is empty and lists nothing. lexically_normal folds any "."
    // and ".." parts, so the result is a plain path string.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error) return "";
    return (program.parent_path() / LEXARO_BINDIR_TO_DATADIR / "lexaro").lexically_normal().string();
}

bool isRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// symlink_status makes a dangling symlink count as present; an error counts as absent.
bool isPresent(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// equivalent compares the actual files, so a differently spelled path to the installed place still
// matches, but only for a directory directly inside it. A missing path or an error gives false.
bool isInside(const fs::path& directory, const std::string& place) {
    std::error_code error;
    return !place.empty() && fs::equivalent(directory.parent_path(), place, error);
}

// True only when the file opened and no hard read error occurred.
bool readWhole(const fs::path& source, std::string& bytes) {
    std::ifstream in(source, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad() && in.is_open();
}

// Copies every ordinary file of the installed dictionary directory that the
// user's copy lacks; what is already there is the user's and stays.
void copyMissingFiles(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::create_directories(to, error);
    if (error)
        croak("Can't create %s for a copy of %s: %s. Set XDG_DATA_HOME to a writable directory.",
              to.c_str(), from.c_str(), error.message().c_str());
    // When listing fails, the loop runs no times and the error is reported after it. Files already
    // present at the target are skipped, so user files are never replaced.
    for (const fs::directory_entry& entry : fs::directory_iterator(from, error)) {
        const fs::path target = to / entry.path().filename();
        if (!entry.is_regular_file(error) || isPresent(target)) continue;
        std::string bytes;
        if (!readWhole(entry.path(), bytes))
            croak("Can't read %s to copy it to %s.", entry.path().c_str(), to.c_str());
        // Written whole or not at all: a half copy would be kept for good.
        try {
            AtomicFile copy(target.string());
            copy.write(bytes);
            copy.commit();
        } catch (const AtomicFileError& e) {
            croak("%s. Free some space or set XDG_DATA_HOME to a writable directory.", e.what());
        }
    }
    if (error) croak("Can't list %s: %s.", from.c_str(), error.message().c_str());
}

}  // namespace

DictionaryPlaces DictionaryPlaces::fromEnvironment() { return {userPlace(), installedPlace()}; }

// Keeps only directories directly inside the place, so files there are ignored. An unreadable
// place yields nothing.
std::vector<std::string> DictionaryPlaces::directoriesIn(const std::string& place) {
    std::vector<std::string> found;
    std::error_code error;
    if (place.empty()) return found;
    for (const fs::directory_entry& entry : fs::directory_iterator(place, error))
        if (entry.is_directory(error)) found.push_back(entry.path().string());
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> DictionaryPlaces::directories() const {
    std::vector<std::string> all = directoriesIn(user);
    const std::vector<std::string> shared = directoriesIn(installed);
    all.insert(all.end(), shared.begin(), shared.end());
    return all;
}

// directories() lists user directories first, so the first .ini with a given file name wins. For
// example, user/en-fr/en-fr.ini hides installed/sample/en-fr.ini. The extension must be exactly
// ".ini", so "notes.ini.txt" is left out.
std::vector<std::string> DictionaryPlaces::configurations() const {
    std::vector<std::string> found;
    std::set<std::string> names;
    for (const std::string& directory : directories()) {
        std::vector<std::string> inside;
        std::error_code error;
        for (const fs::directory_entry& entry : fs::directory_iterator(directory, error))
            if (entry.path().extension() == ".ini" && entry.is_regular_file(error))
                inside.push_back(entry.path().string());
        std::sort(inside.begin(), inside.end());
        for (const std::string& path : inside)
            if (names.insert(fs::path(path).filename().string()).second) found.push_back(path);
    }
    return found;
}

std::string configurationFileName(const std::string& argument) {
    return argument.find('.') == std::string::npos ? argument + ".ini" : argument;
}

std::string findConfiguration(const std::string& name, const DictionaryPlaces& places) {
    // An empty name, a name with a "/", or a name present from the current directory returns
    // unchanged. Only regular files inside dictionary directories match.
    if (name.empty() || name.find('/') != std::string::npos || isPresent(name)) return name;
    for (const std::string& directory : places.directories()) {
        const fs::path candidate = fs::path(directory) / name;
        if (isRegularFile(candidate)) return candidate.string();
    }
    return name;
}

std::string findWorkingConfiguration(const std::string& name, const DictionaryPlaces& places) {
    const fs::path found = findConfiguration(name, places);
    const fs::path directory = found.parent_path();
    // found == name means the name was a path or was found nowhere, so nothing is copied. On later
    // calls a user copy with the same file name is found first and is not inside installed, so it
    // is returned without copying again.
    if (found == name || places.user.empty() || !isInside(directory, places.installed))
        return found.string();
    // The copy keeps the directory's name: installed/sample/en-fr.ini becomes
    // user/sample/en-fr.ini.
    const fs::path copy = fs::path(places.user) / directory.filename();
    copyMissingFiles(directory, copy);
    return (copy / found.filename()).string();
}

std::string dataFilePath(const std::string& name, const std::string& configPath) {
    const fs::path beside = fs::path(configPath).parent_path() / name;
    // beside equals name when configPath has no directory part: with "words.ini", "en-de.wb" stays
    // "en-de.wb". An absolute name, a name present here, or a name missing beside the
    // configuration also returns unchanged.
    if (name.empty() || name[0] == '/' || beside == name || isPresent(name) || !isPresent(beside))
        return name;
    return beside.string();
}
