// The undo and redo history of the day-kind commands.
#include "ui/plans/plan_history.h"

#include <algorithm>
#include <map>

#include "core/plans/plan.h"
#include "core/plans/plan_events.h"
#include "core/plans/staffing.h"

namespace zep {

namespace {

std::map<const TPlan*, TPlanHistory>& Histories() {
  static std::map<const TPlan*, TPlanHistory> histories;
  return histories;
}

// The rows of the range that exist in the plan.
std::pair<int, int> RowsOf(const TPlan& plan, const TMarkedRange& range) {
  return {std::max(range.FirstRow, 0), std::min(range.LastRow, plan.Rows.Count() - 1)};
}

// Puts the rows of a change back as target has them. A row that is still as
// the change left it (left) gets target whole, figures included. A row that
// something besides the day-kind commands has changed since (the carried-over
// leave of the evaluation, say) keeps that change: only the days of the change
// are put back and its figures are computed from them.
void PutRows(TPlan& plan, const TPlanChange& change, const std::vector<TPlanRow>& target,
             const std::vector<TPlanRow>& left) {
  const int firstDay = std::max(change.FirstDay, 1);
  for (size_t i = 0; i < target.size(); ++i) {
    TPlanRow* row = plan.Rows.At(change.FirstRow + static_cast<int>(i));
    if (!row) continue;
    if (i < left.size() && *row == left[i]) {
      *row = target[i];
      continue;
    }
    const int lastDay = std::min<int>(change.LastDay, TPlanRow::kMaxDays);
    for (int d = firstDay; d <= lastDay; ++d) {
      row->Days[static_cast<size_t>(d)] = target[i].Days[static_cast<size_t>(d)];
    }
    row->Compute();
  }
  plan.Modified = true;
  if (plan.Department) InvalidateStaffing(*plan.Department);
  NotifyPlanChanged(plan);
}

}  // namespace

void TPlanHistory::Record(TPlanChange change) {
  changes_.resize(done_);
  changes_.push_back(std::move(change));
  done_ = changes_.size();
}

const TPlanChange* TPlanHistory::Undo() {
  if (!CanUndo()) return nullptr;
  return &changes_[--done_];
}

const TPlanChange* TPlanHistory::Redo() {
  if (!CanRedo()) return nullptr;
  return &changes_[done_++];
}

TPlanHistory& HistoryOf(const TPlan& plan) {
  return Histories()[&plan];
}

void ForgetHistory(const TPlan& plan) {
  Histories().erase(&plan);
}

void RecordPlanChange(TPlan& plan, const std::vector<TPlanRow>& before) {
  const int rows = std::min(plan.Rows.Count(), static_cast<int>(before.size()));
  int firstRow = -1, lastRow = -1;
  int firstDay = TPlanRow::kMaxDays + 1, lastDay = 0;
  for (int r = 0; r < rows; ++r) {
    const TPlanRow& now = plan.Rows[r];
    const TPlanRow& was = before[static_cast<size_t>(r)];
    if (now == was) continue;
    if (firstRow < 0) firstRow = r;
    lastRow = r;
    for (int d = 1; d <= TPlanRow::kMaxDays; ++d) {
      if (now.Days[static_cast<size_t>(d)] == was.Days[static_cast<size_t>(d)]) continue;
      firstDay = std::min(firstDay, d);
      lastDay = std::max(lastDay, d);
    }
  }
  if (firstRow < 0) return;
  // Rows whose figures alone changed mark their first day.
  if (lastDay == 0) firstDay = lastDay = 1;
  TPlanChange change;
  change.FirstRow = firstRow;
  change.FirstDay = firstDay;
  change.LastDay = lastDay;
  for (int r = firstRow; r <= lastRow; ++r) {
    change.Before.push_back(before[static_cast<size_t>(r)]);
    change.After.push_back(plan.Rows[r]);
  }
  HistoryOf(plan).Record(std::move(change));
}

void SetDayMarkWithUndo(TPlan& plan, const TMarkedRange& range, DayWord value) {
  const auto [first, last] = RowsOf(plan, range);
  TPlanChange change;
  change.FirstRow = first;
  change.FirstDay = range.FirstDay;
  change.LastDay = range.LastDay;
  for (int r = first; r <= last; ++r) change.Before.push_back(plan.Rows[r]);
  SetDayMark(plan, range, value);
  // The warnings of the command may have let another command run; the rows
  // are taken as they are now.
  for (int r = first; r <= last && r < plan.Rows.Count(); ++r) change.After.push_back(plan.Rows[r]);
  change.Before.resize(change.After.size());
  // A command that changed nothing (leave on a weekend, say) leaves nothing to
  // take back, so that undo takes back the last command that did something.
  if (change.After != change.Before) HistoryOf(plan).Record(std::move(change));
}

const TPlanChange* UndoDayMark(TPlan& plan) {
  const TPlanChange* change = HistoryOf(plan).Undo();
  if (change) PutRows(plan, *change, change->Before, change->After);
  return change;
}

const TPlanChange* RedoDayMark(TPlan& plan) {
  const TPlanChange* change = HistoryOf(plan).Redo();
  if (change) PutRows(plan, *change, change->After, change->Before);
  return change;
}

}  // namespace zep
