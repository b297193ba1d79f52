// Feeds the settings file reader arbitrary files: a value written must read back, and writing
// one key must leave what every other key reads.
#include "fuzz_support.h"
#include "platform/profile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file = zep_fuzz::WriteInput("ZEPW.INI", data, size);
  const std::string name = platform::GetProfileString(file, "Schrift", "Name", "-");
  const std::string group = platform::GetProfileString(file, "Schrift", "Groesse", "-");
  platform::GetProfileInt(file, "Schrift", "Groesse", 7);
  if (!platform::WriteProfileString(file, "Neu", "Wert", "neu")) return 0;
  if (platform::GetProfileString(file, "Neu", "Wert", "") != "neu") {
    zep_fuzz::Fail("a written value does not read back");
  }
  if (platform::GetProfileString(file, "Schrift", "Name", "-") != name ||
      platform::GetProfileString(file, "Schrift", "Groesse", "-") != group) {
    zep_fuzz::Fail("writing one key changed another");
  }
  return 0;
}
