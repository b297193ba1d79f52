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
#include "server/web_assets.h"

namespace server {

using nlohmann::json;

namespace {

constexpr const char* kSessionCookie = "zep_sitzung";
// The token of the login form, before there is a session: the form must carry the same token
// as this cookie, so that another site cannot log a visitor in under an account of its choice.
constexpr const char* kLoginCookie = "zep_anmeldung";
constexpr const char* kHtml = "text/html; charset=utf-8";
constexpr const char* kJson = "application/json; charset=utf-8";
const std::string kWrongLogin = "Name oder Passwort ist falsch.";
const std::string kFormExpired =
    "Das Formular ist abgelaufen oder unvollständig. Bitte die Seite neu laden und noch einmal "
    "absenden.";

// What the log line of the request being answered on this thread names: when the request
// began and which account made it. Each worker of the HTTP library answers one request at a
// time from start to end, so a thread's own record belongs to its current request.
struct TRequestLog {
  bool Started = false;
  TClock::time_point Start;
  std::string Account;
};
thread_local TRequestLog requestLog;

void NoteAccount(const std::string& name) {
  requestLog.Account = name;
}

// A text for the log: control characters and blanks become "?", so that a request cannot
// write lines of its own into the log or shift its fields.
std::string LogField(const std::string& text) {
  if (text.empty()) return "-";
  std::string out = text.substr(0, 300);
  for (char& c : out) {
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
  localtime_r(&now, &local);
  char when[40];
  std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S%z", &local);
  std::fprintf(stderr, "%s %s %s %s %d %lldms\n", when, LogField(requestLog.Account).c_str(),
               LogField(req.method).c_str(), LogField(req.path).c_str(), res.status, ms);
  requestLog = TRequestLog();
}

// The value of a cookie of the request; empty when it has none.
std::string CookieValue(const httplib::Request& req, const std::string& name) {
  const size_t count = req.get_header_value_count("Cookie");
  for (size_t i = 0; i < count; ++i) {
    const std::string header = req.get_header_value("Cookie", i);
    size_t pos = 0;
    while (pos < header.size()) {
      size_t end = header.find(';', pos);
      if (end == std::string::npos) end = header.size();
      std::string pair = header.substr(pos, end - pos);
      pos = end + 1;
      const size_t first = pair.find_first_not_of(' ');
      if (first == std::string::npos) continue;
      pair.erase(0, first);
      const size_t eq = pair.find('=');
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
  res.set_content(body.dump(-1, ' ', false, json::error_handler_t::replace), kJson);
}

void SendJsonError(httplib::Response& res, int status, const std::string& message) {
  SendJson(res, status, json{{"error", message}});
}

void Redirect(httplib::Response& res, const std::string& path) {
  res.status = 303;
  res.set_header("Location", path);
}

bool IsApi(const httplib::Request& req) {
  return req.path.rfind("/api/", 0) == 0;
}

// The year a query names (jahr for the pages, year for the API), or this year; empty when it
// names no year of the calendar.
std::optional<int> RequestedYear(const httplib::Request& req, const char* key) {
  const std::string text = req.get_param_value(key);
  if (text.empty()) {
    int16_t d = 0, m = 0, y = 0;
    zep::JulianDayToDate(LocalToday(), d, m, y);
    return y;
  }
  if (text.size() != 4) return std::nullopt;
  int year = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    year = year * 10 + (c - '0');
  }
  if (year < zep::kFirstYear || year > zep::kLastYear) return std::nullopt;
  return year;
}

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
              {"reason", r.Reason}};
}

// A figure as the evaluation gives it: whole and half days.
json FigureJson(double value) {
  return value + 0.0;
}

}  // namespace

// The session and account a request comes with.
struct TWebApp::TAuth {
  std::string Token;
  TSession Session;
  TWebAccount Account;
};

struct TWebApp::TLoginResult {
  enum class Outcome { Ok, Wrong, Limited, Broken } Result = Outcome::Wrong;
  std::string Message;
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

std::string TWebApp::SessionCookie(const std::string& token, bool end) const {
  std::string cookie = std::string(kSessionCookie) + "=" + (end ? "" : token) +
                       "; Path=/; HttpOnly; SameSite=Strict; Max-Age=" +
                       (end ? "0" : std::to_string(std::chrono::seconds(kSessionLifetime).count()));
  if (options_.Secure) cookie += "; Secure";
  return cookie;
}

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
  if (!account || Digest(account->PasswordHash) != session->PasswordStamp) {
    if (read) sessions_.End(token);
    return std::nullopt;
  }
  NoteAccount(account->Name);
  return TAuth{token, *session, *account};
}

TWebApp::TLoginResult TWebApp::Login(const std::string& name, const std::string& password,
                                     const std::string& address) {
  TLoginResult result;
  const TClock::time_point now = TClock::now();
  result.Wait = limiter_.Wait(name, address, now);
  if (result.Wait.count() > 0) {
    result.Result = TLoginResult::Outcome::Limited;
    result.Message = WaitMessage(result.Wait);
    return result;
  }
  TAccountList list;
  std::string error;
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
  result.Token = sessions_.Create(account->Name, account->PasswordHash, TClock::now());
  result.Csrf = sessions_.Find(result.Token, TClock::now())->CsrfToken;
  NoteAccount(account->Name);
  return result;
}

void TWebApp::Install(httplib::Server& http) {
  http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    requestLog.Started = true;
    requestLog.Start = TClock::now();
    size_t headerBytes = 0;
    for (const auto& [key, value] : req.headers) headerBytes += key.size() + value.size() + 4;
    if (headerBytes > options_.MaxHeaderBytes) {
      res.status = 431;
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  http.set_logger(WriteLogLine);
  http.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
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
        try {
          if (error) std::rethrow_exception(error);
        } catch (const std::exception& e) {
          what = e.what();
        } catch (...) {
        }
        std::fprintf(stderr, "zep serve: Fehler bei %s %s: %s\n", LogField(req.method).c_str(),
                     LogField(req.path).c_str(), what.c_str());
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
  if (options_.Secure) headers.emplace("Strict-Transport-Security", "max-age=31536000");
  http.set_default_headers(headers);

  using Method = void (TWebApp::*)(const httplib::Request&, httplib::Response&);
  auto bind = [this](Method method) {
    return [this, method](const httplib::Request& req, httplib::Response& res) {
      (this->*method)(req, res);
    };
  };
  http.Get("/", bind(&TWebApp::GetRoot));
  http.Get("/anmelden", bind(&TWebApp::GetLogin));
  http.Post("/anmelden", bind(&TWebApp::PostLogin));
  http.Post("/abmelden", bind(&TWebApp::PostLogout));
  http.Get("/urlaub", bind(&TWebApp::GetLeave));
  http.Get("/antrag", bind(&TWebApp::GetRequestForm));
  http.Post("/antrag", bind(&TWebApp::PostRequestForm));
  http.Get("/static/([a-z0-9_-]+\\.[a-z]+)", bind(&TWebApp::GetStatic));
  http.Post("/api/v1/login", bind(&TWebApp::ApiLogin));
  http.Post("/api/v1/logout", bind(&TWebApp::ApiLogout));
  http.Get("/api/v1/me", bind(&TWebApp::ApiMe));
  http.Get("/api/v1/me/days", bind(&TWebApp::ApiMeDays));
  http.Get("/api/v1/requests", bind(&TWebApp::ApiRequests));
  http.Post("/api/v1/requests", bind(&TWebApp::ApiPostRequest));
}

void TWebApp::GetRoot(const httplib::Request& req, httplib::Response& res) {
  Redirect(res, Authenticate(req) ? "/urlaub" : "/anmelden");
}

void TWebApp::GetLogin(const httplib::Request& req, httplib::Response& res) {
  if (Authenticate(req)) return Redirect(res, "/urlaub");
  std::string token = CookieValue(req, kLoginCookie);
  if (token.size() != 64) {
    token = RandomToken();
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
  if (!SameToken(auth->Session.CsrfToken, req.get_param_value("csrf"))) {
    TPageFrame frame{"Abmelden", &auth->Account, auth->Session.CsrfToken, ""};
    return SendHtml(res, 403, MessagePage(frame, "Abmelden", kFormExpired));
  }
  sessions_.End(auth->Token);
  res.set_header("Set-Cookie", SessionCookie(std::string(), true));
  Redirect(res, "/anmelden");
}

void TWebApp::GetLeave(const httplib::Request& req, httplib::Response& res) {
  const std::optional<TAuth> auth = Authenticate(req);
  if (!auth) return Redirect(res, "/anmelden");
  TPageFrame frame{"Mein Urlaub", &auth->Account, auth->Session.CsrfToken, "/urlaub"};
  const std::optional<int> year = RequestedYear(req, "jahr");
  if (!year)
    return SendHtml(res, 404, MessagePage(frame, "Mein Urlaub", "Dieses Jahr gibt es nicht."));
  TEmployeeYear view;
  std::vector<TLeaveRequest> own;
  std::string requestsError;
  gate_.Run([&](TEngineRun&) {
    view = ReadEmployeeYear(folder_, auth->Account, *year, LocalToday());
    if (const std::optional<std::string> file = folder_.DepartmentFile(auth->Account.Department)) {
      std::vector<TLeaveRequest> all;
      if (ReadRequests(RequestsFileName(*file), all, requestsError)) {
        for (TLeaveRequest& r : all) {
          if (r.Employee == auth->Account.Employee) own.push_back(std::move(r));
        }
      }
    }
  });
  if (!view.Error.empty()) return SendHtml(res, 200, MessagePage(frame, "Mein Urlaub", view.Error));
  SendHtml(res, 200, LeavePage(frame, view, own, requestsError));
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
  outcome.Status = 422;
  const std::optional<zep::JulianDay> from = ParseIsoDate(fromText);
  const std::optional<zep::JulianDay> to = ParseIsoDate(toText);
  if (!from || !to) {
    outcome.Error = "Bitte den ersten und den letzten Tag als Datum angeben (JJJJ-MM-TT).";
    return outcome;
  }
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
    outcome.Status = 200;
    if (!save) return;
    TLeaveRequest& r = outcome.Request;
    r.Employee = account.Employee;
    r.Kind = kind;
    r.From = *from;
    r.To = *to;
    r.Comment = comment;
    r.State = TRequestState::Open;
    r.RequestedBy = account.Name;
    r.RequestedAt = IsoMoment(std::time(nullptr));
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
  form.From = req.get_param_value("von");
  form.To = req.get_param_value("bis");
  form.Kind = req.get_param_value("art");
  form.Comment = req.get_param_value("kommentar");
  if (!SameToken(auth->Session.CsrfToken, req.get_param_value("csrf"))) {
    form.Error = kFormExpired;
    return SendHtml(res, 403, RequestPage(frame, form));
  }
  const bool save = req.get_param_value("aktion") != "pruefen";
  const TRequestOutcome outcome = SubmitRequest(gate_, folder_, auth->Account, form.From, form.To,
                                                form.Kind, form.Comment, save);
  if (outcome.Status == 201) {
    return SendHtml(res, 201, RequestMadePage(frame, outcome.Request, outcome.Warnings));
  }
  form.Error = outcome.Error;
  form.Warnings = outcome.Warnings;
  form.Checked = outcome.Status == 200;
  SendHtml(res, outcome.Status, RequestPage(frame, form));
}

void TWebApp::GetStatic(const httplib::Request& req, httplib::Response& res) {
  const std::string name = req.matches[1];
  if (name == "farben.css") {
    res.set_content(gate_.Run([](TEngineRun&) { return KindStyles(); }), "text/css; charset=utf-8");
    return;
  }
  for (const TWebAsset& asset : WebAssets()) {
    if (asset.Name == name) {
      res.set_content(asset.Bytes.data(), asset.Bytes.size(), std::string(asset.Type));
      return;
    }
  }
  res.status = 404;
}

void TWebApp::ApiLogin(const httplib::Request& req, httplib::Response& res) {
  // A form of another site can send only form types; asking for JSON keeps such forms out.
  if (req.get_header_value("Content-Type").rfind("application/json", 0) != 0)
    return SendJsonError(res, 415, "Die Anmeldung erwartet JSON (application/json).");
  const json body = json::parse(req.body, nullptr, false);
  if (body.is_discarded() || !body.is_object() || !body.contains("name") ||
      !body.contains("password") || !body["name"].is_string() || !body["password"].is_string()) {
    return SendJsonError(res, 400, "Erwartet wird {\"name\": …, \"password\": …}.");
  }
  const TLoginResult login =
      Login(body["name"].get<std::string>(), body["password"].get<std::string>(), req.remote_addr);
  switch (login.Result) {
    case TLoginResult::Outcome::Ok:
      res.set_header("Set-Cookie", SessionCookie(login.Token, false));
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
  std::vector<TLeaveRequest> all;
  std::string error;
  const bool read = gate_.Run([&](TEngineRun&) {
    const std::optional<std::string> file = folder_.DepartmentFile(auth->Account.Department);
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
  const bool checkOnly = body.contains("check_only") && body["check_only"].is_boolean() &&
                         body["check_only"].get<bool>();
  const TRequestOutcome outcome =
      SubmitRequest(gate_, folder_, auth->Account, *from, *to, kind->empty() ? "urlaub" : *kind,
                    *comment, !checkOnly);
  if (outcome.Status == 200 || outcome.Status == 201) {
    json answer{{"warnings", outcome.Warnings}};
    if (outcome.Status == 201) answer["request"] = RequestJson(outcome.Request);
    return SendJson(res, outcome.Status, answer);
  }
  SendJsonError(res, outcome.Status, outcome.Error);
}

}  // namespace server
