/*
 * Replaces a file by writing the bytes to a ".partial" file beside it and renaming that over the
 * target. The partial file is removed when the write or the rename fails.
 */
#include "builder/file_output.h"

#include <cerrno>
#include <cstdio>
#include <fstream>

// TODO(atomic_file): write through foundation/atomic_file.h once it is on main.
bool replaceFile(const std::string& path, const std::string& bytes) {
    const std::string partial = path + ".partial";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (out && std::rename(partial.c_str(), path.c_str()) == 0) return true;
    // Saved first because removing the partial file may change errno; the caller then sees the
    // write's or the rename's error.
    const int error = errno;
    std::remove(partial.c_str());
    errno = error;
    return false;
}
