// The numbers of the string-table texts that the calendar shows.
#pragma once

namespace zep::calendar_text {

constexpr int kFileInvalid = 20;   // "Datei %s ungültig!"
constexpr int kFileNotFound = 24;  // "Datei %s nicht gefunden!"
constexpr int kAttention = 40;     // "Achtung!"
constexpr int kDateInvalid = 49;          // "Datum ungültig!"
constexpr int kBadCalendarFile = 50;      // "Ungültige Kalender-Definitionsdatei (%s)!"
constexpr int kSaveChangesInFile = 51;    // "Änderungen in Datei %s speichern?"

}  // namespace zep::calendar_text
