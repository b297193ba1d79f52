// The figures of the evaluation window as text, and the remaining leave carried over from the
// previous year.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zep {

class TPlan;
class TPlanRow;

// The days of the year of a month: 1st and last day; both 0 for month 0 (the whole year).
struct TDayRange {
  int FirstDay = 0;
  int LastDay = 0;
};
TDayRange MonthDays(int month, int year);

// "Auswertung - PATH YEAR", or "Auswertung - PATH M/YEAR" for a month.
std::string EvaluationTitle(const TPlan& plan, int month);

// The name title ("Mitarbeiter" cut to MaxNameLength()) and the two heading
// lines, with eight columns per active user-defined kind.
struct TEvaluationHeadings {
  std::string NameTitle;
  std::string Line1;
  std::string Line2;
};
TEvaluationHeadings EvaluationHeadings();

// The line of figures of a row as it stands (the whole year's figures).
std::string EvaluationLine(const TPlanRow& row);
// The line of figures over days first..last; the row is computed over that
// range for the text and over the whole year again afterwards. 0 and 0 mean
// the whole year.
std::string EvaluationLine(TPlanRow& row, int firstDay, int lastDay);

// Whether the previous year's remaining leave has been carried over into
// plan already: every employee's CarriedOver equals the remaining leave of
// the same row of previous, and one of them is not zero. A second take-over
// would then add the same figures once more.
bool RemainingLeaveTakenOver(const TPlan& plan, const TPlan& previous);

// What a take-over does when RemainingLeaveTakenOver holds: ask the user
// ("Nochmals übernehmen?", default No), refuse, or add again.
enum class RepeatedTakeOver { Ask, Refuse, Allow };
enum class TakeOverResult { Done, AlreadyTakenOver, Failed };

// Adds the previous year's remaining leave of each employee to CarriedOver
// ("Resturlaub übernehmen"). Failed, after a message, when the previous
// year's plan file is missing or cannot be read; AlreadyTakenOver when the
// take-over had been made and is not repeated (nothing changes then). The
// caller says that it was made, once it holds (the tool after saving).
TakeOverResult TakeOverRemainingLeave(TPlan& plan, RepeatedTakeOver repeated);
// The same, asking before a repeated take-over and saying that it was made;
// true when it was made.
bool TakeOverRemainingLeave(TPlan& plan);
// "Resturlaub aus %d wurde übernommen!"
void ShowRemainingLeaveTakenOver(const TPlan& plan);

// Cuts CarriedOver of every row down to the leave taken before the cut-off
// day (a day of the plan's year), marks the plan modified and tells the
// observers.
void CutRemainingLeave(TPlan& plan, int cutOffDay);
// The command: asks for the cut-off date ("Stichtag") with CurrentCalendar()'s
// current day proposed, checks it and cuts. False when nothing was done.
bool CutRemainingLeaveCommand(TPlan& plan);

// One employee's carried-over leave as the editing dialog holds it: the
// whole days (truncated toward zero), a half flag and the sign.
struct TCarriedOverEntry {
  int32_t Whole = 0;
  bool Half = false;
  bool Negative = false;

  static TCarriedOverEntry From(double value);
  double Value() const;
  // The whole days followed by ".5" or ".0", with a minus sign when negative.
  std::string Text() const;
  bool operator==(const TCarriedOverEntry&) const = default;
};

enum class EntryCheck { Unchanged, Accepted, Invalid };
// Checks an entered text and, when accepted, stores it into entry. An empty
// text leaves the entry unchanged; a final ",", "." or ";" is dropped; a
// separator before the last character must be followed by 5 (half) or 0;
// the rest must be a whole number, optionally signed.
EntryCheck CheckCarriedOverText(const std::string& text, TCarriedOverEntry& entry);
// "Resturlaub: ungültige Angabe!", caption "Achtung!", warning icon.
void ShowCarriedOverInvalid();
// The entries of the plan's rows, in row order.
std::vector<TCarriedOverEntry> CarriedOverEntries(const TPlan& plan);
// Takes over the entries: each row whose value differs gets it, is
// recomputed and marks the plan modified; the observers are told when
// anything changed. True when anything changed.
bool ApplyCarriedOverEntries(TPlan& plan, const std::vector<TCarriedOverEntry>& entries);

}  // namespace zep
