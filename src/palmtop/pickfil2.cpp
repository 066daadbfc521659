// Picking one file among those that match a pattern.
#include <algorithm>
#include <string>
#include <vector>

#include "kit/files.h"
#include "palmtop/mydl3.h"

namespace {

// Releases the found names however the call ends.
struct FoundNames {
  FoundFiles files;
  ~FoundNames() { FreeFoundFiles(files); }
};

}  // namespace

char* FilePickList2(const char* pattern, int lines, int x, int y) {
  FoundNames found{FindFiles(pattern)};
  return PickList2(found.files.names, found.files.count, lines, x, y);
}

char* DictionaryPickList(const std::vector<std::string>& directories, int lines, int x, int y) {
  std::vector<std::string> names;
  const auto offer = [&names](const std::string& pattern) {
    FoundNames found{FindFiles(pattern.c_str())};
    for (int i = 0; i < found.files.count; ++i)
      if (std::find(names.begin(), names.end(), found.files.names[i]) == names.end())
        names.push_back(found.files.names[i]);
  };
  offer(".\\*.ini");
  for (const std::string& directory : directories) offer(directory + "/*.ini");

  std::vector<char*> items;
  for (std::string& name : names) items.push_back(name.data());
  return PickList2(items.data(), static_cast<int>(items.size()), lines, x, y);
}
