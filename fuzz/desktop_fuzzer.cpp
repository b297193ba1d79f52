// Feeds the desktop file reader arbitrary files, with one window kind registered whose records
// hold children of their own, so that nested window records are read as well.
#include "fuzz_support.h"
#include "shell/desktop.h"
#include "widgets/desktop_stream.h"

namespace {

// The type number the seed's windows carry.
constexpr uint16_t kNestingType = 60000;

bool LoadNesting(platform::TDesktopReader& in, platform::TLoadedObject& object) {
  std::vector<platform::TLoadedObject> children;
  int32_t context = 0;
  if (!in.ReadHelpWindowRecord(object.Record, children, context)) return false;
  in.In().ShortString();
  return in.ok();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = [] {
    platform::RegisterDesktopType(kNestingType, LoadNesting);
    return true;
  }();
  (void)registered;
  zep::TDesktopState state;
  zep::ParseDesktop(std::string_view(reinterpret_cast<const char*>(data), size), state);
  return 0;
}
