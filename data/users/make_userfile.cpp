// Makes the shipped PASSWORT.ZEP: the login switched off and no users.
#include <cstdio>

#include "core/departments/user_file.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Aufruf: make_userfile ZIEL\n");
    return 2;
  }
  // Without users nothing is scrambled, so the file serves whatever key the
  // settings name.
  const zep::TUserFile file;
  if (platform::AtomicWriteFile(argv[1], zep::UserFileBytes(file, zep::kDefaultUserFileKey)) !=
      platform::dos::kOk) {
    std::fprintf(stderr, "%s: kann nicht geschrieben werden\n", argv[1]);
    return 1;
  }
  return 0;
}
