// The settings file ZEPW.INI, whose section and key names come from the text table.
#include "core/common/settings.h"

#include <set>

#include "core/common/common_state.h"
#include "core/common/format.h"
#include "core/common/messages.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/user_files.h"

namespace zep {

namespace {

constexpr const char* kSettingsFile = "ZEPW.INI";

}  // namespace

void WriteIniValue(const std::string& section, const std::string& key, const std::string& value) {
  const std::string file = SettingsFileForWriting();
  if (!platform::WriteProfileString(file, section, key, value)) ReportUnwrittenFile(file);
}

const std::string kDesktopHeader = std::string("ZEPW-Desktop") + '\x1A' + "2.0";

std::string SettingsFileName() {
  // An existing settings file is found whatever the case of its name.
  return platform::UserFileForReading(platform::UserFileKind::Settings, kSettingsFile);
}

std::string SettingsFileForWriting() {
  return platform::UserFileForWriting(platform::UserFileKind::Settings, kSettingsFile);
}

std::string ProgramSettingsFileName() {
  return platform::ResolvePath(platform::ProgramDirectory() + kSettingsFile);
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
  WriteIniValue(s, k, std::to_string(value));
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
  WriteIniValue(s, k, value);
}

void ReportUnwrittenFile(const std::string& file) {
  std::set<std::string>& told = TCommonSlot::Current().UnwrittenFilesTold;
  if (!told.insert(platform::CanonicalPath(file)).second) return;
  ShowText(Format(GetText(Text::FileNotWritten), file), GetText(Text::Attention),
           platform::Icon::Exclamation);
}

}  // namespace zep
