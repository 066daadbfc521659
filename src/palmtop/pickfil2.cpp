// Picking one file among those that match a pattern.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "config/dictionary_places.h"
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

// File names in the order a person looks them up in, whatever their letter
// case.
bool ComesFirstByName(const std::string& a, const std::string& b) {
  const auto before = [](unsigned char l, unsigned char r) { return std::tolower(l) < std::tolower(r); };
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), before);
}

}  // namespace

char* FilePickList2(const char* pattern, int lines, int x, int y) {
  FoundNames found{FindFiles(pattern)};
  const std::string directory = DirectoryOf(pattern);
  std::vector<std::string> paths;
  for (int i = 0; i < found.files.count; ++i) paths.push_back(directory + found.files.names[i]);
  return PickTitled(found.files.names, paths, lines, x, y);
}

char* DictionaryPickList(const DictionaryPlaces& places, int lines, int x, int y) {
  struct Offered {
    std::string name, path;
  };
  std::vector<Offered> offered;
  const auto offer = [&](const std::string& pattern) {
    FoundNames found{FindFiles(pattern.c_str())};
    for (int i = 0; i < found.files.count; ++i) {
      const std::string name = found.files.names[i];
      if (std::any_of(offered.begin(), offered.end(), [&](const Offered& o) { return o.name == name; }))
        continue;
      offered.push_back({name, DirectoryOf(pattern) + name});
    }
  };
  offer(".\\*.ini");
  // Each place's dictionaries by name, whatever directory holds them. A name
  // in two directories is offered once, for the first directory in name
  // order: the file that name opens.
  for (const std::string& place : {places.user, places.installed}) {
    const size_t first = offered.size();
    for (const std::string& directory : DictionaryPlaces::directoriesIn(place)) offer(directory + "/*.ini");
    std::stable_sort(offered.begin() + first, offered.end(),
                     [](const Offered& a, const Offered& b) { return ComesFirstByName(a.name, b.name); });
  }

  std::vector<char*> items;
  std::vector<std::string> paths;
  for (Offered& o : offered) {
    items.push_back(o.name.data());
    paths.push_back(o.path);
  }
  return PickTitled(items.data(), paths, lines, x, y);
}
