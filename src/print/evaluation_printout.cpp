// The evaluation printout: a table of each employee's figures for the year or one month, with a
// column for each active user-defined kind.
#include "print/evaluation_printout.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "core/common/format.h"
#include "core/dates/dates.h"
#include "core/departments/user_kinds.h"
#include "core/exports/export_target.h"
#include "core/plans/plan.h"
#include "print/print_geometry.h"

namespace zep::print {

namespace {

constexpr int kFixedColumns = 9;
constexpr int kColumns = kFixedColumns + kUserKindCount;

// The words of a heading line, separated by blanks.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool IsActiveKind(int k) {
  return UserKinds()[static_cast<size_t>(k)].Active != 0;
}

bool IsPrinted(int column) {
  return column < kFixedColumns || IsActiveKind(column - kFixedColumns);
}

// The figure of a column as its text, right-aligned in the column's width.
std::string Figure(const TPlanRow& row, int column) {
  switch (column) {
    case 0:
      return Format("%4d", row.Entitlement);
    case 1:
      return Format("%7.1f", row.LeaveTaken);
    case 2:
      return Format("%7.1f", row.LeaveRemaining);
    case 3:
      return Format("%7.1f", row.CarriedOver);
    case 4:
      return Format("%7d", row.SpecialLeave);
    case 5:
      return Format("%7d", row.Absences);
    case 6:
      return Format("%7d", row.FreeDays);
    case 7:
      return Format("%6d", row.HalfDays);
    case 8:
      return Format("%7.1f", row.WorkDays);
    default:
      return Format("%8d", row.UserKindCounts[static_cast<size_t>(column - kFixedColumns)]);
  }
}

// The first and the second heading line of a user-defined kind's column:
// its name's characters 1 to 7 and 8 to 14, each right-aligned in 8 cells.
std::string KindHeading(int k, int part) {
  std::string name = UserKinds()[static_cast<size_t>(k)].NameText();
  if (part == 0) {
    if (name.empty()) return " ";
    return Format("%8s", name.substr(0, 7));
  }
  if (name.size() <= 7) return {};
  return Format("%8s", name.substr(7, 7));
}

class TEvaluationTable {
 public:
  TEvaluationTable(TFontPrintDevice& device, const TPlan& plan,
                   const TEvaluationPrintSettings& settings, int firstDay, int lastDay)
      : d_(device), plan_(plan), s_(settings), firstDay_(firstDay), lastDay_(lastDay) {}

  bool LayOut();

 private:
  bool PrintTitle();
  bool PrintNames(int first, int last);
  // One block of rows; false when a text could not be placed.
  bool PrintBlock(int first, int last);

  TFontPrintDevice& d_;
  const TPlan& plan_;
  const TEvaluationPrintSettings& s_;
  int firstDay_, lastDay_;
  TPageFrame f_;
  int rh_ = 0, hh_ = 0, vw_ = 0, nx_ = 0, tt_ = 0, y_ = 0;
  // The figures of each row over the printed days.
  std::vector<TPlanRow> rows_;
};

bool TEvaluationTable::PrintTitle() {
  d_.SetStyle(s_.ValueStyle);
  std::string title;
  if (firstDay_ > 0) {
    int16_t day = 0, month = 0;
    DayOfYearToDate(firstDay_, day, month, plan_.Year);
    title = Format("%d/%d", month, plan_.Year);
  } else {
    title = Format("%d", plan_.Year);
  }
  return d_.TextOutAt(f_.Left, f_.Top, title);
}

bool TEvaluationTable::PrintNames(int first, int last) {
  d_.SetStyle(s_.NameStyle);
  for (int r = first; r <= last; ++r) {
    const std::string name = PrintedName(plan_.Department, r, s_.NameLength);
    if (!name.empty() && !d_.TextOutAt(f_.Left, tt_ + (r - first) * rh_, name)) return false;
  }
  return true;
}

bool TEvaluationTable::LayOut() {
  f_ = PageFrame(d_, s_.Margins);
  d_.SetStyle(s_.NameStyle);
  rh_ = d_.CellHeight;
  nx_ = f_.Left + WidestName(d_, plan_.Department, s_.NameLength) + d_.CellWidth;
  d_.SetStyle(s_.HeadingStyle);
  hh_ = d_.CellHeight;
  tt_ = f_.Top + 2 * hh_;
  d_.SetStyle(s_.ValueStyle);
  vw_ = d_.CellWidth;
  rh_ = std::max(rh_, d_.CellHeight);
  if (rh_ <= 0 || vw_ <= 0) return false;
  // Blocks hold exactly as many rows as fit between the headings and the bottom margin.
  const int perBlock = (f_.Bottom - tt_) / rh_;
  const int rows = plan_.Rows.Count();
  if (nx_ + 8 * vw_ > f_.Right || perBlock < 1) {
    PageTooSmallMessage();
    return false;
  }
  if (!PrintTitle()) return false;

  // A month evaluation prints the month's figures with the year's remaining
  // and carried-over leave, computed on copies so the plan keeps the year's.
  rows_.assign(plan_.Rows.begin(), plan_.Rows.end());
  if (firstDay_ > 0)
    for (TPlanRow& row : rows_) row.Compute(firstDay_, lastDay_);

  int first = 0;
  while (first < rows) {
    const int last = std::min(first + perBlock, rows) - 1;
    if (!PrintBlock(first, last)) return false;
    first = last + 1;
    if (first >= rows) break;
    if (y_ + 3 * hh_ + (rows - first) * rh_ > f_.Bottom) {
      if (!d_.NewFrame() || !PrintTitle()) return false;
      tt_ = f_.Top + 2 * hh_;
    } else {
      tt_ = y_ + 3 * hh_;
    }
  }
  return true;
}

bool TEvaluationTable::PrintBlock(int first, int last) {
  const std::vector<std::string> line1 = Words(GetText(Text::EvaluationHeading1));
  const std::vector<std::string> line2 = Words(GetText(Text::EvaluationHeading2));
  bool anyKind = false;
  for (int k = 0; k < kUserKindCount; ++k) anyKind = anyKind || IsActiveKind(k);

  if (!PrintNames(first, last)) return false;
  int x = nx_;
  y_ = tt_;
  for (int c = 0; c < kColumns; ++c) {
    if (c == kFixedColumns && anyKind) x += vw_;  // one empty cell before the kinds' columns
    if (!IsPrinted(c)) continue;

    d_.SetStyle(s_.HeadingStyle);
    if (c < kFixedColumns) {
      const size_t word = static_cast<size_t>(c);
      if (word < line1.size() && !d_.TextOutAt(x, tt_ - 2 * hh_, line1[word])) return false;
      if (word < line2.size() && !d_.TextOutAt(x, tt_ - hh_, line2[word])) return false;
    } else {
      const int k = c - kFixedColumns;
      if (!PutCells(d_, x, tt_ - 2 * hh_, vw_, KindHeading(k, 0))) return false;
      if (!PutCells(d_, x, tt_ - hh_, vw_, KindHeading(k, 1))) return false;
    }

    d_.SetStyle(s_.ValueStyle);
    y_ = tt_;
    for (int r = first; r <= last; ++r) {
      if (!PutCells(d_, x, y_, vw_, Figure(rows_[static_cast<size_t>(r)], c))) return false;
      y_ += rh_;
    }
    x += 7 * vw_;
    if (c >= 8) x += vw_;

    int next = c + 1;
    while (next < kColumns && !IsPrinted(next)) ++next;
    if (next < kColumns && x + 7 * vw_ > f_.Right) {
      // The table goes on below, with the names again.
      if (y_ + 3 * hh_ + (last - first + 1) * rh_ > f_.Bottom) {
        if (!d_.NewFrame()) return false;
        tt_ = f_.Top + 2 * hh_;
      } else {
        tt_ = y_ + 3 * hh_;
      }
      x = nx_;
      if (!PrintNames(first, last)) return false;
      y_ = tt_;
    }
  }
  return true;
}

}  // namespace

bool LayOutEvaluation(TFontPrintDevice& device, const TPlan& plan,
                      const TEvaluationPrintSettings& settings, int firstDay, int lastDay) {
  return TEvaluationTable(device, plan, settings, firstDay, lastDay).LayOut();
}

bool RunEvaluationPrintout(TFontPrintDevice& device, const TPlan& plan,
                           const TEvaluationPrintSettings& settings, int firstDay, int lastDay,
                           QWidget* owner) {
  device.Setup = settings.Setup;
  device.SetLogFont(settings.Font);
  device.SuggestFileName(PlanExportName(plan.FileName, plan.Year, "-Auswertung.pdf"));
  if (!device.StartPrint(plan.FileName, owner)) return false;
  const bool complete = LayOutEvaluation(device, plan, settings, firstDay, lastDay);
  device.EndDocument();
  return complete && !device.JobFailed;
}

}  // namespace zep::print
