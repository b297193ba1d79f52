// The settings file ZEPW.INI in the program directory, addressed by the texts of its names.
#pragma once

#include <string>

#include "core/common/texts.h"

namespace zep {

// ProgramDirectory() + "ZEPW.INI".
std::string SettingsFileName();

int ReadIniInt(Text section, Text key, int def);
void WriteIniInt(Text section, Text key, int value);
std::string ReadIniString(Text section, Text key, const std::string& def);
void WriteIniString(Text section, Text key, const std::string& value);

}  // namespace zep
