// zep request: the requests for leave that employees made on the web, listed and decided from
// the command line by the administrator, as the web's approvers decide them.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/departments/department.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "server/engine_gate.h"
#include "server/iso_dates.h"
#include "server/request_decisions.h"
#include "server/request_plan.h"
#include "tool/plan_tool.h"
#include "tool/tool.h"

namespace tool {
namespace {

// The department of a plan and the plan's year, found by opening the plan for a moment.
struct TPlanDepartment {
  // Resolved from the file name the opened plan gives for its department, not from the plan path
  // on the command line. The served folder, the base name and the name of the requests file are
  // all derived from it.
  std::string File;  // the department file
  int Year = 0;
};

// The engine of a request command: a gate of its own over the program directory's settings,
// through which the server's rules run exactly as they run for the web.
class TRequestTool {
 public:
  TRequestTool() : gate_(platform::ProgramDirectory()) {}

  // Reads the settings and finds the plan's department; false after a message.
  bool Prepare(const Arguments& args, const std::string& words) {
    // Without a plan path the command ends with the usage code. The later failures leave exitCode_
    // at kExitError.
    const std::optional<std::string> path = PlanPath(args, words);
    if (!path) {
      exitCode_ = kExitUsage;
      return false;
    }
    const std::string file = platform::ExpandPath(*path);
    if (!platform::FileExists(file)) {
      Fail(words + ": " + file + ": Datei nicht gefunden");
      return false;
    }
    std::string error;
    if (!gate_.ReadSettings(error)) {
      Fail(words + ": die Einstellungen können nicht gelesen werden: " + error);
      return false;
    }
    std::string messages;
    // The plan is open only while this function runs under the gate. The file name and the year
    // are copied into department_, so nothing kept afterwards points into the plan.
    const bool found = gate_.Run([&](server::TEngineRun& run) {
      const server::TRequestPlan plan(file);
      // The messages are taken after the plan was opened, so that they include what opening it
      // reported. They are joined as text, colon, caption: "A" with caption "B" and then "C"
      // without one become "A: B; C". They are used only if the plan was not found.
      for (const server::TEngineMessage& m : run.TakeMessages()) {
        messages +=
            (messages.empty() ? "" : "; ") + m.Text + (m.Caption.empty() ? "" : ": " + m.Caption);
      }
      // A plan without its department counts as not found, since the requests are looked up by the
      // department's file.
      if (!plan.get() || !plan.get()->Department) return false;
      department_.File = platform::ResolvePath(plan.get()->Department->FileName);
      department_.Year = plan.get()->Year;
      return true;
    });
    if (!found) {
      Fail(words + ": " +
           (messages.empty() ? "der Plan " + file + " kann nicht gelesen werden" : messages));
      return false;
    }
    return true;
  }

  // Only of use after Prepare has returned false: it holds kExitError from the start and is not
  // set to success.
  int ExitCode() const { return exitCode_; }
  server::TEngineGate& Gate() { return gate_; }
  const TPlanDepartment& Department() const { return department_; }
  // Needs a Prepare that returned true, as does BaseName, because department_.File is empty until
  // then.
  server::TServedFolder Folder() const {
    return server::TServedFolder(platform::DirectoryPart(department_.File));
  }
  std::string BaseName() const { return server::DepartmentBaseName(department_.File); }

 private:
  server::TEngineGate gate_;
  TPlanDepartment department_;
  int exitCode_ = kExitError;
};

// The administrator, recorded by the name he is logged in with.
server::TActor Administrator() {
  return server::TActor{server::TAccess(), platform::UserName()};
}

int YearOf(zep::JulianDay day) {
  int16_t d = 0, m = 0, y = 0;
  zep::JulianDayToDate(day, d, m, y);
  return y;
}

// Written by length and not as a format, so a percent sign in a comment or a name comes out as it
// is.
void PrintLine(const std::string& utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fputc('\n', stdout);
}

// Tabs separate the fields of a request and a line break ends it, so both become spaces in free
// text. Each character is replaced singly: a CR LF pair leaves two spaces.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// One request as a line: number, state, employee, kind, days, comment, decision.
std::string RequestText(const server::TLeaveRequest& r, const std::string& employee) {
  // Eight fields are always written, even when empty, so their positions stay fixed. A ninth
  // follows only when someone has decided: name, time and, if given, a colon and the reason.
  std::string line = std::to_string(r.Id) + '\t' + server::StateWord(r.State) + '\t' +
                     std::to_string(r.Employee) + '\t' + OneLine(employee) + '\t' + r.Kind + '\t' +
                     server::IsoDate(r.From) + '\t' + server::IsoDate(r.To) + '\t' +
                     OneLine(r.Comment);
  if (!r.DecidedBy.empty())
    line +=
        '\t' + r.DecidedBy + ' ' + r.DecidedAt + (r.Reason.empty() ? "" : ": " + OneLine(r.Reason));
  return line;
}

int RunList(const Arguments& args) {
  TRequestTool tool;
  if (!tool.Prepare(args, "request list")) return tool.ExitCode();
  const server::TServedFolder folder = tool.Folder();
  const server::TActor actor = Administrator();
  // The view is returned by value and outlives the run. The rest of the function works on it
  // without the gate.
  const server::TRequestsOverview view = tool.Gate().Run([&](server::TEngineRun& run) {
    return server::ReadRequestsToDecide(run, folder, actor, tool.BaseName());
  });
  if (!view.Error.empty()) return Fail("request list: " + view.Error);
  // Every request of the plan's year in the order they were made; those that wait for a
  // decision with what approving them would bring.
  struct TListed {
    // Points into view, as Pending does, so view has to stay alive and unchanged while the list is
    // in use.
    const server::TLeaveRequest* Request;
    std::string Employee;
    // Null for a request already decided, which then gets its one line and no details.
    const server::TPendingRequest* Pending;
  };
  std::vector<TListed> listed;
  for (const server::TPendingRequest& p : view.Pending)
    listed.push_back({&p.Request, p.EmployeeName, &p});
  // EmployeeNames runs parallel to Decided: the name at index i belongs to the request at index i.
  for (size_t i = 0; i < view.Decided.size(); ++i)
    listed.push_back({&view.Decided[i], view.EmployeeNames[i], nullptr});
  // Pending and decided requests were added one group after the other. Sorting by number mixes
  // them into one sequence.
  std::sort(listed.begin(), listed.end(),
            [](const TListed& a, const TListed& b) { return a.Request->Id < b.Request->Id; });
  for (const TListed& l : listed) {
    // The first day alone decides the year. A request from 2027-12-28 to 2028-01-05 is listed with
    // the plan of 2027 and not with that of 2028.
    if (YearOf(l.Request->From) != tool.Department().Year) continue;
    PrintLine(RequestText(*l.Request, l.Employee));
    if (!l.Pending) continue;
    for (const server::TGroupStaffing& s : l.Pending->Staffing) {
      PrintLine("    Gruppe " + s.Group + ": mit der Genehmigung mindestens " +
                std::to_string(s.LowestPresent) + " anwesend, nötig sind " +
                std::to_string(s.Minimum));
    }
    for (const std::string& w : l.Pending->Warnings) PrintLine("    Hinweis: " + w);
    if (!l.Pending->Note.empty()) PrintLine("    " + l.Pending->Note);
  }
  // Stands after the list and does not depend on it, so it is printed even if no request matched
  // the year.
  if (!view.HeldBy.empty()) PrintLine("Plan wird gerade von " + view.HeldBy + " bearbeitet.");
  return kExitOk;
}

// Goes through the gate twice: first to read the requests and check number and year, then to carry
// out the action. A wrong number or year thus ends the command before ActOnRequest is called.
int RunDecision(const Arguments& args, const std::string& words, server::TRequestAction action) {
  TRequestTool tool;
  if (!tool.Prepare(args, words)) return tool.ExitCode();
  const server::TServedFolder folder = tool.Folder();
  const int id = args.Number("ID");
  // The request must be one of the plan's year: the number alone names a request of the
  // department, and a decision on the wrong plan's command line is a slip.
  std::vector<server::TLeaveRequest> requests;
  std::string error;
  const bool read = tool.Gate().Run([&](server::TEngineRun&) {
    return server::ReadRequests(server::RequestsFileName(tool.Department().File), requests, error);
  });
  if (!read) return Fail(words + ": " + error);
  const auto it = std::find_if(requests.begin(), requests.end(),
                               [id](const server::TLeaveRequest& r) { return r.Id == id; });
  if (it == requests.end())
    return Fail(words + ": in der Abteilung " + tool.BaseName() + " gibt es keinen Antrag Nr. " +
                std::to_string(id));
  // The same test on the first day as in RunList, so a request that a plan lists can also be
  // decided with that plan.
  if (YearOf(it->From) != tool.Department().Year) {
    return Fail(words + ": Antrag Nr. " + std::to_string(id) + " gehört zum Plan des Jahres " +
                std::to_string(YearOf(it->From)) + ", nicht zu diesem");
  }
  const server::TActor actor = Administrator();
  // The action gets the number and not the entry found above, which served only for the checks.
  // The line printed at the end comes from the request in the outcome, so it shows the state after
  // the decision.
  const server::TActionOutcome outcome = tool.Gate().Run([&](server::TEngineRun& run) {
    return server::ActOnRequest(run, folder, actor, tool.BaseName(), id, action,
                                args.Text("--reason"), server::LocalToday());
  });
  // The outcome carries an HTTP status, as the web needs it. Here 200 is success and any other
  // value becomes an error message with the command's words before it.
  if (outcome.Status != 200) return Fail(words + ": " + outcome.Error);
  // Warnings accompany a decision that has succeeded and leave the exit code alone. They go to
  // standard error, so standard output holds just the request's line.
  for (const std::string& w : outcome.Warnings) {
    const std::string line = "zep: Achtung! " + w + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
  }
  // The employee's name is not looked up here. The fourth field stays empty, but its tab remains
  // and the later fields keep their places.
  PrintLine(RequestText(outcome.Request, std::string()));
  return kExitOk;
}

int RunApprove(const Arguments& args) {
  return RunDecision(args, "request approve", server::TRequestAction::Approve);
}

int RunDecline(const Arguments& args) {
  return RunDecision(args, "request decline", server::TRequestAction::Decline);
}

// Holds what approving and declining share. The upper limit of 999999999 keeps the number within
// the int that RunDecision reads. The command is returned by value, so each registration can go on
// to add its own notes, example and handler.
Command DecisionCommand(const std::string& words, const std::string& summary,
                        const std::string& reasonHelp) {
  Command command = PlanCommand(words, summary);
  command.Arg("ID", ValueKind::Number(1, 999999999, "Antragsnummer"))
      .Option("--reason", "TEXT", reasonHelp);
  return command;
}

const Registrar kList(
    PlanCommand("request list", "zeigt die Anträge aus dem Web zum Jahr eines Plans")
        .Note("Je Antrag eine Zeile: Nummer, Status, Mitarbeiternummer, Name, Art, von, bis,")
        .Note("Kommentar und die Entscheidung; unter einem offenen Antrag, was seine")
        .Note("Genehmigung für die Besetzung der Gruppen hieße, und die Hinweise des Planers.")
        .Example("zep request list VERKAUF.027")
        .Run(RunList));
const Registrar kApprove(
    DecisionCommand("request approve",
                    "genehmigt einen Antrag: trägt die Tage wie plan mark ein und speichert",
                    "ein Kommentar zur Genehmigung")
        .Note("Ein Antrag auf Stornierung wird so genehmigt: die Tage, die noch so eingetragen")
        .Note("sind, werden wieder Arbeitstage. Als Entscheider steht der angemeldete Benutzer")
        .Note("im Antrag. Hat ein Planer den Plan offen, bleibt der Antrag offen.")
        .Example("zep request approve VERKAUF.027 3")
        .Run(RunApprove));
// The reason is an ordinary option here too, not a required one. RunDecision hands its text on to
// ActOnRequest without a check of its own, and a refusal comes back as the outcome's error.
const Registrar kDecline(
    DecisionCommand("request decline", "lehnt einen Antrag (oder seine Stornierung) ab",
                    "die Begründung, ohne die nichts abgelehnt wird")
        .Example("zep request decline VERKAUF.027 4 --reason \"Inventur in dieser Woche\"")
        .Run(RunDecline));

}  // namespace
}  // namespace tool
