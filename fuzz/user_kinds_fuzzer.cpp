// Feeds the reader of the user-defined kinds (userdata.zep) arbitrary files.
#include "core/departments/user_kinds.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zep_fuzz::WriteInput("userdata.zep", data, size);
  if (zep::LoadUserKinds()) {
    zep::TUserKindTable again;
    if (!zep::ParseUserKinds(zep::UserKindBytes(zep::UserKinds()), again) ||
        !zep::SameUserKinds(again, zep::UserKinds())) {
      zep_fuzz::Fail("accepted user kinds do not read back");
    }
  }
  return 0;
}
