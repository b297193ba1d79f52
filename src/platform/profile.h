// Profile (INI) files with the semantics of the Windows profile functions.
#pragma once

#include <string>

namespace platform {

// Sections and keys are compared without regard to case. Every text is
// Windows-1252; a file that is valid UTF-8 with characters beyond ASCII is
// read as UTF-8. A missing or unreadable file reads as empty.

// The value as it stands (surrounding blanks removed), or def when the
// section or key is missing.
std::string GetProfileString(const std::string& file, const std::string& section,
                             const std::string& key, const std::string& def);
// The value read as a decimal integer (an optional sign and leading digits,
// the rest ignored), or def when the key is missing or does not start with a number.
int GetProfileInt(const std::string& file, const std::string& section, const std::string& key,
                  int def);
// Writes the value, creating file, section or key as needed and keeping every
// other line as it was. The file is written atomically in Windows-1252.
// Returns false when it could not be written.
bool WriteProfileString(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value);
bool WriteProfileInt(const std::string& file, const std::string& section, const std::string& key,
                     int value);

}  // namespace platform
