// The texts of the plan commands that the string table does not hold, and the numbers of those it
// does.
#pragma once

#include <string>

namespace zep::plan_texts {

// Numbers in the string table.
constexpr int kInvalidFile = 20;       // "Datei %s ungültig!"
constexpr int kWarningCaption = 40;    // "Achtung!"
constexpr int kNewFileQuestion = 207;  // "Neue Datei %s anlegen?"
constexpr int kEvaluationTitle = 258;  // "Auswertung"
constexpr int kEvaluationHeading1 = 259;
constexpr int kEvaluationHeading2 = 260;
constexpr int kNameTitle = 261;  // "Mitarbeiter"
constexpr int kPreviousYearMissing = 262;
constexpr int kErrorCaption = 320;  // "Fehler!"
constexpr int kLabelDate = 253;     // "Datum"
constexpr int kLabelWeek = 254;     // "Kalenderwoche"
constexpr int kLabelMonth = 255;    // "Monat"

// Texts in UTF-8; Ansi() gives them in Windows-1252 as the model holds text.
constexpr const char* kTooMuchLeave = "Mitarbeiter %s: %s Tag(e) Urlaub zuviel!";
constexpr const char* kLeaveDespiteLock = "Mitarbeiter %s: Urlaub trotz Urlaubssperre!";
constexpr const char* kCarriedOverTaken = "Resturlaub aus %d wurde übernommen!";
constexpr const char* kCutOffCaption = "Stichtag";
constexpr const char* kCutOffPrompt = "Datum, bis zu dem der Resturlaub genommen sein muß:";
constexpr const char* kCutOffOtherYear = "Der Stichtag liegt in einem anderen Jahr!";
constexpr const char* kCarriedOverInvalid = "Resturlaub: ungültige Angabe!";
constexpr const char* kFileExists = "Datei existiert bereits!";
constexpr const char* kStatisticsHeading = "Abteilung %s mit %ld Mitarbeitern\n%ld";
constexpr const char* kStatisticsPrintHeading = "Abt. %s mit %li Mitarbeitern, %li";

std::string Ansi(const char* utf8);

}  // namespace zep::plan_texts
