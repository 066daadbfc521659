/*
 * Lists the ordinary, non-dot files in a pattern's directory whose names match the pattern's last
 * part, ignoring case, up to kMaxFoundFiles. The names are returned in a null-terminated array
 * allocated through the Pal allocator. FreeFoundFiles releases every name and the array, then
 * resets the struct to zero and null.
 */
#include "kit/files.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "kit/pal.h"

namespace {

// The same device and inode means both paths reach one file. The result is false if either stat
// fails.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Lowers every character but the first, e.g. "WORDS.INI" becomes "Words.ini". An empty name stays
// empty.
std::string DosStyle(const std::string& name) {
  std::string styled = name;
  std::transform(styled.begin() + (styled.empty() ? 0 : 1), styled.end(), styled.begin() + (styled.empty() ? 0 : 1),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return styled;
}

}  // namespace

FoundFiles FindFiles(const char* pattern) {
  std::string path = pattern ? pattern : "";
  std::replace(path.begin(), path.end(), '\\', '/');
  const size_t slash = path.rfind('/');
  // For example, "a/b.ini" gives the directory "a", "/x.ini" gives "/", and "x.ini" gives ".".
  const std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  const std::string namePattern = slash == std::string::npos ? path : path.substr(slash + 1);

  std::vector<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (const dirent* entry = readdir(d)) {
      // The check comes before each entry is examined, so no more than kMaxFoundFiles names are
      // collected.
      if (static_cast<int>(names.size()) >= kMaxFoundFiles) break;
      const std::string name = entry->d_name;
      if (name.empty() || name[0] == '.' || fnmatch(namePattern.c_str(), name.c_str(), FNM_CASEFOLD) != 0) continue;
      struct stat info {};
      const std::string full = dir + "/" + name;
      // stat follows symbolic links, so a link to an ordinary file is listed and a link to a
      // directory is not.
      if (stat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
      const std::string styled = DosStyle(name);
      // The DOS-style name is used only when it reaches the same file. Where "NOTES.INI" exists
      // and "Notes.ini" names nothing, the stat in SameFile fails and the real name is kept.
      names.push_back(styled == name || SameFile(full, dir + "/" + styled) ? styled : name);
    }
    closedir(d);
  }

  FoundFiles found{static_cast<int>(names.size()), nullptr};
  // One extra slot holds the null terminator, even when nothing was found.
  found.names = static_cast<char**>(PalMalloc(sizeof(char*) * (names.size() + 1)));
  for (size_t i = 0; i < names.size(); ++i) found.names[i] = PalStrdup(names[i].c_str());
  found.names[names.size()] = nullptr;
  return found;
}

void FreeFoundFiles(FoundFiles& found) {
  for (int i = 0; i < found.count; ++i) PalFree(found.names[i]);
  PalFree(found.names);
  found = FoundFiles{0, nullptr};
}
