// What the server answers: the pages and the JSON API, the login and the sessions, on top of the
// engine gate.
#pragma once

#include <chrono>
#include <memory>
#include <semaphore>
#include <string>
#include <vector>

#include "server/engine_gate.h"
#include "server/login_limiter.h"
#include "server/served_folder.h"
#include "server/sessions.h"
#include "server/web_accounts.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace server {

struct TPageNotice;

struct TAppOptions {
  std::string Folder;
  std::string ProgramDirectory;  // the settings and user-defined kinds; "" for the program's own
  bool Secure = false;           // served through TLS: the cookies are marked Secure
  // The most bytes all header fields of a request may take together (431 beyond).
  size_t MaxHeaderBytes = 8 * 1024;
  TLoginLimits Limits;
};

class TWebApp {
 public:
  explicit TWebApp(TAppOptions options);
  ~TWebApp();
  TWebApp(const TWebApp&) = delete;
  TWebApp& operator=(const TWebApp&) = delete;

  // Reads the settings of the program directory; false with the reason (UTF-8).
  bool Prepare(std::string& error);
  // Registers the routes, the checks that run before them, the error pages and the log.
  void Install(httplib::Server& http);

  TSessionStore& Sessions() { return sessions_; }

  using THandler = void (TWebApp::*)(const httplib::Request&, httplib::Response&);
  // A route the server answers: its method, the pattern the HTTP library matches the path
  // against, the path as the API's description (openapi.yaml) writes it, and its handler.
  struct TRoute {
    const char* Method;
    const char* Pattern;
    const char* Documented;
    THandler Handler;
  };
  // Every route Install registers.
  static std::vector<TRoute> Routes();

 private:
  struct TAuth;
  struct TLoginResult;

  std::optional<TAuth> Authenticate(const httplib::Request& req);
  TLoginResult Login(const std::string& name, const std::string& password,
                     const std::string& address);
  std::string SessionCookie(const std::string& token, bool end) const;

  void GetRoot(const httplib::Request& req, httplib::Response& res);
  void GetLogin(const httplib::Request& req, httplib::Response& res);
  void PostLogin(const httplib::Request& req, httplib::Response& res);
  void PostLogout(const httplib::Request& req, httplib::Response& res);
  void GetLeave(const httplib::Request& req, httplib::Response& res);
  void GetRequestForm(const httplib::Request& req, httplib::Response& res);
  void PostRequestForm(const httplib::Request& req, httplib::Response& res);
  void GetStatic(const httplib::Request& req, httplib::Response& res);
  void GetRequests(const httplib::Request& req, httplib::Response& res);
  void PostDecision(const httplib::Request& req, httplib::Response& res);
  void GetTeam(const httplib::Request& req, httplib::Response& res);

  void ApiLogin(const httplib::Request& req, httplib::Response& res);
  void ApiLogout(const httplib::Request& req, httplib::Response& res);
  void ApiMe(const httplib::Request& req, httplib::Response& res);
  void ApiMeDays(const httplib::Request& req, httplib::Response& res);
  void ApiRequests(const httplib::Request& req, httplib::Response& res);
  void ApiPostRequest(const httplib::Request& req, httplib::Response& res);
  void ApiRequestAction(const httplib::Request& req, httplib::Response& res);
  void ApiTeam(const httplib::Request& req, httplib::Response& res);
  void ApiDescription(const httplib::Request& req, httplib::Response& res);

  // The department a request names (abteilung for the pages, department for the API) in the
  // folder's spelling, or the account's own when it names none.
  std::string NamedDepartment(const httplib::Request& req, const char* key,
                              const TWebAccount& account) const;
  // The departments an account may choose from.
  std::vector<std::string> ChoosableDepartments(const TWebAccount& account) const;
  // Mein Urlaub of a year with a notice above it.
  void SendLeavePage(httplib::Response& res, const TAuth& auth, int year, int status,
                     const TPageNotice& notice);

  TAppOptions options_;
  TServedFolder folder_;
  TEngineGate gate_;
  TSessionStore sessions_;
  TLoginLimiter limiter_;
  // Each password check takes tens of megabytes for a moment; only a few run at once.
  std::counting_semaphore<4> hashing_{4};
  // The hash an unknown name's password is checked against when the file has no account whose
  // hash could serve as the model.
  std::string standInModel_;
};

}  // namespace server
