// The settings file ZEPW.INI in the program directory, addressed by the string ids of its names.
#pragma once

#include <string>

namespace zep {

// ProgramDirectory() + "ZEPW.INI".
std::string SettingsFileName();

int ReadIniInt(int sectionId, int keyId, int def);
void WriteIniInt(int sectionId, int keyId, int value);
std::string ReadIniString(int sectionId, int keyId, const std::string& def);
void WriteIniString(int sectionId, int keyId, const std::string& value);

// A section given by its name (Windows-1252), for the one without a number of its own:
// the plan symbols under "Symbol".
int ReadIniInt(const std::string& section, int keyId, int def);
void WriteIniInt(const std::string& section, int keyId, int value);

}  // namespace zep
