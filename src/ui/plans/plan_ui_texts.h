// The texts of the plan windows and their dialogs that the string table does not hold.
#pragma once

#include <string>

#include "platform/text.h"

namespace zep::plan_ui_texts {

// Numbers in the string table.
constexpr int kFileNotFound = 24;  // "Datei %s nicht gefunden!"
constexpr int kAttention = 40;     // "Achtung!"
constexpr int kPlanTitle = 311;    // "Planung - "

// Texts kept here in UTF-8; Ansi() gives them in Windows-1252 as the model holds them.
constexpr const char* kSaveChangesInFile = "Änderungen in Datei %s speichern?";
constexpr const char* kDateInvalid = "Datum ungültig!";
constexpr const char* kYearCaption = "Gewünschtes Jahr eingeben";
constexpr const char* kYearPrompt = "&Jahr";
constexpr const char* kCalendarChanged =
    "Das verwendete Kalendarium wurde geändert!\nSoll Datei überarbeitet werden?";
constexpr const char* kUndo = "&Rückgängig\tStrg+Z";
constexpr const char* kRedo = "&Wiederherstellen\tStrg+Y";

inline std::string Ansi(const char* utf8) {
  return platform::Utf8ToAnsi(utf8);
}

}  // namespace zep::plan_ui_texts
