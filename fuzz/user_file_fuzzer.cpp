// Feeds the reader of the login's user file (PASSWORT.ZEP) arbitrary files; whatever it accepts
// must read back as written, and every password field must be judged without running a hash.
#include "core/departments/user_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zep_fuzz::Workspace();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zep::TUserFile file;
  if (zep::ParseUserFile(bytes, zep::kDefaultUserFileKey, file) != zep::UserFileStatus::Ok) {
    return 0;
  }
  for (const zep::TUserEntry& user : file.Users) zep::IsPasswordHash(user.Password);
  const std::string written = zep::UserFileBytes(file, zep::kDefaultUserFileKey);
  zep::TUserFile again;
  if (zep::ParseUserFile(written, zep::kDefaultUserFileKey, again) != zep::UserFileStatus::Ok ||
      zep::UserFileBytes(again, zep::kDefaultUserFileKey) != written) {
    zep_fuzz::Fail("an accepted user file does not read back");
  }
  return 0;
}
