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

}  // namespace

char* FilePickList2(const char* pattern, int lines, int x, int y) {
  FoundNames found{FindFiles(pattern)};
  const std::string directory = DirectoryOf(pattern);
  std::vector<std::optional<std::string>> titles;
  std::vector<const char*> remarks;
  titles.reserve(found.files.count);  // the remarks point into the titles
  for (int i = 0; i < found.files.count; ++i) {
    titles.push_back(dictionaryTitle(directory + found.files.names[i]));
    remarks.push_back(titles.back() ? titles.back()->c_str() : nullptr);
  }
  return PickList2(found.files.names, found.files.count, lines, x, y, remarks.data());
}
