// The settings file ZEPW.INI, whose section and key names come from the string table.
#include "core/common/settings.h"

#include "core/common/string_table.h"
#include "platform/files.h"
#include "platform/profile.h"

namespace zep {

std::string SettingsFileName() {
  // An existing settings file is found whatever the case of its name.
  return platform::ResolvePath(platform::ProgramDirectory() + "ZEPW.INI");
}

// A number without a text in the table names no section or key: reading gives the default
// and writing leaves the file alone, so that no nameless entry is ever written.
int ReadIniInt(int sectionId, int keyId, int def) {
  return ReadIniInt(LoadString(sectionId), keyId, def);
}

void WriteIniInt(int sectionId, int keyId, int value) {
  WriteIniInt(LoadString(sectionId), keyId, value);
}

int ReadIniInt(const std::string& section, int keyId, int def) {
  const std::string& key = LoadString(keyId);
  if (section.empty() || key.empty()) return def;
  return platform::GetProfileInt(SettingsFileName(), section, key, def);
}

void WriteIniInt(const std::string& section, int keyId, int value) {
  const std::string& key = LoadString(keyId);
  if (section.empty() || key.empty()) return;
  platform::WriteProfileInt(SettingsFileName(), section, key, value);
}

std::string ReadIniString(int sectionId, int keyId, const std::string& def) {
  const std::string& section = LoadString(sectionId);
  const std::string& key = LoadString(keyId);
  if (section.empty() || key.empty()) return def;
  return platform::GetProfileString(SettingsFileName(), section, key, def);
}

void WriteIniString(int sectionId, int keyId, const std::string& value) {
  const std::string& section = LoadString(sectionId);
  const std::string& key = LoadString(keyId);
  if (section.empty() || key.empty()) return;
  platform::WriteProfileString(SettingsFileName(), section, key, value);
}

}  // namespace zep
