// Feeds the reader of the login's user file (PASSWORT.ZEP) arbitrary files; whatever it accepts
// must read back as written, and a password hash beyond the program's limits must be refused
// without being run.
#include "core/departments/user_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zep_fuzz::Workspace();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  zep::TUserFile file;
  if (zep::ParseUserFile(bytes, zep::kDefaultUserFileKey, file) != zep::UserFileStatus::Ok) {
    return 0;
  }
  for (const zep::TUserEntry& user : file.Users) {
    // A hash beyond the program's limits must be refused without being run; one within them
    // is only run when it is cheap, so that the fuzzer keeps its pace.
    const auto cost = zep::PasswordHashCostOf(user.Password);
    const bool cheap = cost && cost->MemLimit <= 64 * 1024 && cost->OpsLimit <= 2;
    if (!zep::IsPasswordHash(user.Password) || cheap ||
        (cost && (cost->MemLimit > zep::kMaxPasswordHashMemory ||
                  cost->OpsLimit > zep::kMaxPasswordHashPasses))) {
      zep::PasswordMatches(user.Password, "geheim");
    }
  }
  const std::string written = zep::UserFileBytes(file, zep::kDefaultUserFileKey);
  zep::TUserFile again;
  if (zep::ParseUserFile(written, zep::kDefaultUserFileKey, again) != zep::UserFileStatus::Ok ||
      zep::UserFileBytes(again, zep::kDefaultUserFileKey) != written) {
    zep_fuzz::Fail("an accepted user file does not read back");
  }
  return 0;
}
