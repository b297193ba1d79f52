// The undo and redo history of the day-kind commands, one per open plan.
#pragma once

#include <vector>

#include "core/plans/day_kind.h"
#include "core/plans/day_marks.h"
#include "core/plans/plan_row.h"

namespace zep {

class TPlan;

// One day-kind command: the rows it touched as they were before and after.
struct TPlanChange {
  int FirstRow = 0;
  int FirstDay = 1;
  int LastDay = 0;
  std::vector<TPlanRow> Before;
  std::vector<TPlanRow> After;
};

// The commands of one plan that can be taken back and done again. A new
// command drops what was taken back. Only day-kind commands are recorded.
class TPlanHistory {
 public:
  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < changes_.size(); }
  void Record(TPlanChange change);
  // The change taken back or done again, or nullptr when there is none.
  const TPlanChange* Undo();
  const TPlanChange* Redo();

 private:
  std::vector<TPlanChange> changes_;
  size_t done_ = 0;
};

// The history of an open plan (made on first use).
TPlanHistory& HistoryOf(const TPlan& plan);
// Drops the history of a plan, when it is closed.
void ForgetHistory(const TPlan& plan);

// Records what changed the plan since its rows were before (all rows, as
// they were), as one change that can be taken back: narrowed to the rows and
// the days that differ, which undo and redo then mark. Nothing is recorded
// when nothing differs.
void RecordPlanChange(TPlan& plan, const std::vector<TPlanRow>& before);

// A day-kind command on the range of the plan (SetDayMark with its checks
// and messages), recorded so that it can be taken back.
void SetDayMarkWithUndo(TPlan& plan, const TMarkedRange& range, DayWord value);

// Takes back the last day-kind command of the plan or does again the last
// one taken back: the rows get their day words and figures as they were,
// the plan is marked modified and the windows are told. A row whose carried-over
// leave or other figures were changed since by another command keeps them and
// gets only the days back. Gives the change taken back or done again, nullptr
// when there was nothing to take back or do again.
const TPlanChange* UndoDayMark(TPlan& plan);
const TPlanChange* RedoDayMark(TPlan& plan);

}  // namespace zep
