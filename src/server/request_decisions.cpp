// Deciding requests for leave: approving marks the plan as the planner does, declining records a
// reason, withdrawing is the employee's own; and what each open request would do to the plan.
#include "server/request_decisions.h"

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>

#include "core/departments/department.h"
#include "core/plans/day_marks.h"
#include "core/plans/kind_words.h"
#include "core/plans/plan.h"
#include "core/plans/staffing.h"
#include "platform/files.h"
#include "platform/text.h"
#include "server/engine_gate.h"
#include "server/iso_dates.h"
#include "server/leave_view.h"
#include "server/request_plan.h"

namespace server {

namespace {

// Handles one decision on a leave request and lists the requests an account may decide. A decision
// first reads the requests file to check rights, then does its real work in the callback given to
// ChangeRequest, where an approval saves the year's plan before the request takes its new state.
// The listing runs the same row lookup and marking on plans held in memory and undoes each trial.
// Both set the engine's earlier messages aside while they work and put them back afterwards, so
// that the warnings shown belong to the request at hand.
const std::string kNoSuchRequest = "Diesen Antrag gibt es nicht.";

std::string JoinMessages(const std::vector<TEngineMessage>& messages) {
  std::string text;
  for (const TEngineMessage& m : messages) text += (text.empty() ? "" : " ") + m.Text;
  return text;
}

// The words complete a sentence such as "Antrag Nr. 7 ist schon genehmigt." A value outside the
// enum gives an empty string.
std::string StateText(TRequestState state) {
  switch (state) {
    case TRequestState::Open:
      return "offen";
    case TRequestState::Approved:
      return "genehmigt";
    case TRequestState::Declined:
      return "abgelehnt";
    case TRequestState::Withdrawn:
      return "zurückgezogen";
    case TRequestState::CancelAsked:
      return "zur Stornierung beantragt";
    case TRequestState::Cancelled:
      return "storniert";
  }
  return std::string();
}

// The request's days in the plan of their year: the employee's row and the days of the year.
struct TPlanDays {
  // Stays -1 when the plan has no department or the department does not have the employee.
  int Row = -1;
  int FirstDay = 0;
  int LastDay = 0;
};

// Finds the request's row and days in an open plan; false with the reason when it has none.
bool FindPlanDays(const zep::TPlan& plan, const TLeaveRequest& r, TPlanDays& days,
                  std::string& why) {
  // The employee's position in the department serves as the row index in the plan, so it is also
  // checked against the number of plan rows.
  days.Row = plan.Department ? zep::EmployeePosition(*plan.Department, r.Employee) : -1;
  if (days.Row < 0 || days.Row >= plan.Rows.Count()) {
    why = "Im Plan " + platform::FileNamePart(plan.FileName) + " gibt es keine Zeile für den " +
          "Mitarbeiter " + std::to_string(r.Employee) + ".";
    return false;
  }
  int16_t d1, m1, y1, d2, m2, y2;
  zep::JulianDayToDate(r.From, d1, m1, y1);
  zep::JulianDayToDate(r.To, d2, m2, y2);
  // A plan covers one year, so both ends must lie in it. A request from 29 December 2025 to 2
  // January 2026 is looked up in the plan of 2025 and refused here, because its last day has the
  // year 2026.
  if (y1 != plan.Year || y2 != plan.Year) {
    why = "Der Antrag reicht über das Jahr " + std::to_string(plan.Year) + " des Plans hinaus.";
    return false;
  }
  days.FirstDay = zep::DayOfYear(d1, m1, y1);
  days.LastDay = zep::DayOfYear(d2, m2, y2);
  return true;
}

// The plan file of the year of the request's first day.
std::string PlanFileOf(const std::string& departmentFile, const TLeaveRequest& r) {
  int16_t d = 0, m = 0, y = 0;
  zep::JulianDayToDate(r.From, d, m, y);
  return zep::PlanFileName(departmentFile, y);
}

// Marks the plan for an approval (cancel false) or for the approval of a cancellation (cancel
// true) and saves it; false with outcome's status and error when nothing was saved.
bool MarkAndSave(TEngineRun& run, const std::string& departmentFile, const TLeaveRequest& r,
                 bool cancel, TActionOutcome& outcome) {
  // The default for refusals caused by the state of the request or the plan. The branches where a
  // file cannot be read or written replace it with 503.
  outcome.Status = 409;
  std::string kindError;
  const std::optional<zep::DayWord> value = zep::KindOfWord(r.Kind, kindError);
  if (!value) {
    outcome.Error = "Die Art " + r.Kind + " des Antrags gibt es nicht (mehr): " + kindError;
    return false;
  }
  const std::string planFile = PlanFileOf(departmentFile, r);
  if (!platform::FileExists(planFile)) {
    outcome.Error = "Den Plan " + platform::FileNamePart(planFile) + " gibt es nicht.";
    return false;
  }
  // What the engine said before belongs to the log, not to this request's warnings.
  std::vector<TEngineMessage> earlier = run.TakeMessages();
  // Puts the messages back on every way out, early returns included. It holds a reference, so
  // whatever is appended to earlier further down goes back too; earlier must therefore be declared
  // before it and outlive it.
  struct TPutBack {
    TEngineRun& Run;
    std::vector<TEngineMessage>& Messages;
    ~TPutBack() { Run.PutBack(std::move(Messages)); }
  } putBack{run, earlier};

  const TRequestPlan plan(planFile, TRequestPlan::TRead::Steadily);
  zep::TPlan* p = plan.get();
  if (!p) {
    outcome.Status = 503;
    outcome.Error = "Der Plan " + platform::FileNamePart(planFile) +
                    " kann gerade nicht gelesen werden. " + JoinMessages(run.TakeMessages());
    return false;
  }
  // Must come before FindPlanDays, which relies on rows and employees standing in the same order.
  if (p->RowsOutOfStep) {
    outcome.Error =
        platform::AnsiToUtf8(zep::RowsOutOfStepMessage(*p, zep::Text::PlanRowsOutOfStep));
    return false;
  }
  // Asked before the plain ReadOnly test, which would also be true here: a plan held by someone is
  // a 409 that names the holder, any other write protection a 503.
  if (p->ReadOnly && !p->HeldBy.User.empty()) {
    outcome.HeldBy = platform::AnsiToUtf8(p->HeldBy.Describe());
    outcome.Error = "Plan wird gerade von " + outcome.HeldBy +
                    " bearbeitet; der Antrag bleibt offen, bis der Plan wieder frei ist.";
    return false;
  }
  if (p->ReadOnly) {
    outcome.Status = 503;
    outcome.Error = "Der Plan " + platform::FileNamePart(planFile) + " ist schreibgeschützt.";
    return false;
  }
  TPlanDays days;
  if (!FindPlanDays(*p, r, days, outcome.Error)) return false;
  // Moves what opening the plan reported to the earlier messages, so that the next TakeMessages
  // yields only what the marking itself says.
  for (TEngineMessage& m : run.TakeMessages()) earlier.push_back(std::move(m));
  if (!cancel) {
    // The marking of zep plan mark for one employee and the request's days.
    const TStaffingProbe probe(*p, days.Row, days.FirstDay, days.LastDay);
    // The probe and the copy of the row must both be taken before SetDayMark, because After
    // compares with the row as it was.
    const zep::TPlanRow before = p->Rows[days.Row];
    zep::SetDayMark(*p, zep::TMarkedRange::Between(days.Row, days.FirstDay, days.Row, days.LastDay),
                    *value);
    for (const TEngineMessage& m : run.TakeMessages()) outcome.Warnings.push_back(m.Text);
    for (std::string& w : StaffingWarnings(probe.After(before), TStaffingTense::Does))
      outcome.Warnings.push_back(std::move(w));
  } else {
    // Only the days that still carry the request's kind become working days again: a day the
    // planner has marked otherwise since (a Fehltag during the leave, say) keeps its mark.
    for (int d = days.FirstDay; d <= days.LastDay; ++d) {
      // Tests for a shared bit, day by day. If a request covers days 100 to 104 and day 102 has
      // since been given a mark without the kind's bits, days 100, 101, 103 and 104 become working
      // days and 102 is left alone.
      if ((p->Rows[days.Row].Day(d) & *value) == 0) continue;
      zep::TMarkedRange day;
      day.FirstRow = day.LastRow = days.Row;
      day.FirstDay = day.LastDay = d;
      zep::SetDayMark(*p, day, zep::dkWorkday);
    }
    for (const TEngineMessage& m : run.TakeMessages()) outcome.Warnings.push_back(m.Text);
  }
  // Up to here the marks exist only in memory. When saving fails, the warnings are dropped, since
  // they describe marks that were not stored.
  if (!zep::SavePlan(*p)) {
    outcome.Status = 503;
    outcome.Error = "Der Plan " + platform::FileNamePart(planFile) +
                    " konnte nicht gespeichert werden. " + JoinMessages(run.TakeMessages());
    outcome.Warnings.clear();
    return false;
  }
  // A save may report what it did (a recovered change); it goes to the log.
  for (TEngineMessage& m : run.TakeMessages()) earlier.push_back(std::move(m));
  return true;
}

}  // namespace

// Status and Error are set ahead of each group of checks, so a plain return carries the right
// refusal: 404 until the actor is known to be concerned with the request, then 403 for rights,
// then 422 for the reason text. This first reading serves the rights only; the request's state is
// judged later, inside ChangeRequest.
TActionOutcome ActOnRequest(TEngineRun& run, const TServedFolder& folder, const TActor& actor,
                            const std::string& department, int id, TRequestAction action,
                            const std::string& reason, zep::JulianDay today) {
  TActionOutcome outcome;
  outcome.Status = 404;
  outcome.Error = kNoSuchRequest;
  const std::optional<std::string> file = folder.DepartmentFile(department);
  // A department the actor may not see gets the same answer as one that does not exist.
  if (!file || !actor.Access.SeesDepartment(*file)) return outcome;
  const std::string requestsFile = RequestsFileName(*file);
  std::vector<TLeaveRequest> all;
  std::string error;
  if (!ReadRequests(requestsFile, all, error)) {
    outcome.Status = 500;
    outcome.Error = error;
    return outcome;
  }
  const auto it =
      std::find_if(all.begin(), all.end(), [id](const TLeaveRequest& r) { return r.Id == id; });
  if (it == all.end()) return outcome;
  bool decides = false;
  {
    zep::TDepartment* read = zep::OpenDepartment(*file);
    if (!read) {
      outcome.Status = 500;
      outcome.Error = "Die Abteilung " + department + " kann nicht gelesen werden. " +
                      JoinMessages(run.TakeMessages());
      return outcome;
    }
    decides = actor.Access.DecidesFor(*file, *read, it->Employee);
  }
  const bool own = actor.Access.IsOwn(*file, it->Employee);
  // Someone who neither made the request nor may decide it gets the 404 of an unknown number, and
  // so does not learn that the request exists.
  if (!own && !decides) return outcome;
  outcome.Status = 403;
  if (action == TRequestAction::Withdraw && !own) {
    outcome.Error = "Zurückziehen kann einen Antrag nur, wer ihn gestellt hat.";
    return outcome;
  }
  // Whoever gets here without the right to decide made the request. An account that otherwise
  // decides requests is therefore told that its own ones go to somebody else.
  if (action != TRequestAction::Withdraw && !decides) {
    outcome.Error = actor.Access.DecidesRequests()
                        ? "Über eigene Anträge entscheidet ein anderer Genehmiger oder die "
                          "Verwaltung."
                        : "Über Anträge entscheiden Genehmiger und die Verwaltung.";
    return outcome;
  }
  outcome.Status = 422;
  // Checked for every action, not just for declining, because decided stores the reason with the
  // request. The limit counts bytes, so an umlaut in UTF-8 takes two.
  if (!IsKeepableText(reason, kMaxCommentBytes)) {
    outcome.Error = "Die Begründung darf höchstens " + std::to_string(kMaxCommentBytes) +
                    " Bytes lang sein und keine Steuerzeichen enthalten.";
    return outcome;
  }
  // A reason of nothing but blanks, tabs and line breaks counts as missing.
  if (action == TRequestAction::Decline &&
      reason.find_first_not_of(" \t\r\n") == std::string::npos) {
    outcome.Error = "Für eine Ablehnung ist eine Begründung nötig.";
    return outcome;
  }

  const std::string now = IsoMoment(std::time(nullptr));
  bool planSaved = false;
  // The status for a callback that returns false. 409 fits a state that does not allow the action;
  // the callback replaces it where another status applies.
  int refusal = 409;
  const TRequestChange change = ChangeRequest(
      requestsFile, id,
      [&](TLeaveRequest& r, std::string& why) {
        // The request as the file holds it now: another approver may have decided it since.
        const std::string number = "Antrag Nr. " + std::to_string(r.Id);
        // Returns true so that a case can return its result directly as the sign to write the
        // request. An earlier decision's name, moment and reason are overwritten.
        auto decided = [&](TRequestState state) {
          r.State = state;
          r.DecidedBy = actor.Name;
          r.DecidedAt = now;
          r.Reason = reason;
          return true;
        };
        switch (action) {
          case TRequestAction::Withdraw:
            // An open request has no marks in the plan and can end at once. An approved one has,
            // so it only changes to CancelAsked and waits for an approver, whose approval then
            // clears the days.
            if (r.State == TRequestState::Open) return decided(TRequestState::Withdrawn);
            if (r.State == TRequestState::Approved) {
              // Leave that starts today still passes; only a first day before today is refused.
              if (r.From < today) {
                refusal = 422;
                why =
                    "Urlaub, der schon begonnen hat, kann hier nicht storniert werden; bitte "
                    "beim Genehmiger oder der Verwaltung melden.";
                return false;
              }
              r.State = TRequestState::CancelAsked;
              r.CancelAskedAt = now;
              return true;
            }
            why = number + " ist " + StateText(r.State) + " und kann nicht zurückgezogen werden.";
            return false;
          case TRequestAction::Decline:
            if (r.State == TRequestState::Open) return decided(TRequestState::Declined);
            // A refused cancellation leaves the leave approved, with the refusal's reason.
            if (r.State == TRequestState::CancelAsked) return decided(TRequestState::Approved);
            why = number + " ist schon " + StateText(r.State) + ".";
            return false;
          case TRequestAction::Approve: {
            if (!AwaitsDecision(r.State)) {
              why = number + " ist schon " + StateText(r.State) + ".";
              return false;
            }
            const bool cancel = r.State == TRequestState::CancelAsked;
            TActionOutcome marked;
            // The plan is saved before the request changes state. If that fails, the request keeps
            // its state and can be approved again later, and no approval is recorded without its
            // marks.
            if (!MarkAndSave(run, *file, r, cancel, marked)) {
              refusal = marked.Status;
              outcome.HeldBy = marked.HeldBy;
              why = marked.Error;
              return false;
            }
            planSaved = true;
            outcome.Warnings = marked.Warnings;
            // Kept with the request as well, so the warnings it was approved with can be read
            // later.
            r.Warnings = marked.Warnings;
            return decided(cancel ? TRequestState::Cancelled : TRequestState::Approved);
          }
        }
        return false;
      },
      outcome.Request, error);
  outcome.Error = error;
  switch (change) {
    case TRequestChange::Written:
      outcome.Status = 200;
      outcome.Error.clear();
      break;
    case TRequestChange::NotFound:
      outcome.Status = 404;
      outcome.Error = kNoSuchRequest;
      break;
    case TRequestChange::Refused:
      outcome.Status = refusal;
      break;
    case TRequestChange::Failed:
      outcome.Status = 503;
      if (planSaved) {
        // The plan is marked, but the file does not say so: the one case a person must repair.
        outcome.Status = 500;
        outcome.Error =
            "Der Plan ist gespeichert, aber die Entscheidung konnte nicht in der "
            "Antragsdatei festgehalten werden: " +
            error;
      }
      break;
  }
  if (change != TRequestChange::Written) outcome.Warnings.clear();
  return outcome;
}

// Sorts the requests the actor may decide into waiting and decided ones. A waiting request is
// listed even if it cannot be tried on a plan; its Note then says why.
TRequestsOverview ReadRequestsToDecide(TEngineRun& run, const TServedFolder& folder,
                                       const TActor& actor, const std::string& department) {
  TRequestsOverview view;
  const std::optional<std::string> file = folder.DepartmentFile(department);
  if (!file || !actor.Access.SeesDepartment(*file)) {
    view.Status = 404;
    view.Error = "Die Abteilung " + department + " gibt es in diesem Ordner nicht.";
    return view;
  }
  view.Department = DepartmentBaseName(*file);
  std::vector<TLeaveRequest> all;
  if (!ReadRequests(RequestsFileName(*file), all, view.Error)) {
    view.Status = 500;
    return view;
  }
  // The plans of the pending requests' years, each read once; what each request would do is
  // tried on its plan in memory and taken back, and the plans are closed unsaved.
  std::map<std::string, std::unique_ptr<TRequestPlan>> plans;
  std::vector<TEngineMessage> earlier = run.TakeMessages();
  for (const TLeaveRequest& r : all) {
    zep::TDepartment* read = zep::OpenDepartment(*file);
    if (!read) {
      view.Status = 500;
      view.Error = "Die Abteilung " + department + " kann nicht gelesen werden.";
      // Leaves only the loop: the messages are still put back and the lists reversed below.
      break;
    }
    if (!actor.Access.DecidesFor(*file, *read, r.Employee)) continue;
    std::string name;
    if (const zep::TEmployee* e = zep::FindEmployee(*read, r.Employee)) {
      name = platform::AnsiToUtf8(e->FirstName);
      name += (name.empty() ? "" : " ") + platform::AnsiToUtf8(e->Name);
    } else {
      name = "Nr. " + std::to_string(r.Employee);
    }
    if (!AwaitsDecision(r.State)) {
      // Decided and EmployeeNames belong together by index, so they must grow and be reversed
      // together. A pending request carries its name itself.
      view.Decided.push_back(r);
      view.EmployeeNames.push_back(name);
      continue;
    }
    TPendingRequest pending;
    pending.Request = r;
    pending.EmployeeName = name;
    const std::string planFile = PlanFileOf(*file, r);
    // Requests of the same year share one open plan. For a missing file the entry stays null,
    // which leads to the note below.
    auto& plan = plans[planFile];
    if (!plan && platform::FileExists(planFile)) plan = std::make_unique<TRequestPlan>(planFile);
    zep::TPlan* p = plan ? plan->get() : nullptr;
    TPlanDays days;
    std::string why;
    if (!p) {
      pending.Note = "Den Plan " + platform::FileNamePart(planFile) + " gibt es nicht.";
    } else if (!FindPlanDays(*p, r, days, why)) {
      pending.Note = why;
    } else if (r.State == TRequestState::CancelAsked) {
      pending.Note =
          "Die Stornierung macht die Tage, die noch so eingetragen sind, wieder zu Arbeitstagen.";
    } else {
      // A held plan does not prevent the trial, since nothing is saved; the holder is only
      // reported.
      if (p->ReadOnly && !p->HeldBy.User.empty())
        view.HeldBy = platform::AnsiToUtf8(p->HeldBy.Describe());
      std::string kindError;
      const std::optional<zep::DayWord> value = zep::KindOfWord(r.Kind, kindError);
      if (value) {
        const TStaffingProbe probe(*p, days.Row, days.FirstDay, days.LastDay);
        const zep::TPlanRow before = p->Rows[days.Row];
        // Discards what opening the plan or earlier steps reported, so that only messages of this
        // marking become the request's warnings.
        run.TakeMessages();
        zep::SetDayMark(*p,
                        zep::TMarkedRange::Between(days.Row, days.FirstDay, days.Row, days.LastDay),
                        *value);
        for (const TEngineMessage& m : run.TakeMessages()) pending.Warnings.push_back(m.Text);
        pending.Staffing = probe.After(before);
        for (std::string& w : StaffingWarnings(pending.Staffing, TStaffingTense::Would))
          pending.Warnings.push_back(std::move(w));
        // Taken back, so that the next request is tried on the plan as it is.
        p->Rows[days.Row] = before;
        // The row was put back directly and not through SetDayMark, so the department's staffing
        // must be invalidated here, or the next probe could still count the days just tried.
        zep::InvalidateStaffing(*p->Department);
      } else {
        pending.Note = "Die Art " + r.Kind + " gibt es nicht (mehr).";
      }
    }
    view.Pending.push_back(std::move(pending));
  }
  run.PutBack(std::move(earlier));
  // Puts the requests that stand last in the file first.
  std::reverse(view.Decided.begin(), view.Decided.end());
  std::reverse(view.EmployeeNames.begin(), view.EmployeeNames.end());
  return view;
}

}  // namespace server
