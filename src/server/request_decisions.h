// Deciding requests for leave: approving marks the plan as the planner does, declining records a
// reason, withdrawing is the employee's own; and what each open request would do to the plan.
#pragma once

#include <string>
#include <vector>

#include "core/dates/dates.h"
#include "server/access_rules.h"
#include "server/leave_requests.h"
#include "server/served_folder.h"
#include "server/staffing_probe.h"

namespace server {

class TEngineRun;

// Genehmigen (of an open request, or of a cancellation the employee asked for), Ablehnen (the
// same two, with a reason), Zurückziehen (of an open request; of an approved one it asks to
// cancel it).
enum class TRequestAction { Approve, Decline, Withdraw };

// Who acts, and on which request.
struct TActor {
  TAccess Access;    // what the actor may see and do
  std::string Name;  // recorded as who decided: the account, or the tool's user
};

struct TActionOutcome {
  // 200 done; 403 the role may not do it; 404 the actor may not see the request (or there is
  // none); 409 not now: the request's state, a planner holding the plan, a plan out of step;
  // 422 a reason is missing or cannot be kept; 500 a file cannot be read; 503 a file cannot be
  // written.
  int Status = 0;
  std::string Error;                  // UTF-8, for every status but 200
  std::string HeldBy;                 // "user auf host" when a planner holding the plan is why
  TLeaveRequest Request;              // as it stands afterwards
  std::vector<std::string> Warnings;  // the planner's warnings of the marks, UTF-8
};

// Acts on the request id of the department named department (by its base name). Approving an
// open request marks its days in the plan of its year exactly as zep plan mark marks them, under
// the plan's lock and saved at once, and records the warnings in the request; approving a
// cancellation marks the days that still carry the request's kind as working days. While a
// planner holds the plan nothing is marked and the request stays as it was. The requests file is
// held under its lock from reading the request to recording the decision, so that nobody decides
// the same request meanwhile. Run it through the engine gate.
TActionOutcome ActOnRequest(TEngineRun& run, const TServedFolder& folder, const TActor& actor,
                            const std::string& department, int id, TRequestAction action,
                            const std::string& reason, zep::JulianDay today);

// A request that waits for a decision, with what deciding it would do.
struct TPendingRequest {
  TLeaveRequest Request;
  std::string EmployeeName;              // UTF-8, "Eva Berger"
  std::vector<std::string> Warnings;     // what approving would bring, as the request's check
  std::vector<TGroupStaffing> Staffing;  // the employee's groups with the approval
  std::string Note;  // UTF-8; why the plan could not be asked, when it could not
};

struct TRequestsOverview {
  std::string Error;       // UTF-8; set when the department cannot be shown (nothing else is then)
  int Status = 200;        // 404 or 500 with Error
  std::string Department;  // the base name as the folder spells it
  std::vector<TPendingRequest> Pending;    // those the actor decides, oldest first
  std::vector<TLeaveRequest> Decided;      // those the actor decided or could, newest first
  std::vector<std::string> EmployeeNames;  // the names of Decided's employees, in its order
  std::string HeldBy;  // who holds a plan of the pending requests open, when someone does
};

// The requests of a department that the actor decides. Run it through the engine gate.
TRequestsOverview ReadRequestsToDecide(TEngineRun& run, const TServedFolder& folder,
                                       const TActor& actor, const std::string& department);

}  // namespace server
