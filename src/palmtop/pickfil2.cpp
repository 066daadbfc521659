// Picking one file among those that match a pattern.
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
