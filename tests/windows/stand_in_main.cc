// A stand-in for a program that a door batch file runs (the door, or quilmar itself): it notes
// its name in ran.txt in the current directory, and copies the DOOR.SYS there, if any, to
// SEEN.SYS, so a test sees that it ran, where, and on which DOOR.SYS. It ends with the status
// in STAND_IN_STATUS (0 when unset), as the program it stands in for would.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int, char** argv) {
  const char* name = std::strrchr(argv[0], '\\');
  if (std::FILE* ran = std::fopen("ran.txt", "a")) {
    std::fprintf(ran, "%s\n", name != nullptr ? name + 1 : argv[0]);
    std::fclose(ran);
  }
  ::CopyFileA("DOOR.SYS", "SEEN.SYS", FALSE);
  const char* status = std::getenv("STAND_IN_STATUS");
  ::ExitProcess(status != nullptr ? static_cast<UINT>(std::strtoul(status, nullptr, 0)) : 0);
}
