// Dialog 131 "Statistik".
#include "ui/plans/statistics_dialog.h"

#include <QLabel>

#include "core/common/wait.h"
#include "core/departments/user_kinds.h"
#include "core/plans/plan.h"
#include "core/plans/statistics.h"
#include "print/print_commands.h"
#include "widgets/dialog.h"

namespace zep {

namespace {

constexpr int kIdFont = 109;
constexpr int kHeading = 101;
// The rows of the fixed figures: label, value, "Tage =", third column and its unit.
constexpr int kFixedRows = 8;
// Each base is the id of row 0 and row i adds i, so the gaps limit the rows: eight fixed rows take
// the values 110 to 117, right up to kKindValue, and the shares 130 to 137, right up to
// kKindShare. The kinds have room for ten rows, as 160 + 10 is already kKindUnit.
constexpr int kFixedLabel = 201;
constexpr int kFixedValue = 110;
constexpr int kFixedDays = 150;
constexpr int kFixedShare = 130;
constexpr int kFixedUnit = 180;
// The rows of the user-defined kinds. Their labels have ids of their own:
// 108 and 109 are the buttons "Druck" and "Schrift", so the labels of the
// seventh and eighth kind cannot carry those ids.
constexpr int kKindLabel = 190;
constexpr int kKindValue = 118;
constexpr int kKindDays = 160;
constexpr int kKindShare = 138;
constexpr int kKindUnit = 170;

// The constructor computes the figures once and lays out the rows with empty values; Opened() then
// fills them by control id and hides the kind rows left over. Printing is handed the plan, not
// these figures.
class TStatisticsDialog : public platform::THelpDialog {
 public:
  TStatisticsDialog(QWidget* owner, TPlan& plan)
      : THelpDialog(owner, "131", "Statistik", 138), plan_(plan) {
    {
      // The block ends the wait cursor's life once the figures are computed, before the controls
      // are made.
      WaitCursor wait;
      statistics_ = ComputeStatistics(plan);
    }
    // A placeholder: Opened() replaces the whole text, format marks included.
    AddLabel(kHeading, "Abteilung %s mit %ld Mitarbeitern\n%ld");
    static const char* const kLabels[kFixedRows] = {"Arbeitstage/Jahr:",  "geleistete Arbeitstage:",
                                                    "Anwesenheitstage:",  "Urlaubstage:",
                                                    "Sonderurlaubstage:", "Fehltage:",
                                                    "Freie Tage:",        "Halbe Tage:"};
    for (int i = 0; i < kFixedRows; ++i) {
      // Row 3, "Urlaubstage:", gets label 204, value 113, days 153, share 133 and unit 183.
      AddFigureRow(kFixedLabel + i, kLabels[i], kFixedValue + i, kFixedDays + i, kFixedShare + i,
                   kFixedUnit + i, i == 0 ? "T./Mitarbeiter" : "%");
    }
    for (int k = 0; k < kUserKindCount; ++k) {
      AddFigureRow(kKindLabel + k, "", kKindValue + k, kKindDays + k, kKindShare + k, kKindUnit + k,
                   "%");
    }
    AddButtonRow({{platform::kIdOk, "&Ok"},
                  {platform::kIdPrint, "&Druck"},
                  {kIdFont, "&Schrift"},
                  {platform::kIdHelp, "&Hilfe"}});
  }

 protected:
  void Opened() override {
    SetText(kHeading, StatisticsHeading(statistics_));
    const std::vector<TStatisticsLine> lines = StatisticsLines(statistics_);
    for (size_t i = 0; i < lines.size(); ++i) {
      const int row = static_cast<int>(i);
      if (row < kFixedRows) {
        SetText(kFixedValue + row, lines[i].Value);
        SetText(kFixedShare + row, lines[i].Share);
      } else if (row - kFixedRows < kUserKindCount) {
        const int k = row - kFixedRows;
        SetText(kKindLabel + k, lines[i].Label);
        SetText(kKindValue + k, lines[i].Value);
        SetText(kKindShare + k, lines[i].Share);
      }
    }
    // The rows no user-defined kind fills show nothing, not even their units.
    const int used = std::max(0, static_cast<int>(lines.size()) - kFixedRows);
    // Ten lines leave used at 2, so the rows from kind 2 on are hidden; with eight lines or fewer
    // every kind row goes.
    for (int k = used; k < kUserKindCount; ++k) {
      for (int id :
           {kKindLabel + k, kKindValue + k, kKindDays + k, kKindShare + k, kKindUnit + k}) {
        if (QWidget* control = Control(id)) control->setVisible(false);
      }
    }
  }

  void OnButton(int id) override {
    if (id == platform::kIdPrint) {
      print::PrintStatistics(this, plan_);
      End(platform::kIdPrint);
      return;
    }
    if (id == kIdFont) {
      print::ChooseStatisticsPrintFont(this);
      return;
    }
    THelpDialog::OnButton(id);
  }

 private:
  void AddFigureRow(int labelId, const char* label, int valueId, int daysId, int shareId,
                    int unitId, const char* unit) {
    BeginRow();
    AddLabel(labelId, label);
    AddStretch();
    AddLabel(valueId, "")->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddLabel(daysId, "Tage =");
    AddLabel(shareId, "")->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    AddLabel(unitId, unit);
    EndRow();
  }

  // Held by reference, so the plan must outlive the dialog.
  TPlan& plan_;
  TStatistics statistics_;
};

}  // namespace

void ShowStatistics(QWidget* owner, TPlan& plan) {
  TStatisticsDialog dialog(owner, plan);
  dialog.Execute();
}

}  // namespace zep
