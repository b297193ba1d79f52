// The settings file ZEPW.INI, addressed by the texts of its names.
#pragma once

#include <string>

#include "core/common/texts.h"

namespace zep {

// The ZEPW.INI that is read: the program directory's, or in a program directory the user
// cannot write the user's own one (see platform/user_files.h).
std::string SettingsFileName();
// The ZEPW.INI that is written; outside a writable program directory the user's own one,
// seeded from the program directory's on the first write.
std::string SettingsFileForWriting();
// The program directory's own ZEPW.INI, which holds what belongs to the installation rather
// than to a user (the key of the user file).
std::string ProgramSettingsFileName();

// The desktop file beside the settings, which the planner's shell reads and writes: its
// name and the 16 bytes every desktop file starts with ("ZEPW-Desktop", 0x1A, "2.0").
constexpr const char* kDesktopFileName = "ZEPW.DSK";
extern const std::string kDesktopHeader;

int ReadIniInt(Text section, Text key, int def);
void WriteIniInt(Text section, Text key, int value);
std::string ReadIniString(Text section, Text key, const std::string& def);
void WriteIniString(Text section, Text key, const std::string& value);
// Writes an entry whose section and key are made by the caller (numbered keys).
void WriteIniValue(const std::string& section, const std::string& key, const std::string& value);

// Tells the user that a settings or data file could not be written, naming it; once per file
// in a run of the program, since the settings are written at every change and a message
// at each would make the program unusable.
void ReportUnwrittenFile(const std::string& file);

}  // namespace zep
