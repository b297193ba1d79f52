// The texts that the calendar shows: numbered ones from the string table, the rest written here.
#pragma once

#include <string>

#include "platform/text.h"

namespace zep::calendar_text {

constexpr int kFileInvalid = 20;   // "Datei %s ungültig!"
constexpr int kFileNotFound = 24;  // "Datei %s nicht gefunden!"
constexpr int kAttention = 40;     // "Achtung!"

// These messages have no number of their own in the string table; they are
// kept here in UTF-8 and shown in Windows-1252 like every other text.
inline std::string DateInvalid() {
  return platform::Utf8ToAnsi("Datum ungültig!");
}
inline std::string BadCalendarFile() {
  return platform::Utf8ToAnsi("Ungültige Kalender-Definitionsdatei (%s)!");
}
inline std::string SaveChangesInFile() {
  return platform::Utf8ToAnsi("Änderungen in Datei %s speichern?");
}

}  // namespace zep::calendar_text
