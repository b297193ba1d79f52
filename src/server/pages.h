// The server's pages as HTML: German, usable without JavaScript, every text that is not the
// server's own escaped.
#pragma once

#include <string>
#include <vector>

#include "server/leave_requests.h"
#include "server/leave_view.h"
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

// Mein Urlaub: the figures, the year as month rows and the employee's requests.
std::string LeavePage(const TPageFrame& frame, const TEmployeeYear& year,
                      const std::vector<TLeaveRequest>& requests, const std::string& notice);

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
