// Picking one file among those that match a pattern.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "config/dictionary_title.h"
#include "kit/files.h"
#include "palmtop/mydl3.h"

namespace {

// Releases the found names however the call ends.
struct FoundNames {
  FoundFiles files;
  ~FoundNames() { FreeFoundFiles(files); }
};

// The directory part of a pattern, with its separator, in the form the
// system opens.
std::string DirectoryOf(std::string pattern) {
  std::replace(pattern.begin(), pattern.end(), '\\', '/');
  const size_t slash = pattern.rfind('/');
  return slash == std::string::npos ? "" : pattern.substr(0, slash + 1);
}

// Lets the user pick one of the names, each shown with the title of the
// dictionary configuration at its path, if it is one.
char* PickTitled(char** names, const std::vector<std::string>& paths, int lines, int x, int y) {
  std::vector<std::optional<std::string>> titles;
  std::vector<const char*> remarks;
  titles.reserve(paths.size());  // the remarks point into the titles
  for (const std::string& path : paths) {
    titles.push_back(dictionaryTitle(path));
    remarks.push_back(titles.back() ? titles.back()->c_str() : nullptr);
  }
  return PickList2(names, static_cast<int>(paths.size()), lines, x, y, remarks.data());
}

}  // namespace

char* FilePickList2(const char* pattern, int lines, int x, int y) {
  FoundNames found{FindFiles(pattern)};
  const std::string directory = DirectoryOf(pattern);
  std::vector<std::string> paths;
  for (int i = 0; i < found.files.count; ++i) paths.push_back(directory + found.files.names[i]);
  return PickTitled(found.files.names, paths, lines, x, y);
}

char* DictionaryPickList(const std::vector<std::string>& directories, int lines, int x, int y) {
  std::vector<std::string> names, paths;
  const auto offer = [&](const std::string& pattern) {
    FoundNames found{FindFiles(pattern.c_str())};
    for (int i = 0; i < found.files.count; ++i) {
      if (std::find(names.begin(), names.end(), found.files.names[i]) != names.end()) continue;
      names.push_back(found.files.names[i]);
      paths.push_back(DirectoryOf(pattern) + found.files.names[i]);
    }
  };
  offer(".\\*.ini");
  for (const std::string& directory : directories) offer(directory + "/*.ini");

  std::vector<char*> items;
  for (std::string& name : names) items.push_back(name.data());
  return PickTitled(items.data(), paths, lines, x, y);
}
