// Picking one file among those that match a pattern.
#include "kit/files.h"
#include "palmtop/mydl3.h"

char* FilePickList2(const char* pattern, int lines, int x, int y) {
  FoundFiles found = FindFiles(pattern);
  char* chosen = PickList2(found.names, found.count, lines, x, y);
  FreeFoundFiles(found);
  return chosen;
}
