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

void PutRows(TPlan& plan, int firstRow, const std::vector<TPlanRow>& rows) {
  for (size_t i = 0; i < rows.size(); ++i) {
    if (TPlanRow* row = plan.Rows.At(firstRow + static_cast<int>(i))) *row = rows[i];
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
  if (!change.After.empty()) HistoryOf(plan).Record(std::move(change));
}

bool UndoDayMark(TPlan& plan) {
  const TPlanChange* change = HistoryOf(plan).Undo();
  if (!change) return false;
  PutRows(plan, change->FirstRow, change->Before);
  return true;
}

bool RedoDayMark(TPlan& plan) {
  const TPlanChange* change = HistoryOf(plan).Redo();
  if (!change) return false;
  PutRows(plan, change->FirstRow, change->After);
  return true;
}

}  // namespace zep
