// Finding files by a DOS-style pattern.
#pragma once

struct FoundFiles {
  int count;
  char** names;  // each allocated by the kit
};

constexpr int kMaxFoundFiles = 512;

// The ordinary files matching the pattern, in directory order: "\" and "/"
// separate directories, "*" and "?" are wildcards and letters match either
// case. Directories, names starting with "." and anything past the first
// kMaxFoundFiles names are left out. Names come without their directory and
// in DOS style (every letter but the first in lower case) as long as that
// still names the same file; on a file system that tells the cases apart the
// real name is kept, so the name can still be opened.
FoundFiles FindFiles(const char* pattern);
void FreeFoundFiles(FoundFiles& found);
