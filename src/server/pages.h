// The server's pages as HTML: German, usable without JavaScript, every text that is not the
// server's own escaped.
#pragma once

#include <string>
#include <vector>

#include "server/leave_requests.h"
#include "server/leave_view.h"
#include "server/request_decisions.h"
#include "server/team_view.h"
#include "server/web_accounts.h"

namespace server {

// What every page of a logged-in account carries: its name in the header, the navigation, and
// the logout form with the session's CSRF token.
struct TPageFrame {
  std::string Title;  // UTF-8, the server's own
  const TWebAccount* Account = nullptr;
  std::string Csrf;    // the session's token
  std::string Active;  // the path of the page, to mark it in the navigation
};

// A whole page around body (which is HTML already).
std::string Page(const TPageFrame& frame, const std::string& body);

// Anmelden: the form with its CSRF token, the name as typed and a message (UTF-8, may be empty).
std::string LoginPage(const std::string& csrf, const std::string& name, const std::string& message);

// What came of an action, shown above a page: a text and the warnings it brought. Error marks
// the text as a refusal.
struct TPageNotice {
  std::string Text;  // UTF-8; nothing is shown when it is empty
  bool Error = false;
  std::vector<std::string> Warnings;
};

// Mein Urlaub: the figures, the year as month rows and the employee's requests, each that can
// still be withdrawn with its button.
std::string LeavePage(const TPageFrame& frame, const TEmployeeYear& year,
                      const std::vector<TLeaveRequest>& requests, const TPageNotice& notice);

// What the request form shows: the values as typed and what the check found.
struct TRequestForm {
  std::string From;  // JJJJ-MM-TT as the date field gives it
  std::string To;
  std::string Kind;
  std::string Comment;
  std::string Error;                  // a refusal or a wrong entry
  std::vector<std::string> Warnings;  // the planner's warnings
  bool Checked = false;               // the check ran and found the request possible
};
// Antrag stellen.
std::string RequestPage(const TPageFrame& frame, const TRequestForm& form);
// The page after a request was made: its number and the warnings it was made with.
std::string RequestMadePage(const TPageFrame& frame, const TLeaveRequest& request,
                            const std::vector<std::string>& warnings);

// Anträge: the requests of a department that wait for the account's decision, each with what
// approving it would do and the forms to decide it, then those decided. departments are the
// folder's, offered to choose from when there is more than one the account may see.
std::string RequestsPage(const TPageFrame& frame, const TRequestsOverview& overview,
                         const std::vector<std::string>& departments, const TPageNotice& notice);

// Team: who of the department is away on each day of a month, or of the twelve months of a year
// (yearView), with the groups and the departments to choose from.
std::string TeamPage(const TPageFrame& frame, const TTeamView& view,
                     const std::vector<std::string>& departments, bool yearView);

// The German word of a request's state: offen, genehmigt, …, Stornierung beantragt, storniert.
std::string StateTitle(TRequestState state);

// A page that says only what went wrong (403, 404, 500 ...).
std::string MessagePage(const TPageFrame& frame, const std::string& title,
                        const std::string& message);

// The style sheet of the kinds' colours, a class c0, c1, ... per position in the colour table,
// with a text colour that reads well on each.
std::string KindStyles();

// The German title of a request kind word.
std::string KindTitle(const std::string& word);
// "1,5": a figure with one decimal and a decimal comma, as the evaluation writes it.
std::string Figure(double value);

}  // namespace server
