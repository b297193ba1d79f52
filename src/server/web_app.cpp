// What the server answers: the pages and the JSON API, the login and the sessions, on top of the
// engine gate.
#include "server/web_app.h"

#include <httplib.h>

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "core/departments/user_file.h"
#include "server/html.h"
#include "server/iso_dates.h"
#include "server/leave_requests.h"
#include "server/leave_view.h"
#include "server/pages.h"
#include "server/request_decisions.h"
#include "server/team_view.h"
#include "server/web_assets.h"

namespace server {

using nlohmann::json;

namespace {

// Turns HTTP requests into work on the shared folder and answers with HTML pages or JSON. Install
// registers the handlers that Routes lists. A handler for a logged-in account calls Authenticate
// first, then compares the CSRF token if it changes something, then reads its parameters, and
// touches the folder's data through gate_.Run. Pages and API share Login, SubmitRequest,
// ActOnRequest and ReadTeam and differ in how they report the outcome. A record per thread carries
// start time and account name to WriteLogLine, which clears it for the next request.
constexpr const char* kSessionCookie = "zep_sitzung";
// The token of the login form, before there is a session: the form must carry the same token
// as this cookie, so that another site cannot log a visitor in under an account of its choice.
constexpr const char* kLoginCookie = "zep_anmeldung";
constexpr const char* kHtml = "text/html; charset=utf-8";
constexpr const char* kJson = "application/json; charset=utf-8";
// Login gives this one text for an unknown name and for a wrong password, so the answer does not
// tell which names exist.
const std::string kWrongLogin = "Name oder Passwort ist falsch.";
const std::string kFormExpired =
    "Das Formular ist abgelaufen oder unvollständig. Bitte die Seite neu laden und noch einmal "
    "absenden.";

// What the log line of the request being answered on this thread names: when the request
// began and which account made it. Each worker of the HTTP library answers one request at a
// time from start to end, so a thread's own record belongs to its current request.
struct TRequestLog {
  // While this is false Start holds no real time, and WriteLogLine reports 0 ms.
  bool Started = false;
  TClock::time_point Start;
  // Empty until Authenticate or Login has accepted the account; the log then shows "-".
  std::string Account;
};
thread_local TRequestLog requestLog;

void NoteAccount(const std::string& name) {
  requestLog.Account = name;
}

// A text for the log: control characters and blanks become "?", so that a request cannot
// write lines of its own into the log or shift its fields.
std::string LogField(const std::string& text) {
  // An empty field would leave two blanks in a row and shift the fields after it.
  if (text.empty()) return "-";
  // Limits the length of a field to 300 bytes, since paths come from the client.
  std::string out = text.substr(0, 300);
  for (char& c : out) {
    // The cast keeps bytes from 0x80 up, which are parts of UTF-8 characters, from comparing as
    // negative numbers and being replaced.
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) c = '?';
  }
  return out;
}

void WriteLogLine(const httplib::Request& req, const httplib::Response& res) {
  long long ms = 0;
  if (requestLog.Started) {
    ms = std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - requestLog.Start)
             .count();
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Fills a struct of this call; std::localtime would share one buffer among the worker threads.
  localtime_r(&now, &local);
  char when[40];
  std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S%z", &local);
  std::fprintf(stderr, "%s %s %s %s %d %lldms\n", when, LogField(requestLog.Account).c_str(),
               LogField(req.method).c_str(), LogField(req.path).c_str(), res.status, ms);
  // The thread goes on to serve other requests; without this reset the next one without a login
  // would be logged under this account's name.
  requestLog = TRequestLog();
}

// The value of a cookie of the request; empty when it has none.
std::string CookieValue(const httplib::Request& req, const std::string& name) {
  // A client may send its cookies in more than one Cookie header, so each header is searched and
  // the first match wins.
  const size_t count = req.get_header_value_count("Cookie");
  for (size_t i = 0; i < count; ++i) {
    const std::string header = req.get_header_value("Cookie", i);
    size_t pos = 0;
    while (pos < header.size()) {
      size_t end = header.find(';', pos);
      if (end == std::string::npos) end = header.size();
      std::string pair = header.substr(pos, end - pos);
      pos = end + 1;
      // Pairs after the first begin with a blank. In "a=1; zep_sitzung=ab" the second pair is "
      // zep_sitzung=ab"; without its blank the "=" is at 11, the length of the name, and "ab" is
      // returned.
      const size_t first = pair.find_first_not_of(' ');
      if (first == std::string::npos) continue;
      pair.erase(0, first);
      const size_t eq = pair.find('=');
      // The whole name has to match, not just its beginning. The split is at the first "=", so a
      // value may itself contain that character.
      if (eq != std::string::npos && pair.compare(0, eq, name) == 0 && eq == name.size())
        return pair.substr(eq + 1);
    }
  }
  return std::string();
}

void SendHtml(httplib::Response& res, int status, const std::string& html) {
  res.status = status;
  res.set_content(html, kHtml);
}

void SendJson(httplib::Response& res, int status, const json& body) {
  res.status = status;
  // By default dump throws on text that is not valid UTF-8; with replace it writes a replacement
  // character, and the answer still goes out.
  res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), kJson);
}

void SendJsonError(httplib::Response& res, int status, const std::string& message) {
  SendJson(res, status, json{{"error", message}});
}

void Redirect(httplib::Response& res, const std::string& path) {
  // 303 makes the browser fetch the new address with GET, also after a POST, so reloading the page
  // does not send the form again.
  res.status = 303;
  res.set_header("Location", path);
}

bool IsApi(const httplib::Request& req) {
  // rfind with position 0 looks only at the start of the path, which makes it a prefix test.
  return req.path.rfind("/api/", 0) == 0;
}

// The year a query names (jahr for the pages, year for the API), or this year; empty when it
// names no year of the calendar.
std::optional<int> RequestedYear(const httplib::Request& req, const char* key) {
  const std::string text = req.get_param_value(key);
  // A missing parameter and an empty one such as "?jahr=" both mean the current year.
  if (text.empty()) {
    int16_t d = 0, m = 0, y = 0;
    zep::JulianDayToDate(LocalToday(), d, m, y);
    return y;
  }
  // Exactly four digits: "02027" and "27" are refused, and the sum below stays at 9999 or less.
  if (text.size() != 4) return std::nullopt;
  int year = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    year = year * 10 + (c - '0');
  }
  if (year < zep::kFirstYear || year > zep::kLastYear) return std::nullopt;
  return year;
}

// The common JSON form of a request, used for own requests, for those to decide and for the result
// of an action. ApiRequests adds further fields to it and replaces "warnings" for pending ones.
json RequestJson(const TLeaveRequest& r) {
  return json{{"id", r.Id},
              {"employee", r.Employee},
              {"kind", r.Kind},
              {"from", IsoDate(r.From)},
              {"to", IsoDate(r.To)},
              {"comment", r.Comment},
              {"state", StateWord(r.State)},
              {"requested_by", r.RequestedBy},
              {"requested_at", r.RequestedAt},
              {"decided_by", r.DecidedBy},
              {"decided_at", r.DecidedAt},
              {"reason", r.Reason},
              {"warnings", r.Warnings},
              {"cancel_asked_at", r.CancelAskedAt}};
}

// A whole number of a query or form, 1 to 999999999; empty for anything else.
std::optional<int> PositiveNumber(const std::string& text) {
  // Nine digits give at most 999999999, which fits an int of 32 bits, so the loop needs no
  // overflow test.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int n = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (n < 1) return std::nullopt;
  return n;
}

// The text that says what an action did.
std::string ActionDone(TRequestAction action, const TLeaveRequest& r) {
  const std::string number = "Antrag Nr. " + std::to_string(r.Id);
  // The text follows from the state reached, not from the action alone. Approved can be reached in
  // two ways: by approving, or by declining a cancellation, which leaves the leave in place. For
  // that case the action has to be looked at as well.
  switch (r.State) {
    case TRequestState::Approved:
      return action == TRequestAction::Decline
                 ? "Die Stornierung von " + number + " ist abgelehnt; der Urlaub bleibt genehmigt."
                 : number + " ist genehmigt und im Plan eingetragen.";
    case TRequestState::Declined:
      return number + " ist abgelehnt.";
    case TRequestState::Withdrawn:
      return number + " ist zurückgezogen.";
    case TRequestState::CancelAsked:
      return "Die Stornierung von " + number + " ist beantragt und wartet auf die Entscheidung.";
    case TRequestState::Cancelled:
      return number + " ist storniert; die Tage sind wieder Arbeitstage.";
    // Open has no sentence of its own and gets the general one after the switch.
    case TRequestState::Open:
      break;
  }
  return number + " ist " + StateTitle(r.State) + ".";
}

json StaffingJson(const std::vector<TGroupStaffing>& staffing) {
  json list = json::array();
  for (const TGroupStaffing& s : staffing) {
    json days = json::array();
    for (const zep::JulianDay d : s.ShortDays) days.push_back(IsoDate(d));
    list.push_back(json{{"group", s.Group},
                        {"minimum", s.Minimum},
                        {"lowest_present", s.LowestPresent},
                        {"short_days", days}});
  }
  return list;
}

// "2027-07": the first and last day of the month; empty for anything else.
std::optional<std::pair<zep::JulianDay, zep::JulianDay>> MonthRange(const std::string& text) {
  if (text.size() != 7 || text[4] != '-') return std::nullopt;
  // Adding "-01" leaves the check of year and month to ParseIsoDate. "2027-07" becomes 1 July
  // 2027, and with 31 days in the month the end is that day plus 30, 31 July.
  const std::optional<zep::JulianDay> first = ParseIsoDate(text + "-01");
  if (!first) return std::nullopt;
  int16_t d = 0, m = 0, y = 0;
  zep::JulianDayToDate(*first, d, m, y);
  return std::pair{*first, *first + (zep::DaysInMonth(m, y) - 1)};
}

// A figure as the evaluation gives it: whole and half days.
json FigureJson(double value) {
  // Adding 0.0 turns a negative zero into a plain one, so the JSON does not show "-0.0".
  return value + 0.0;
}

}  // namespace

// The session and account a request comes with.
struct TWebApp::TAuth {
  // The cookie's value, kept so that the logout can end this very session.
  std::string Token;
  TSession Session;
  TWebAccount Account;
};

struct TWebApp::TLoginResult {
  // PostLogin and ApiLogin turn the outcome into a status: Wrong 401, Limited 429, Broken 500. It
  // starts as Wrong, so a login has to be set to Ok explicitly.
  enum class Outcome { Ok, Wrong, Limited, Broken } Result = Outcome::Wrong;
  std::string Message;
  // Set when the login is Limited; it goes out as the Retry-After header, in seconds.
  std::chrono::seconds Wait{0};
  std::string Token;
  std::string Csrf;
  TWebAccount Account;
};

TWebApp::TWebApp(TAppOptions options)
    : options_(std::move(options)),
      folder_(options_.Folder),
      gate_(options_.ProgramDirectory),
      limiter_(options_.Limits) {
  standInModel_ = zep::StandInPasswordField(zep::HashPassword(RandomToken()));
}

TWebApp::~TWebApp() = default;

bool TWebApp::Prepare(std::string& error) {
  if (gate_.ReadSettings(error)) return true;
  error = "die Einstellungen können nicht gelesen werden: " + error;
  return false;
}

// With end set, the value is empty and Max-Age is 0, which makes the browser drop the cookie. The
// path has to be the same in both forms, since a browser treats a cookie of another path as a
// different one.
std::string TWebApp::SessionCookie(const std::string& token, bool end) const {
  std::string cookie = std::string(kSessionCookie) + "=" + (end ? "" : token) +
                       "; Path=/; HttpOnly; SameSite=Strict; Max-Age=" +
                       (end ? "0" : std::to_string(std::chrono::seconds(kSessionLifetime).count()));
  // A browser does not send a Secure cookie over plain HTTP, so the attribute depends on the
  // option.
  if (options_.Secure) cookie += "; Secure";
  return cookie;
}

// Goes from the cookie to the session and from there to the account as the file has it now. Empty
// when there is no cookie, no session for it, no account of that name, a changed password hash or
// no readable accounts file. Handlers treat all of these as not logged in.
std::optional<TWebApp::TAuth> TWebApp::Authenticate(const httplib::Request& req) {
  const std::string token = CookieValue(req, kSessionCookie);
  if (token.empty()) return std::nullopt;
  std::optional<TSession> session = sessions_.Find(token, TClock::now());
  if (!session) return std::nullopt;
  // The account is read afresh: one removed or given a new password since the login has no
  // session any more.
  TAccountList list;
  std::string error;
  const bool read =
      gate_.Run([&](TEngineRun&) { return ReadAccounts(folder_.AccountsFile(), list, error); });
  const TWebAccount* account = read ? list.Find(session->Account) : nullptr;
  if (!read) std::fprintf(stderr, "zep serve: %s\n", error.c_str());
  // The session carries a digest of the password hash from its login. A new password makes a new
  // hash, so the two stop matching.
  if (!account || Digest(account->PasswordHash) != session->PasswordStamp) {
    // Ends the session only if the file could be read. After a read error the request is turned
    // away, but the session stays and works again once the file is readable.
    if (read) sessions_.End(token);
    return std::nullopt;
  }
  NoteAccount(account->Name);
  // Copies session and account, because account points into the local list.
  return TAuth{token, *session, *account};
}

// Asks the limiter first, then reads the accounts, then checks the password, and reports a wrong
// or right result back to the limiter. The session is created last, so no earlier return leaves
// one behind.
TWebApp::TLoginResult TWebApp::Login(const std::string& name, const std::string& password,
                                     const std::string& address) {
  TLoginResult result;
  const TClock::time_point now = TClock::now();
  result.Wait = limiter_.Wait(name, address, now);
  // Returns before the file is read and a password is hashed, so a blocked attempt costs little.
  // It is not reported to the limiter as another failure.
  if (result.Wait.count() > 0) {
    result.Result = TLoginResult::Outcome::Limited;
    result.Message = WaitMessage(result.Wait);
    return result;
  }
  TAccountList list;
  std::string error;
  // The reason goes to stderr, while the visitor gets a general message. The attempt does not
  // count as failed, since the password was not checked.
  if (!gate_.Run([&](TEngineRun&) { return ReadAccounts(folder_.AccountsFile(), list, error); })) {
    std::fprintf(stderr, "zep serve: %s\n", error.c_str());
    result.Result = TLoginResult::Outcome::Broken;
    result.Message =
        "Die Anmeldung ist zurzeit nicht möglich; bitte der Verwaltung Bescheid geben.";
    return result;
  }
  const TWebAccount* account = list.Find(name);
  // An unknown name is checked against a stand-in hash of the cost new passwords get, which is
  // the cost of every account made since, so that its answer takes as long as that for a wrong
  // password; both answers are the same.
  const std::string field = account ? account->PasswordHash : standInModel_;
  bool matches = false;
  {
    // Argon2id takes time and memory by design, so the semaphore limits how many checks run at
    // once. This happens outside gate_.Run, so the hashing does not hold up work on the folder.
    hashing_.acquire();
    matches = zep::PasswordMatches(field, password);
    hashing_.release();
  }
  if (!account || !matches) {
    limiter_.Failed(name, address, now);
    result.Result = TLoginResult::Outcome::Wrong;
    result.Message = kWrongLogin;
    return result;
  }
  limiter_.Succeeded(name);
  result.Result = TLoginResult::Outcome::Ok;
  result.Account = *account;
  // Takes the time anew, since waiting for a slot and hashing may have taken a while since now.
  result.Token = sessions_.Create(account->Name, account->PasswordHash, TClock::now());
  result.Csrf = sessions_.Find(result.Token, TClock::now())->CsrfToken;
  // The login request had no session for Authenticate to find, so the name for the log is noted
  // here. Failed attempts are logged with "-" as the account.
  NoteAccount(account->Name);
  return result;
}

// Sets the hooks that surround every handler and then registers the routes. The pre-routing
// handler starts the log record, the error handler fills empty error answers, and the logger
// writes the line at the end.
void TWebApp::Install(httplib::Server& http) {
  http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    requestLog.Started = true;
    requestLog.Start = TClock::now();
    size_t headerBytes = 0;
    // Each header counts with its name, its value and 4 bytes more: a name of 12 and a value of 16
    // bytes add 32.
    for (const auto& [key, value] : req.headers) headerBytes += key.size() + value.size() + 4;
    if (headerBytes > options_.MaxHeaderBytes) {
      // Handled stops the request before any route. The body is still empty, so the error handler
      // below supplies the text for 431.
      res.status = 431;
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  http.set_logger(WriteLogLine);
  http.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
    // The library calls this for error answers of the handlers too; a page or JSON they have
    // already written must stay.
    if (!res.body.empty()) return;
    std::string message;
    switch (res.status) {
      case 400:
        message = "Die Anfrage ist fehlerhaft.";
        break;
      case 404:
        message = "Diese Seite gibt es nicht.";
        break;
      case 413:
        message = "Die Anfrage ist zu groß.";
        break;
      case 414:
        message = "Die Adresse ist zu lang.";
        break;
      case 431:
        message = "Die Kopfzeilen der Anfrage sind zu groß.";
        break;
      default:
        message = "Die Anfrage konnte nicht beantwortet werden.";
    }
    // API clients get the same JSON shape as from SendJsonError. Others get a page with an empty
    // frame, because no account is known here.
    if (IsApi(req)) {
      res.set_content(json{{"error", message}}.dump(), kJson);
    } else {
      res.set_content(MessagePage(TPageFrame{}, "Fehler " + std::to_string(res.status), message),
                      kHtml);
    }
  });
  http.set_exception_handler(
      [](const httplib::Request& req, httplib::Response& res, const std::exception_ptr& error) {
        std::string what = "unbekannt";
        // An exception_ptr can be examined only by throwing it again. What is not a std::exception
        // is logged as "unbekannt".
        try {
          if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
          what = e.what();
        } catch (...) {
        }
        std::fprintf(stderr, "zep serve: Fehler bei %s %s: %s\n", LogField(req.method).c_str(),
                     LogField(req.path).c_str(), what.c_str());
        // The details go only to stderr. With the body cleared, the error handler writes its
        // general message for the client.
        res.status = 500;
        res.body.clear();
      });
  // Every answer: no caching of what belongs to one account, no framing, no guessing of types,
  // and nothing but the server's own scripts, styles and forms.
  httplib::Headers headers = {
      {"Cache-Control", "no-store"},
      {"X-Content-Type-Options", "nosniff"},
      {"X-Frame-Options", "DENY"},
      {"Referrer-Policy", "same-origin"},
      {"Content-Security-Policy",
       "default-src 'self'; img-src 'self' data:; style-src 'self'; script-src 'self'; "
       "form-action 'self'; frame-ancestors 'none'; base-uri 'none'"},
  };
  // This header makes browsers insist on HTTPS for the host for 31536000 seconds, or 365 days, so
  // it is sent only when the server is set up for that.
  if (options_.Secure) headers.emplace("Strict-Transport-Security", "max-age=31536000");
  http.set_default_headers(headers);

  for (const TRoute& route : Routes()) {
    // Copies the member pointer out of the route, since the list from Routes is gone after the
    // loop while the handler lives on in the server.
    auto handler = [this, method = route.Handler](const httplib::Request& req,
                                                  httplib::Response& res) {
      (this->*method)(req, res);
    };
    // Comparing as std::string compares the text; two const char* would compare addresses. A
    // method other than "GET" is registered as POST.
    if (std::string(route.Method) == "GET") {
      http.Get(route.Pattern, handler);
    } else {
      http.Post(route.Pattern, handler);
    }
  }
}

// Each row holds the method, the pattern the library matches, the path in readable form and the
// handler. Groups in a pattern reach the handler as req.matches: for the actions on a request, 1
// is the number and 2 the word that ApiRequestAction turns into an action. The pattern under
// /static/ admits no slash and one dot, so a name cannot contain a directory.
std::vector<TWebApp::TRoute> TWebApp::Routes() {
  return {
      {"GET", "/", "/", &TWebApp::GetRoot},
      {"GET", "/anmelden", "/anmelden", &TWebApp::GetLogin},
      {"POST", "/anmelden", "/anmelden", &TWebApp::PostLogin},
      {"POST", "/abmelden", "/abmelden", &TWebApp::PostLogout},
      {"GET", "/urlaub", "/urlaub", &TWebApp::GetLeave},
      {"GET", "/antrag", "/antrag", &TWebApp::GetRequestForm},
      {"POST", "/antrag", "/antrag", &TWebApp::PostRequestForm},
      {"GET", "/antraege", "/antraege", &TWebApp::GetRequests},
      {"POST", "/antraege/entscheiden", "/antraege/entscheiden", &TWebApp::PostDecision},
      {"GET", "/team", "/team", &TWebApp::GetTeam},
      {"GET", "/static/([a-z0-9_-]+\\.[a-z]+)", "/static/{name}", &TWebApp::GetStatic},
      {"POST", "/api/v1/login", "/api/v1/login", &TWebApp::ApiLogin},
      {"POST", "/api/v1/logout", "/api/v1/logout", &TWebApp::ApiLogout},
      {"GET", "/api/v1/me", "/api/v1/me", &TWebApp::ApiMe},
      {"GET", "/api/v1/me/days", "/api/v1/me/days", &TWebApp::ApiMeDays},
      {"GET", "/api/v1/requests", "/api/v1/requests", &TWebApp::ApiRequests},
      {"POST", "/api/v1/requests", "/api/v1/requests", &TWebApp::ApiPostRequest},
      {"POST", "/api/v1/requests/([0-9]{1,9})/(approve)", "/api/v1/requests/{id}/approve",
       &TWebApp::ApiRequestAction},
      {"POST", "/api/v1/requests/([0-9]{1,9})/(decline)", "/api/v1/requests/{id}/decline",
       &TWebApp::ApiRequestAction},
      {"POST", "/api/v1/requests/([0-9]{1,9})/(withdraw)", "/api/v1/requests/{id}/withdraw",
       &TWebApp::ApiRequestAction},
      {"GET", "/api/v1/team", "/api/v1/team", &TWebApp::ApiTeam},
      {"GET", "/api/v1/openapi.yaml", "/api/v1/openapi.yaml", &TWebApp::ApiDescription},
  };
}

void TWebApp::GetRoot(const httplib::Request& req, httplib::Response& res) {
  Redirect(res, Authenticate(req) ? "/urlaub" : "/anmelden");
}

void TWebApp::GetLogin(const httplib::Request& req, httplib::Response& res) {
  if (Authenticate(req)) return Redirect(res, "/urlaub");
  std::string token = CookieValue(req, kLoginCookie);
  // An existing token of 64 characters is kept, so login pages open in several tabs all stay
  // valid. Anything else is replaced by a new token.
  if (token.size() != 64) {
    token = RandomToken();
    // Without Max-Age the cookie lasts as long as the browser session, and its path limits it to
    // the login page.
    std::string cookie =
        std::string(kLoginCookie) + "=" + token + "; Path=/anmelden; HttpOnly; SameSite=Strict";
    if (options_.Secure) cookie += "; Secure";
    res.set_header("Set-Cookie", cookie);
  }
  SendHtml(res, 200, LoginPage(token, std::string(), std::string()));
}

void TWebApp::PostLogin(const httplib::Request& req, httplib::Response& res) {
  const std::string token = CookieValue(req, kLoginCookie);
  const std::string name = req.get_param_value("name");
  // The form must repeat the cookie's token. On a mismatch the page comes back with the name
  // filled in, and the password has to be typed again.
  if (!SameToken(token, req.get_param_value("csrf"))) {
    return SendHtml(res, 403, LoginPage(token, name, kFormExpired));
  }
  const TLoginResult login = Login(name, req.get_param_value("passwort"), req.remote_addr);
  switch (login.Result) {
    case TLoginResult::Outcome::Ok:
      res.set_header("Set-Cookie", SessionCookie(login.Token, false));
      return Redirect(res, "/urlaub");
    case TLoginResult::Outcome::Limited:
      res.set_header("Retry-After", std::to_string(login.Wait.count()));
      return SendHtml(res, 429, LoginPage(token, name, login.Message));
    case TLoginResult::Outcome::Wrong:
      return SendHtml(res, 401, LoginPage(token, name, login.Message));
    case TLoginResult::Outcome::Broken:
      return SendHtml(res, 500, LoginPage(token, name, login.Message));
  }
}

void TWebApp::PostLogout(const httplib::Request& req, httplib::Response& res) {
  const std::optional<TAuth> auth = Authenticate(req);
  if (!auth) return Redirect(res, "/anmelden");
  // Without this check a page of another site could log the visitor out by posting here.
  if (!SameToken(auth->Session.CsrfToken, req.get_param_value("csrf"))) {
    TPageFrame frame{"Abmelden", &auth->Account, auth->Session.CsrfToken, ""};
    return SendHtml(res, 403, MessagePage(frame, "Abmelden", kFormExpired));
  }
  // Ending the session on the server is what makes the token useless; the cookie sent after it
  // only tidies up the browser.
  sessions_.End(auth->Token);
  res.set_header("Set-Cookie", SessionCookie(std::string(), true));
  Redirect(res, "/anmelden");
}

void TWebApp::GetLeave(const httplib::Request& req, httplib::Response& res) {
  const std::optional<TAuth> auth = Authenticate(req);
  if (!auth) return Redirect(res, "/anmelden");
  const std::optional<int> year = RequestedYear(req, "jahr");
  if (!year) {
    TPageFrame frame{"Mein Urlaub", &auth->Account, auth->Session.CsrfToken, "/urlaub"};
    return SendHtml(res, 404, MessagePage(frame, "Mein Urlaub", "Dieses Jahr gibt es nicht."));
  }
  SendLeavePage(res, *auth, *year, 200, TPageNotice{});
}

// Shared by GetLeave and by PostDecision after a withdrawal, which is why status and notice come
// from the caller.
void TWebApp::SendLeavePage(httplib::Response& res, const TAuth& auth, int year, int status,
                            const TPageNotice& notice) {
  TPageFrame frame{"Mein Urlaub", &auth.Account, auth.Session.CsrfToken, "/urlaub"};
  TEmployeeYear view;
  std::vector<TLeaveRequest> own;
  std::string requestsError;
  // The year and the requests are read in one run of the gate, so that the page shows both as of
  // the same moment.
  gate_.Run([&](TEngineRun&) {
    view = ReadEmployeeYear(folder_, auth.Account, year, LocalToday());
    if (const std::optional<std::string> file = folder_.DepartmentFile(auth.Account.Department)) {
      std::vector<TLeaveRequest> all;
      if (ReadRequests(RequestsFileName(*file), all, requestsError)) {
        for (TLeaveRequest& r : all) {
          // The file holds the requests of the whole department; only those with the account's own
          // employee number may reach the page.
          if (r.Employee == auth.Account.Employee) own.push_back(std::move(r));
        }
      }
    }
  });
  if (!view.Error.empty()) return SendHtml(res, 200, MessagePage(frame, "Mein Urlaub", view.Error));
  TPageNotice shown = notice;
  // A notice about an action just made takes precedence; the error from reading the requests is
  // shown only when there is none.
  if (!requestsError.empty() && shown.Text.empty()) shown = TPageNotice{requestsError, true, {}};
  SendHtml(res, status, LeavePage(frame, view, own, shown));
}

void TWebApp::GetRequestForm(const httplib::Request& req, httplib::Response& res) {
  const std::optional<TAuth> auth = Authenticate(req);
  if (!auth) return Redirect(res, "/anmelden");
  TPageFrame frame{"Antrag stellen", &auth->Account, auth->Session.CsrfToken, "/antrag"};
  TRequestForm form;
  form.Kind = "urlaub";
  SendHtml(res, 200, RequestPage(frame, form));
}

namespace {

// What came of a request for leave, for the page and the API alike.
struct TRequestOutcome {
  int Status = 0;  // 200 checked, 201 made, 422 refused, 500 or 503 not written
  std::string Error;
  std::vector<std::string> Warnings;
  // Filled in only when the request is to be saved; after a mere check it keeps its defaults.
  TLeaveRequest Request;
};

// Checks a request and, when save is set and nothing refuses it, adds it to the department's
// requests file; both in one run of the gate, so that no other request comes between the check
// and the writing.
TRequestOutcome SubmitRequest(TEngineGate& gate, const TServedFolder& folder,
                              const TWebAccount& account, const std::string& fromText,
                              const std::string& toText, const std::string& kind,
                              const std::string& comment, bool save) {
  TRequestOutcome outcome;
  // The default for the early returns below, which refuse the input. Each other result sets its
  // own status.
  outcome.Status = 422;
  const std::optional<zep::JulianDay> from = ParseIsoDate(fromText);
  const std::optional<zep::JulianDay> to = ParseIsoDate(toText);
  if (!from || !to) {
    outcome.Error = "Bitte den ersten und den letzten Tag als Datum angeben (JJJJ-MM-TT).";
    return outcome;
  }
  // The limit counts bytes, so an umlaut in UTF-8 uses two of them.
  if (!IsKeepableText(comment, kMaxCommentBytes)) {
    outcome.Error = "Der Kommentar darf höchstens " + std::to_string(kMaxCommentBytes) +
                    " Bytes lang sein und keine Steuerzeichen enthalten.";
    return outcome;
  }
  gate.Run([&](TEngineRun& run) {
    const std::optional<std::string> file = folder.DepartmentFile(account.Department);
    if (!file) {
      outcome.Error = "Die Abteilung " + account.Department + " gibt es in diesem Ordner nicht.";
      return;
    }
    const std::string requestsFile = RequestsFileName(*file);
    std::vector<TLeaveRequest> requests;
    // CheckRequest needs the requests already made. If they cannot be read, nothing is checked or
    // written.
    if (!ReadRequests(requestsFile, requests, outcome.Error)) {
      outcome.Status = 500;
      return;
    }
    const TRequestCheck check =
        CheckRequest(run, folder, account, kind, *from, *to, LocalToday(), requests);
    if (!check.Refusal.empty()) {
      outcome.Error = check.Refusal;
      return;
    }
    outcome.Warnings = check.Warnings;
    // From here on the request is acceptable; without save this 200 and the warnings are the whole
    // result.
    outcome.Status = 200;
    if (!save) return;
    TLeaveRequest& r = outcome.Request;
    // Employee and account name come from the login and not from the input, so nobody can file a
    // request for someone else.
    r.Employee = account.Employee;
    r.Kind = kind;
    r.From = *from;
    r.To = *to;
    r.Comment = comment;
    r.State = TRequestState::Open;
    r.RequestedBy = account.Name;
    r.RequestedAt = IsoMoment(std::time(nullptr));
    // A failed write gives 503, apart from the 500 for a file that could not be read. Only after a
    // successful write does the status become 201.
    if (!AppendRequest(requestsFile, r, outcome.Error)) {
      outcome.Status = 503;
      return;
    }
    outcome.Status = 201;
  });
  return outcome;
}

}  // namespace

void TWebApp::PostRequestForm(const httplib::Request& req, httplib::Response& res) {
  const std::optional<TAuth> auth = Authenticate(req);
  if (!auth) return Redirect(res, "/anmelden");
  TPageFrame frame{"Antrag stellen", &auth->Account, auth->Session.CsrfToken, "/antrag"};
  TRequestForm form;
  // The fields are taken over before the token is checked, so that an expired form comes back with
  // what was typed.
  form.From = req.get_param_value("von");
  form.To = req.get_param_value("bis");
  form.Kind = req.get_param_value("art");
  form.Comment = req.get_param_value("kommentar");
  if (!SameToken(auth->Session.CsrfToken, req.get_param_value("csrf"))) {
    form.Error = kFormExpired;
    return SendHtml(res, 403, RequestPage(frame, form));
  }
  // Only "pruefen" asks for a mere check; any other value, and a missing one, makes the request.
  const bool save = req.get_param_value("aktion") != "pruefen";
  const TRequestOutcome outcome = SubmitRequest(gate_, folder_, auth->Account, form.From, form.To,
                                                form.Kind, form.Comment, save);
  if (outcome.Status == 201) {
    return SendHtml(res, 201, RequestMadePage(frame, outcome.Request, outcome.Warnings));
  }
  form.Error = outcome.Error;
  form.Warnings = outcome.Warnings;
  // A 200 returns the same form marked as checked, with its warnings, so that the user can go on
  // to send it. Refusals and failures return the form with the error.
  form.Checked = outcome.Status == 200;
  SendHtml(res, outcome.Status, RequestPage(frame, form));
}

void TWebApp::GetStatic(const httplib::Request& req, httplib::Response& res) {
  const std::string name = req.matches[1];
  // This style sheet is not among the stored assets; it is generated by KindStyles, inside the
  // gate.
  if (name == "farben.css") {
    res.set_content(gate_.Run([](TEngineRun&) { return KindStyles(); }), "text/css; charset=utf-8");
    return;
  }
  // The name is only compared with the list of built-in assets; no file is opened under it.
  for (const TWebAsset& asset : WebAssets()) {
    if (asset.Name == name) {
      res.set_content(asset.Bytes.data(), asset.Bytes.size(), std::string(asset.Type));
      return;
    }
  }
  // Leaves the body empty, so the error handler writes the message.
  res.status = 404;
}

void TWebApp::ApiLogin(const httplib::Request& req, httplib::Response& res) {
  // A form of another site can send only form types; asking for JSON keeps such forms out.
  if (req.get_header_value("Content-Type").rfind("application/json", 0) != 0)
    return SendJsonError(res, 415, "Die Anmeldung erwartet JSON (application/json).");
  // With false as the last argument, bad JSON gives a discarded value instead of an exception.
  const json body = json::parse(req.body, nullptr, false);
  // The order matters: reading a missing key of a const json with [] is undefined, so contains has
  // to come first.
  if (body.is_discarded() || !body.is_object() || !body.contains("name") ||
      !body.contains("password") || !body["name"].is_string() || !body["password"].is_string()) {
    return SendJsonError(res, 400, "Erwartet wird {\"name\": …, \"password\": …}.");
  }
  const TLoginResult login =
      Login(body["name"].get<std::string>(), body["password"].get<std::string>(), req.remote_addr);
  switch (login.Result) {
    case TLoginResult::Outcome::Ok:
      res.set_header("Set-Cookie", SessionCookie(login.Token, false));
      // The CSRF token is part of the answer because a client has to repeat it in X-CSRF-Token for
      // each later POST that changes something.
      return SendJson(res, 200,
                      json{{"account", login.Account.Name},
                           {"role", RoleWord(login.Account.Role)},
                           {"csrf_token", login.Csrf}});
    case TLoginResult::Outcome::Limited:
      res.set_header("Retry-After", std::to_string(login.Wait.count()));
      return SendJsonError(res, 429, login.Message);
    case TLoginResult::Outcome::Wrong:
      return SendJsonError(res, 401, login.Message);
    case TLoginResult::Outcome::Broken:
      return SendJsonError(res, 500, login.Message);
  }
}

void TWebApp::ApiLogout(const httplib::Request& req, httplib::Response& res) {
  const std::optional<TAuth> auth = Authenticate(req);
  if (!auth) return SendJsonError(res, 401, "Nicht angemeldet.");
  // The API takes the token from a header where the pages use a form field. A form of another site
  // cannot set such a header.
  if (!SameToken(auth->Session.CsrfToken, req.get_header_value("X-CSRF-Token")))
    return SendJsonError(res, 403, "X-CSRF-Token fehlt oder ist falsch.");
  sessions_.End(auth->Token);
  res.set_header("Set-Cookie", SessionCookie(std::string(), true));
  SendJson(res, 200, json{{"logged_out", true}});
}

void TWebApp::ApiMe(const httplib::Request& req, httplib::Response& res) {
  const std::optional<TAuth> auth = Authenticate(req);
  if (!auth) return SendJsonError(res, 401, "Nicht angemeldet.");
  const std::optional<int> year = RequestedYear(req, "year");
  if (!year) return SendJsonError(res, 400, "year muss ein Jahr von 1582 bis 2399 sein.");
  const TEmployeeYear view = gate_.Run(
      [&](TEngineRun&) { return ReadEmployeeYear(folder_, auth->Account, *year, LocalToday()); });
  if (!view.Error.empty()) return SendJsonError(res, 404, view.Error);
  const TWebAccount& a = auth->Account;
  SendJson(res, 200,
           json{{"account", {{"name", a.Name}, {"role", RoleWord(a.Role)}, {"mail", a.Mail}}},
                {"employee",
                 {{"department", view.Department},
                  {"number", view.Number},
                  {"name", view.Name},
                  {"first_name", view.FirstName}}},
                {"year", view.Year},
                {"has_plan", view.HasPlan},
                {"figures",
                 {{"entitlement", view.Entitlement},
                  {"taken", FigureJson(view.Taken)},
                  {"planned", FigureJson(view.Planned)},
                  {"remaining", FigureJson(view.Remaining)},
                  {"carried_over", FigureJson(view.CarriedOver)}}}});
}

void TWebApp::ApiMeDays(const httplib::Request& req, httplib::Response& res) {
  const std::optional<TAuth> auth = Authenticate(req);
  if (!auth) return SendJsonError(res, 401, "Nicht angemeldet.");
  const std::optional<int> year = RequestedYear(req, "year");
  if (!year) return SendJsonError(res, 400, "year muss ein Jahr von 1582 bis 2399 sein.");
  const TEmployeeYear view = gate_.Run(
      [&](TEngineRun&) { return ReadEmployeeYear(folder_, auth->Account, *year, LocalToday()); });
  if (!view.Error.empty()) return SendJsonError(res, 404, view.Error);
  json days = json::array();
  // Entry 0 of Days is 1 January, so entry 31 is 1 February.
  const zep::JulianDay first = zep::DateToJulianDay(1, 1, view.Year);
  for (size_t i = 0; i < view.Days.size(); ++i) {
    const TDayCell& cell = view.Days[i];
    days.push_back(json{{"date", IsoDate(first + static_cast<zep::JulianDay>(i))},
                        {"kind", cell.KindWord},
                        {"name", cell.KindName},
                        {"symbol", cell.Symbol},
                        {"lock", cell.Locked}});
  }
  SendJson(res, 200, json{{"year", view.Year}, {"has_plan", view.HasPlan}, {"days", days}});
}

void TWebApp::ApiRequests(const httplib::Request& req, httplib::Response& res) {
  const std::optional<TAuth> auth = Authenticate(req);
  if (!auth) return SendJsonError(res, 401, "Nicht angemeldet.");
  // One address gives two answers: with "department" the requests to decide there, without it the
  // account's own.
  if (req.has_param("department")) {
    // The requests of a department that the account decides, with what each would do.
    const TActor actor{TAccess(folder_, auth->Account), auth->Account.Name};
    const std::string department = req.get_param_value("department");
    if (!actor.Access.DecidesRequests()) {
      // Someone who decides nothing gets 403 for his own department, which he knows of. For any
      // other name he gets 404, whether or not such a department exists.
      const bool own = folder_.DepartmentFile(department).value_or(std::string()) ==
                       actor.Access.OwnDepartmentFile();
      return own ? SendJsonError(res, 403,
                                 "Über Anträge entscheiden Genehmiger und die Verwaltung.")
                 : SendJsonError(
                       res, 404,
                       "Die Abteilung " + department + " gibt es in diesem Ordner nicht.");
    }
    const TRequestsOverview view = gate_.Run(
        [&](TEngineRun& run) { return ReadRequestsToDecide(run, folder_, actor, department); });
    if (!view.Error.empty()) return SendJsonError(res, view.Status, view.Error);
    json pending = json::array();
    for (const TPendingRequest& p : view.Pending) {
      json r = RequestJson(p.Request);
      r["employee_name"] = p.EmployeeName;
      // Replaces the warnings that RequestJson took from the stored request with those worked out
      // for this view.
      r["warnings"] = p.Warnings;
      r["staffing"] = StaffingJson(p.Staffing);
      r["note"] = p.Note;
      pending.push_back(std::move(r));
    }
    json decided = json::array();
    for (size_t i = 0; i < view.Decided.size(); ++i) {
      json r = RequestJson(view.Decided[i]);
      // EmployeeNames runs parallel to Decided, so both are read with the same index.
      r["employee_name"] = view.EmployeeNames[i];
      decided.push_back(std::move(r));
    }
    return SendJson(res, 200,
                    json{{"department", view.Department},
                         {"held_by", view.HeldBy},
                         {"pending", pending},
                         {"decided", decided}});
  }
  std::vector<TLeaveRequest> all;
  std::string error;
  const bool read = gate_.Run([&](TEngineRun&) {
    const std::optional<std::string> file = folder_.DepartmentFile(auth->Account.Department);
    // A department without a file counts as read with no requests, so the answer is an empty list
    // and not an error.
    return !file || ReadRequests(RequestsFileName(*file), all, error);
  });
  if (!read) return SendJsonError(res, 500, error);
  json list = json::array();
  for (const TLeaveRequest& r : all) {
    if (r.Employee == auth->Account.Employee) list.push_back(RequestJson(r));
  }
  SendJson(res, 200, json{{"requests", list}});
}

void TWebApp::ApiPostRequest(const httplib::Request& req, httplib::Response& res) {
  const std::optional<TAuth> auth = Authenticate(req);
  if (!auth) return SendJsonError(res, 401, "Nicht angemeldet.");
  if (!SameToken(auth->Session.CsrfToken, req.get_header_value("X-CSRF-Token")))
    return SendJsonError(res, 403, "X-CSRF-Token fehlt oder ist falsch.");
  const json body = json::parse(req.body, nullptr, false);
  // Keeps two cases apart: a missing key is an empty text, while a key with a value that is not a
  // string gives nullopt and so a 400.
  auto text = [&body](const char* key) -> std::optional<std::string> {
    if (!body.contains(key)) return std::string();
    if (!body[key].is_string()) return std::nullopt;
    return body[key].get<std::string>();
  };
  if (body.is_discarded() || !body.is_object())
    return SendJsonError(res, 400, "Erwartet wird ein JSON-Objekt.");
  const auto from = text("from"), to = text("to"), kind = text("kind"), comment = text("comment");
  if (!from || !to || !kind || !comment)
    return SendJsonError(res, 400, "from, to, kind und comment müssen Texte sein.");
  // Only a JSON true asks for a mere check. The string "true" or the number 1 counts as false, and
  // the request is made.
  const bool checkOnly = body.contains("check_only") && body["check_only"].is_boolean() &&
                         body["check_only"].get<bool>();
  // An empty or missing kind means "urlaub", the same default the form starts with.
  const TRequestOutcome outcome =
      SubmitRequest(gate_, folder_, auth->Account, *from, *to, kind->empty() ? "urlaub" : *kind,
                    *comment, !checkOnly);
  if (outcome.Status == 200 || outcome.Status == 201) {
    json answer{{"warnings", outcome.Warnings}};
    // A mere check made no request, so its answer holds only the warnings.
    if (outcome.Status == 201) answer["request"] = RequestJson(outcome.Request);
    return SendJson(res, outcome.Status, answer);
  }
  SendJsonError(res, outcome.Status, outcome.Error);
}

// Falls back to the account's own department when none is named. A known name is returned in the
// folder's spelling; an unknown one comes back as given, so that the error message can quote it.
// Access is not checked here but by the readers, as ReadTeam does.
std::string TWebApp::NamedDepartment(const httplib::Request& req, const char* key,
                                     const TWebAccount& account) const {
  const std::string named = req.get_param_value(key);
  const std::string name = named.empty() ? account.Department : named;
  const std::optional<std::string> file = folder_.DepartmentFile(name);
  return file ? DepartmentBaseName(*file) : name;
}

// The choices offered on the pages: every department for the administration, otherwise exactly
// one. If the account's department has no file, the name is taken as the account spells it.
std::vector<std::string> TWebApp::ChoosableDepartments(const TWebAccount& account) const {
  if (account.Role == TRole::Administration) return folder_.DepartmentNames();
  const std::optional<std::string> file = folder_.DepartmentFile(account.Department);
  return {file ? DepartmentBaseName(*file) : account.Department};
}

void TWebApp::GetRequests(const httplib::Request& req, httplib::Response& res) {
  const std::optional<TAuth> auth = Authenticate(req);
  if (!auth) return Redirect(res, "/anmelden");
  TPageFrame frame{"Anträge", &auth->Account, auth->Session.CsrfToken, "/antraege"};
  const TActor actor{TAccess(folder_, auth->Account), auth->Account.Name};
  // Turned away before anything is read, so the reader runs only for accounts that decide
  // requests.
  if (!actor.Access.DecidesRequests()) {
    return SendHtml(
        res, 403,
        MessagePage(frame, "Anträge", "Über Anträge entscheiden Genehmiger und die Verwaltung."));
  }
  const std::string department = NamedDepartment(req, "abteilung", auth->Account);
  const TRequestsOverview view = gate_.Run(
      [&](TEngineRun& run) { return ReadRequestsToDecide(run, folder_, actor, department); });
  if (!view.Error.empty())
    return SendHtml(res, view.Status, MessagePage(frame, "Anträge", view.Error));
  SendHtml(res, 200, RequestsPage(frame, view, ChoosableDepartments(auth->Account), TPageNotice{}));
}

void TWebApp::PostDecision(const httplib::Request& req, httplib::Response& res) {
  const std::optional<TAuth> auth = Authenticate(req);
  if (!auth) return Redirect(res, "/anmelden");
  TPageFrame frame{"Anträge", &auth->Account, auth->Session.CsrfToken, "/antraege"};
  if (!SameToken(auth->Session.CsrfToken, req.get_param_value("csrf")))
    return SendHtml(res, 403, MessagePage(frame, "Anträge", kFormExpired));
  const std::string word = req.get_param_value("aktion");
  const std::optional<int> id = PositiveNumber(req.get_param_value("nr"));
  // Stays empty for an unknown word, which is answered with 400 below; no action is assumed by
  // default.
  std::optional<TRequestAction> action;
  if (word == "genehmigen") action = TRequestAction::Approve;
  if (word == "ablehnen") action = TRequestAction::Decline;
  if (word == "zurueckziehen") action = TRequestAction::Withdraw;
  if (!action || !id) {
    return SendHtml(res, 400,
                    MessagePage(frame, "Anträge",
                                "Das Formular nennt keinen Antrag und keine "
                                "Entscheidung."));
  }
  const TActor actor{TAccess(folder_, auth->Account), auth->Account.Name};
  const std::string department = NamedDepartment(req, "abteilung", auth->Account);
  const TActionOutcome outcome = gate_.Run([&](TEngineRun& run) {
    return ActOnRequest(run, folder_, actor, department, *id, *action,
                        req.get_param_value("begruendung"), LocalToday());
  });
  // With these two statuses there is no list to go back to, so the message gets a page of its own.
  // Other failures appear as a notice on the page the user came from.
  if (outcome.Status == 403 || outcome.Status == 404)
    return SendHtml(res, outcome.Status, MessagePage(frame, "Anträge", outcome.Error));
  const TPageNotice notice =
      outcome.Status == 200
          ? TPageNotice{ActionDone(*action, outcome.Request), false, outcome.Warnings}
          : TPageNotice{outcome.Error, true, {}};
  // Withdrawing belongs to the employee's own leave page, and he may not be allowed to open the
  // list of requests. The page shows the year in which the request begins.
  if (*action == TRequestAction::Withdraw) {
    int16_t d = 0, m = 0, y = 0;
    zep::JulianDayToDate(outcome.Request.From, d, m, y);
    return SendLeavePage(res, *auth, y, outcome.Status, notice);
  }
  // Read again in a new run, so that the list shows the state after the action.
  const TRequestsOverview view = gate_.Run(
      [&](TEngineRun& run) { return ReadRequestsToDecide(run, folder_, actor, department); });
  if (!view.Error.empty())
    return SendHtml(res, view.Status, MessagePage(frame, "Anträge", view.Error));
  SendHtml(res, outcome.Status,
           RequestsPage(frame, view, ChoosableDepartments(auth->Account), notice));
}

void TWebApp::GetTeam(const httplib::Request& req, httplib::Response& res) {
  const std::optional<TAuth> auth = Authenticate(req);
  if (!auth) return Redirect(res, "/anmelden");
  TPageFrame frame{"Team", &auth->Account, auth->Session.CsrfToken, "/team"};
  // "jahr" wins over "monat". Its mere presence selects the year view, and an empty value then
  // means the current year.
  const bool yearView = req.has_param("jahr");
  std::optional<std::pair<zep::JulianDay, zep::JulianDay>> range;
  if (yearView) {
    // An invalid year leaves range empty, just as an invalid month does, and both end in the 404
    // below.
    if (const std::optional<int> year = RequestedYear(req, "jahr"))
      range = std::pair{zep::DateToJulianDay(1, 1, *year), zep::DateToJulianDay(31, 12, *year)};
  } else if (req.has_param("monat")) {
    range = MonthRange(req.get_param_value("monat"));
  } else {
    // The first seven characters of a date are its month: "2027-07-05" becomes "2027-07".
    range = MonthRange(IsoDate(LocalToday()).substr(0, 7));
  }
  if (!range) return SendHtml(res, 404, MessagePage(frame, "Team", "Diesen Monat gibt es nicht."));
  const TAccess access(folder_, auth->Account);
  const std::string department = NamedDepartment(req, "abteilung", auth->Account);
  const TTeamView view = gate_.Run([&](TEngineRun&) {
    return ReadTeam(folder_, access, department, req.get_param_value("gruppe"), range->first,
                    range->second);
  });
  if (!view.Error.empty())
    return SendHtml(res, view.Status, MessagePage(frame, "Team", view.Error));
  SendHtml(res, 200, TeamPage(frame, view, ChoosableDepartments(auth->Account), yearView));
}

// Serves approve, decline and withdraw alike. Whether the actor may do it and whether the
// request's state allows it is left to ActOnRequest, whose status is passed on.
void TWebApp::ApiRequestAction(const httplib::Request& req, httplib::Response& res) {
  const std::optional<TAuth> auth = Authenticate(req);
  if (!auth) return SendJsonError(res, 401, "Nicht angemeldet.");
  if (!SameToken(auth->Session.CsrfToken, req.get_header_value("X-CSRF-Token")))
    return SendJsonError(res, 403, "X-CSRF-Token fehlt oder ist falsch.");
  const std::optional<int> id = PositiveNumber(req.matches[1]);
  const std::string word = req.matches[2];
  // The patterns in Routes let only three words through, so the last branch can only be
  // "withdraw". A new word added there needs a branch here, or it would run as a withdrawal.
  const TRequestAction action = word == "approve"   ? TRequestAction::Approve
                                : word == "decline" ? TRequestAction::Decline
                                                    : TRequestAction::Withdraw;
  std::string reason;
  // The body is optional; without one the reason stays empty.
  if (!req.body.empty()) {
    const json body = json::parse(req.body, nullptr, false);
    if (body.is_discarded() || !body.is_object() ||
        (body.contains("reason") && !body["reason"].is_string())) {
      return SendJsonError(res, 400, "Erwartet wird {\"reason\": …} oder nichts.");
    }
    if (body.contains("reason")) reason = body["reason"].get<std::string>();
  }
  // The pattern admits "0" or "000", which PositiveNumber refuses because numbers start at 1.
  if (!id) return SendJsonError(res, 404, "Diesen Antrag gibt es nicht.");
  const TActor actor{TAccess(folder_, auth->Account), auth->Account.Name};
  const std::string department = NamedDepartment(req, "department", auth->Account);
  const TActionOutcome outcome = gate_.Run([&](TEngineRun& run) {
    return ActOnRequest(run, folder_, actor, department, *id, action, reason, LocalToday());
  });
  if (outcome.Status != 200) {
    json error{{"error", outcome.Error}};
    // Sent only when ActOnRequest names a holder, so a client can take the key's presence as a
    // sign.
    if (!outcome.HeldBy.empty()) error["held_by"] = outcome.HeldBy;
    return SendJson(res, outcome.Status, error);
  }
  SendJson(res, 200,
           json{{"request", RequestJson(outcome.Request)}, {"warnings", outcome.Warnings}});
}

void TWebApp::ApiTeam(const httplib::Request& req, httplib::Response& res) {
  const std::optional<TAuth> auth = Authenticate(req);
  if (!auth) return SendJsonError(res, 401, "Nicht angemeldet.");
  std::optional<std::pair<zep::JulianDay, zep::JulianDay>> range =
      MonthRange(IsoDate(LocalToday()).substr(0, 7));
  // As soon as one of the two is given, both are needed; the absent one reaches ParseIsoDate as an
  // empty text. Without either, the current month stays.
  if (req.has_param("from") || req.has_param("to")) {
    const std::optional<zep::JulianDay> from = ParseIsoDate(req.get_param_value("from"));
    const std::optional<zep::JulianDay> to = ParseIsoDate(req.get_param_value("to"));
    if (!from || !to)
      return SendJsonError(res, 400, "from und to müssen Tage der Form JJJJ-MM-TT sein.");
    // Order and length are not tested here: ReadTeam answers 422 when the range runs backwards or
    // spans two years.
    range = std::pair{*from, *to};
  }
  const TAccess access(folder_, auth->Account);
  const std::string department = NamedDepartment(req, "department", auth->Account);
  const TTeamView view = gate_.Run([&](TEngineRun&) {
    return ReadTeam(folder_, access, department, req.get_param_value("group"), range->first,
                    range->second);
  });
  if (!view.Error.empty()) return SendJsonError(res, view.Status, view.Error);
  json members = json::array();
  for (const TTeamMember& m : view.Members) {
    json away = json::array();
    for (size_t i = 0; i < m.Days.size(); ++i) {
      const TTeamDay& day = m.Days[i];
      // Only absences are listed, so a day missing from "away" may be a workday, a free day or one
      // without a plan.
      if (!day.Away) continue;
      // Days starts at From, so entry 4 of a range from 1 July is 5 July.
      json entry{{"date", IsoDate(view.From + static_cast<zep::JulianDay>(i))}};
      // The kind only for whom the account may see it; the others are just away.
      if (day.KindShown) {
        entry["kind"] = day.Cell.KindWord;
        entry["name"] = day.Cell.KindName;
      } else if (day.Half) {
        entry["half"] = true;
      }
      away.push_back(std::move(entry));
    }
    members.push_back(json{
        {"number", m.Number}, {"name", m.Name}, {"kinds_shown", m.KindsShown}, {"away", away}});
  }
  SendJson(res, 200,
           json{{"department", view.Department},
                {"group", view.Group},
                {"groups", view.Groups},
                {"from", IsoDate(view.From)},
                {"to", IsoDate(view.To)},
                {"has_plan", view.HasPlan},
                {"members", members}});
}

// Needs no login. The description is one of the built-in assets, and without it the answer is a
// 404 with the general message.
void TWebApp::ApiDescription(const httplib::Request&, httplib::Response& res) {
  for (const TWebAsset& asset : WebAssets()) {
    if (asset.Name == "openapi.yaml") {
      res.set_content(asset.Bytes.data(), asset.Bytes.size(), std::string(asset.Type));
      return;
    }
  }
  res.status = 404;
}

}  // namespace server
