// The settings file ZEPW.INI, whose section and key names come from the text table.
#include "core/common/settings.h"

#include "platform/files.h"
#include "platform/profile.h"

namespace zep {

std::string SettingsFileName() {
  // An existing settings file is found whatever the case of its name.
  return platform::ResolvePath(platform::ProgramDirectory() + "ZEPW.INI");
}

// A value that names no text of the table names no section or key: reading gives the default
// and writing leaves the file alone, so that no nameless entry is ever written.
int ReadIniInt(Text section, Text key, int def) {
  const std::string& s = GetText(section);
  const std::string& k = GetText(key);
  if (s.empty() || k.empty()) return def;
  return platform::GetProfileInt(SettingsFileName(), s, k, def);
}

void WriteIniInt(Text section, Text key, int value) {
  const std::string& s = GetText(section);
  const std::string& k = GetText(key);
  if (s.empty() || k.empty()) return;
  platform::WriteProfileInt(SettingsFileName(), s, k, value);
}

std::string ReadIniString(Text section, Text key, const std::string& def) {
  const std::string& s = GetText(section);
  const std::string& k = GetText(key);
  if (s.empty() || k.empty()) return def;
  return platform::GetProfileString(SettingsFileName(), s, k, def);
}

void WriteIniString(Text section, Text key, const std::string& value) {
  const std::string& s = GetText(section);
  const std::string& k = GetText(key);
  if (s.empty() || k.empty()) return;
  platform::WriteProfileString(SettingsFileName(), s, k, value);
}

}  // namespace zep
