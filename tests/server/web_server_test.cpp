// The server on a free port of 127.0.0.1, asked as a browser and a script ask it: the login and
// its limits, sessions and CSRF tokens, the figures against the tool's evaluation, requests with
// the planner's warnings, the size limits, and what a request may name.
#include "server/web_server.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "core/departments/department.h"
#include "core/departments/user_file.h"
#include "core/departments/user_kinds.h"
#include "platform/file_lock.h"
#include "server/web_accounts.h"
#include "support/calendar_builders.h"
#include "support/run_tool.h"
#include "support/test_host.h"

namespace {

using nlohmann::json;
using testing_support::RunTool;
using testing_support::ScratchDir;

const std::string kPassword = "richtig-123";

int ThisYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

// A week of next year from Monday to Friday, as JJJJ-MM-TT: the first full week of July.
std::pair<std::string, std::string> JulyWeek(int year) {
  int day = 1;
  while (zep::Weekday(day, 7, year) != zep::kMonday) ++day;
  char from[32], to[32];
  std::snprintf(from, sizeof from, "%04d-07-%02d", year, day);
  std::snprintf(to, sizeof to, "%04d-07-%02d", year, day + 4);
  return {from, to};
}

// A department VERKAUF of three employees, two of them in the group Kasse, which needs both;
// plans for this year and the next, next year with the rest of this year carried over; and an
// account for each employee.
class WebServer : public ::testing::Test {
 protected:
  static constexpr int kBerger = 3;

  void SetUp() override {
    zep::SetPasswordHashCost({1, 8 * 1024});
    year_ = ThisYear() + 1;
    const std::string calendar = program_.Write(
        "KAL.KDF", testing_support::CalendarBytes({testing_support::FixedHoliday("Neujahr", 1)}));
    zep::TDepartment department(dir_.File("VERKAUF.ABT"));
    const std::tuple<int, const char*, int> people[] = {
        {1, "Meier", 30}, {2, "Adam", 25}, {kBerger, "<b>Berger</b>", 5}};
    for (auto [number, name, leave] : people) {
      zep::TEmployee e(static_cast<int16_t>(number));
      e.Name = name;
      e.FirstName = "Eva";
      e.LeaveDays = static_cast<int16_t>(leave);
      department.Employees.push_back(e);
    }
    zep::TGroup kasse("Kasse");
    kasse.MinStaff = 2;
    kasse.AddMember(2);
    kasse.AddMember(kBerger);
    department.Groups.push_back(kasse);
    platform::ByteWriter out;
    department.Write(out);
    dir_.Write("VERKAUF.ABT", out.Data());
    for (int year : {year_ - 1, year_}) {
      Zep("plan new " + dir_.File("VERKAUF.ABT") + " " + std::to_string(year) + " --calendar " +
          calendar);
    }
    plan_ = dir_.File("VERKAUF." + std::to_string(year_).substr(1));
    const std::string previous = dir_.File("VERKAUF." + std::to_string(year_ - 1).substr(1));
    Zep("plan mark " + previous + " urlaub 3 3 " + std::to_string(year_ - 1) + "-01-04 " +
        std::to_string(year_ - 1) + "-01-05");
    Zep("plan carry-over " + plan_);
    Zep("plan mark " + plan_ + " urlaub 3 3 " + std::to_string(year_) + "-02-01 " +
        std::to_string(year_) + "-02-02");
    Zep("plan mark " + plan_ + " sperre 1 3 " + std::to_string(year_) + "-12-21 " +
        std::to_string(year_) + "-12-23");
    AddAccount("berger", kBerger, kPassword);
    AddAccount("adam", 2, kPassword);
  }

  void TearDown() override {
    if (server_) {
      server_->Stop();
      thread_.join();
    }
    zep::SetPasswordHashCost(zep::DefaultPasswordHashCost());
  }

  void Zep(const std::string& args) {
    const auto r = RunTool("--program-dir " + program_.Path() + " " + args);
    ASSERT_EQ(r.exitCode, 0) << args << ": " << r.err;
  }

  void AddAccount(const std::string& name, int employee, const std::string& password) {
    std::string error;
    const std::string hash = zep::HashPassword(password);
    ASSERT_TRUE(server::ChangeAccounts(
        dir_.File("WEBKONTEN.ZEP"),
        [&](server::TAccountList& list, std::string&) {
          list.Remove(name);
          list.Accounts.push_back({name, "VERKAUF", employee, server::TRole::Employee, "", hash});
          return true;
        },
        error))
        << error;
  }

  void Start(server::TLoginLimits limits = {}) {
    server::TServeOptions options;
    options.Folder = dir_.Path();
    options.ProgramDirectory = program_.Path();
    options.Address = {"127.0.0.1", 0};
    options.Limits = limits;
    server_ = std::make_unique<server::TWebServer>(options);
    std::string error;
    ASSERT_TRUE(server_->Bind(error)) << error;
    thread_ = std::thread([this] { server_->Serve(); });
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
    client_->set_read_timeout(20);
  }

  // Logs in through the API; the session's cookie and CSRF token.
  std::pair<std::string, std::string> Login(const std::string& name,
                                            const std::string& password = kPassword) {
    const auto r = client_->Post(
        "/api/v1/login", json{{"name", name}, {"password", password}}.dump(), "application/json");
    EXPECT_TRUE(r);
    if (!r || r->status != 200) return {};
    const std::string cookie = r->get_header_value("Set-Cookie");
    return {cookie.substr(0, cookie.find(';')), json::parse(r->body)["csrf_token"]};
  }

  httplib::Result Get(const std::string& path, const std::string& cookie) {
    return client_->Get(path.c_str(), httplib::Headers{{"Cookie", cookie}});
  }
  httplib::Result PostJson(const std::string& path, const json& body, const std::string& cookie,
                           const std::string& csrf) {
    httplib::Headers headers{{"Cookie", cookie}};
    if (!csrf.empty()) headers.emplace("X-CSRF-Token", csrf);
    return client_->Post(path.c_str(), headers, body.dump(), "application/json");
  }

  ScratchDir program_;
  ScratchDir dir_;
  int year_ = 0;
  std::string plan_;
  std::unique_ptr<server::TWebServer> server_;
  std::thread thread_;
  std::unique_ptr<httplib::Client> client_;
};

// "30;2,0;28,0;0,0" of the tool's evaluation as numbers, for the employee's row.
std::vector<double> EvaluationFigures(const std::string& csv, int number) {
  for (const std::string& line : testing_support::OutputLines(csv)) {
    std::vector<std::string> fields;
    size_t pos = 0;
    for (;;) {
      const size_t semi = line.find(';', pos);
      fields.push_back(line.substr(pos, semi - pos));
      if (semi == std::string::npos) break;
      pos = semi + 1;
    }
    if (fields.size() < 7 || fields[0] != std::to_string(number)) continue;
    std::vector<double> figures;
    for (size_t i = 3; i < 7; ++i) {
      std::string f = fields[i];
      for (char& c : f) {
        if (c == ',') c = '.';
      }
      figures.push_back(std::stod(f));
    }
    return figures;
  }
  return {};
}

TEST_F(WebServer, FiguresAreThoseOfTheToolsEvaluation) {
  Start();
  const auto [cookie, csrf] = Login("BERGER");  // the name in any case
  ASSERT_FALSE(cookie.empty());
  const auto me = Get("/api/v1/me?year=" + std::to_string(year_), cookie);
  ASSERT_TRUE(me);
  ASSERT_EQ(me->status, 200) << me->body;
  const json body = json::parse(me->body);
  EXPECT_EQ(body["account"]["name"], "berger");
  EXPECT_EQ(body["employee"]["number"], kBerger);
  EXPECT_EQ(body["employee"]["name"], "<b>Berger</b>");
  const auto eval =
      RunTool("--program-dir " + program_.Path() + " plan evaluate " + plan_ + " --csv");
  ASSERT_EQ(eval.exitCode, 0) << eval.err;
  const std::vector<double> expected = EvaluationFigures(eval.out, kBerger);
  ASSERT_EQ(expected.size(), 4u) << eval.out;
  const json& f = body["figures"];
  EXPECT_EQ(f["entitlement"].get<double>(), expected[0]);
  EXPECT_EQ(f["taken"].get<double>(), expected[1]);
  EXPECT_EQ(f["remaining"].get<double>(), expected[2]);
  EXPECT_EQ(f["carried_over"].get<double>(), expected[3]);
  EXPECT_EQ(f["taken"].get<double>(), 2.0);
  EXPECT_EQ(f["carried_over"].get<double>(), 3.0);  // 5 days less the 2 taken the year before
  EXPECT_EQ(f["planned"].get<double>(), 2.0);       // all of next year's lies ahead

  const auto days = Get("/api/v1/me/days?year=" + std::to_string(year_), cookie);
  ASSERT_EQ(days->status, 200);
  const json list = json::parse(days->body)["days"];
  ASSERT_EQ(list.size(), static_cast<size_t>(zep::DaysInYear(year_)));
  EXPECT_EQ(list[0]["kind"], "feiertag");
  EXPECT_EQ(list[31]["date"], std::to_string(year_) + "-02-01");
  EXPECT_EQ(list[31]["kind"], "urlaub");

  // The page shows the same figures, with a decimal comma, and the employee's name escaped.
  const auto page = Get("/urlaub?jahr=" + std::to_string(year_), cookie);
  ASSERT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("<dd id=\"genommen\">2,0</dd>"), std::string::npos);
  EXPECT_NE(page->body.find("<dd id=\"rest-vorjahr\">3,0</dd>"), std::string::npos);
  EXPECT_NE(page->body.find("Eva &lt;b&gt;Berger&lt;/b&gt;"), std::string::npos);
  EXPECT_EQ(page->body.find("<b>Berger"), std::string::npos);
}

TEST_F(WebServer, AWrongPasswordAnswersAsAnUnknownNameAfterAsLong) {
  // Real cost here: the unknown name must take the time of a real check.
  zep::SetPasswordHashCost(zep::DefaultPasswordHashCost());
  AddAccount("berger", kBerger, kPassword);
  Start();
  auto attempt = [&](const std::string& name) {
    const auto start = std::chrono::steady_clock::now();
    const auto r =
        client_->Post("/api/v1/login", json{{"name", name}, {"password", "falsch-456"}}.dump(),
                      "application/json");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(r);
    return std::tuple{r ? r->status : 0, r ? r->body : std::string(), took,
                      r ? r->get_header_value("Set-Cookie") : std::string()};
  };
  const auto [wrongStatus, wrongBody, wrongTime, wrongCookie] = attempt("berger");
  const auto [unknownStatus, unknownBody, unknownTime, unknownCookie] = attempt("niemand");
  EXPECT_EQ(wrongStatus, 401);
  EXPECT_EQ(unknownStatus, 401);
  EXPECT_EQ(wrongBody, unknownBody);
  EXPECT_EQ(json::parse(wrongBody)["error"], "Name oder Passwort ist falsch.");
  EXPECT_EQ(wrongCookie, "");
  EXPECT_EQ(unknownCookie, "");
  // One verification at the account's cost, measured here, is the least either answer takes.
  std::string hash;
  {
    server::TAccountList list;
    std::string error;
    ASSERT_TRUE(server::ReadAccounts(dir_.File("WEBKONTEN.ZEP"), list, error));
    hash = list.Find("berger")->PasswordHash;
  }
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(zep::PasswordMatches(hash, "falsch-456"));
  const auto verify = std::chrono::steady_clock::now() - start;
  EXPECT_GE(unknownTime, verify / 2);
  EXPECT_GE(wrongTime, verify / 2);

  // The login form answers both alike as well.
  auto form = [&](const std::string& name) {
    const auto page = client_->Get("/anmelden");
    const std::string cookie = page->get_header_value("Set-Cookie");
    const std::string token = cookie.substr(cookie.find('=') + 1, 64);
    const auto r =
        client_->Post("/anmelden", httplib::Headers{{"Cookie", cookie.substr(0, cookie.find(';'))}},
                      "csrf=" + token + "&name=" + name + "&passwort=falsch-456",
                      "application/x-www-form-urlencoded");
    std::string body = r->body;
    const size_t at = body.find(name);
    if (at != std::string::npos) body.replace(at, name.size(), "NAME");
    return std::tuple{r->status, body.replace(body.find(token), 64, "TOKEN")};
  };
  EXPECT_EQ(form("berger"), form("niemand"));
  EXPECT_EQ(std::get<0>(form("berger")), 401);
}

TEST_F(WebServer, FailedLoginsMakeTheNextAttemptWaitEvenWithTheRightPassword) {
  server::TLoginLimits limits;
  limits.FreeFailuresPerAccount = 2;
  limits.FirstWait = std::chrono::seconds(60);
  Start(limits);
  for (int i = 0; i < 3; ++i) {
    const auto r =
        client_->Post("/api/v1/login", json{{"name", "berger"}, {"password", "falsch"}}.dump(),
                      "application/json");
    EXPECT_EQ(r->status, 401) << i;
  }
  const auto r =
      client_->Post("/api/v1/login", json{{"name", "berger"}, {"password", kPassword}}.dump(),
                    "application/json");
  EXPECT_EQ(r->status, 429);
  EXPECT_EQ(r->get_header_value("Retry-After"), "60");
  EXPECT_EQ(json::parse(r->body)["error"],
            "Zu viele fehlgeschlagene Anmeldungen. Bitte in 60 Sekunden noch einmal versuchen.");
  // Another name from the same address is not held up by them.
  EXPECT_FALSE(Login("adam").first.empty());
}

TEST_F(WebServer, ChangesNeedTheSessionsCsrfTokenAndAnEndedSessionOpensNothing) {
  Start();
  const auto [cookie, csrf] = Login("berger");
  const auto [from, to] = JulyWeek(year_);
  const json request{{"from", from}, {"to", to}, {"kind", "urlaub"}, {"comment", ""}};
  EXPECT_EQ(PostJson("/api/v1/requests", request, cookie, "")->status, 403);
  EXPECT_EQ(PostJson("/api/v1/requests", request, cookie, std::string(64, '0'))->status, 403);
  const auto [otherCookie, otherCsrf] = Login("adam");
  EXPECT_EQ(PostJson("/api/v1/requests", request, cookie, otherCsrf)->status, 403);
  EXPECT_EQ(dir_.Read("VERKAUF.ANT"), "");

  // The pages' forms alike: without their hidden token nothing is done.
  const auto form = client_->Post("/antrag", httplib::Headers{{"Cookie", cookie}},
                                  "von=" + from + "&bis=" + to + "&art=urlaub&aktion=stellen",
                                  "application/x-www-form-urlencoded");
  EXPECT_EQ(form->status, 403);
  EXPECT_NE(form->body.find("Das Formular ist abgelaufen"), std::string::npos);
  EXPECT_EQ(client_
                ->Post("/abmelden", httplib::Headers{{"Cookie", cookie}}, "",
                       "application/x-www-form-urlencoded")
                ->status,
            403);
  EXPECT_EQ(dir_.Read("VERKAUF.ANT"), "");

  // A tampered cookie, a logged-out one, and one from before a new password open nothing.
  std::string tampered = cookie;
  tampered.back() = tampered.back() == '0' ? '1' : '0';
  EXPECT_EQ(Get("/api/v1/me", tampered)->status, 401);
  EXPECT_EQ(Get("/urlaub", tampered)->status, 303);
  EXPECT_EQ(PostJson("/api/v1/logout", json::object(), cookie, csrf)->status, 200);
  EXPECT_EQ(Get("/api/v1/me", cookie)->status, 401);
  EXPECT_EQ(Get("/api/v1/me", otherCookie)->status, 200);
  AddAccount("adam", 2, "ein-neues-Passwort");
  EXPECT_EQ(Get("/api/v1/me", otherCookie)->status, 401);
}

TEST_F(WebServer, ARequestIsCheckedAsThePlannerMarksAndKeptInTheRequestsFile) {
  Start();
  const auto [cookie, csrf] = Login("berger");
  const auto [from, to] = JulyWeek(year_);
  // Berger has 5 days and 3 carried over, 2 taken: a week leaves him 1 day, with Adam the only
  // other cashier, so the group Kasse falls below its minimum of 2 on each of the five days.
  const json week{{"from", from}, {"to", to}, {"kind", "urlaub"}, {"comment", "<i>Ostsee</i>"}};
  const auto checked = PostJson(
      "/api/v1/requests", {{"from", from}, {"to", to}, {"kind", "urlaub"}, {"check_only", true}},
      cookie, csrf);
  ASSERT_EQ(checked->status, 200) << checked->body;
  EXPECT_EQ(dir_.Read("VERKAUF.ANT"), "");
  const auto made = PostJson("/api/v1/requests", week, cookie, csrf);
  ASSERT_EQ(made->status, 201) << made->body;
  const json answer = json::parse(made->body);
  EXPECT_EQ(answer["request"]["id"], 1);
  EXPECT_EQ(answer["request"]["state"], "offen");
  EXPECT_EQ(answer["request"]["comment"], "<i>Ostsee</i>");
  ASSERT_EQ(answer["warnings"].size(), 1u) << answer.dump();
  EXPECT_EQ(answer["warnings"][0].get<std::string>().rfind(
                "Die Gruppe Kasse hätte an 5 Tagen weniger als 2 anwesende Mitarbeiter: ", 0),
            0u)
      << answer.dump();
  EXPECT_EQ(json::parse(checked->body)["warnings"], answer["warnings"]);

  // The plan itself is untouched: the request waits for its decision.
  const auto show =
      RunTool("--program-dir " + program_.Path() + " plan evaluate " + plan_ + " --csv");
  EXPECT_EQ(EvaluationFigures(show.out, kBerger)[1], 2.0);

  // Two weeks of December go beyond the 6 days left; three of their days lie under the lock.
  int weekdays = 0;
  for (int day = 11; day <= 22; ++day) weekdays += zep::Weekday(day, 12, year_) < zep::kSaturday;
  const auto more = PostJson("/api/v1/requests",
                             {{"from", std::to_string(year_) + "-12-11"},
                              {"to", std::to_string(year_) + "-12-22"},
                              {"kind", "urlaub"}},
                             cookie, csrf);
  ASSERT_EQ(more->status, 201) << more->body;
  const json warnings = json::parse(more->body)["warnings"];
  std::vector<std::string> texts;
  for (const auto& w : warnings) texts.push_back(w);
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "Mitarbeiter <b>Berger</b>: " + std::to_string(weekdays - 6) +
                          ".0 Tag(e) Urlaub zuviel!"),
            texts.end())
      << warnings.dump();
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "Mitarbeiter <b>Berger</b>: Urlaub trotz Urlaubssperre!"),
            texts.end())
      << warnings.dump();

  struct Refused {
    const char* what;
    json body;
    std::string error;
  } refused[] = {
      {"overlap",
       {{"from", to}, {"to", to}, {"kind", "urlaub"}},
       "Für diese Tage gibt es schon den offenen Antrag Nr. 1."},
      {"weekend only",
       {{"from", std::to_string(year_) + "-07-31"}, {"to", std::to_string(year_) + "-07-31"}},
       ""},
      {"past",
       {{"from", std::to_string(year_ - 2) + "-03-01"},
        {"to", std::to_string(year_ - 2) + "-03-02"}},
       "Für vergangene Tage kann kein Antrag gestellt werden."},
      {"two years",
       {{"from", std::to_string(year_) + "-12-30"}, {"to", std::to_string(year_ + 1) + "-01-02"}},
       "Erster und letzter Tag müssen im selben Jahr liegen; bitte je Jahr einen Antrag stellen."},
      {"no plan",
       {{"from", std::to_string(year_ + 1) + "-03-01"},
        {"to", std::to_string(year_ + 1) + "-03-02"}},
       "Für " + std::to_string(year_ + 1) + " gibt es noch keinen Plan der Abteilung VERKAUF."},
      {"kind",
       {{"from", from}, {"to", from}, {"kind", "fehltag"}},
       "Diese Art kann hier nicht beantragt werden."},
      {"date",
       {{"from", "5.7.2027"}, {"to", to}},
       "Bitte den ersten und den letzten Tag als Datum angeben (JJJJ-MM-TT)."},
  };
  for (Refused& r : refused) {
    SCOPED_TRACE(r.what);
    // A weekend day changes nothing: find a Saturday of July.
    if (std::string(r.what) == "weekend only") {
      int day = 1;
      while (zep::Weekday(day, 7, year_) != zep::kSaturday) ++day;
      char date[32];
      std::snprintf(date, sizeof date, "%04d-07-%02d", year_, day);
      r.body = {{"from", date}, {"to", date}, {"kind", "urlaub"}};
      r.error =
          "Der Antrag würde keinen Tag ändern: im Zeitraum liegen nur freie Tage, "
          "Wochenenden und Feiertage, oder die Tage sind schon so eingetragen.";
    }
    const auto answer422 = PostJson("/api/v1/requests", r.body, cookie, csrf);
    EXPECT_EQ(answer422->status, 422) << answer422->body;
    EXPECT_EQ(json::parse(answer422->body)["error"], r.error);
  }

  // Both requests are listed, for their employee only, and shown escaped on the page.
  const auto listed = Get("/api/v1/requests", cookie);
  EXPECT_EQ(json::parse(listed->body)["requests"].size(), 2u);
  const auto [adamCookie, adamCsrf] = Login("adam");
  EXPECT_EQ(json::parse(Get("/api/v1/requests", adamCookie)->body)["requests"].size(), 0u);
  const auto page = Get("/urlaub?jahr=" + std::to_string(year_), cookie);
  EXPECT_NE(page->body.find("&lt;i&gt;Ostsee&lt;/i&gt;"), std::string::npos);
  EXPECT_EQ(page->body.find("<i>Ostsee"), std::string::npos);
}

TEST_F(WebServer, APlanHeldByAPlannerIsShownAsHeldAndNoLockOutlivesARequest) {
  Start();
  const auto [cookie, csrf] = Login("berger");
  // A planner on another process holds the plan open.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t planner = ::fork();
  ASSERT_GE(planner, 0);
  if (planner == 0) {
    platform::TFileLock lock;
    lock.Acquire(plan_);
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(ready[1], &byte, 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  const auto page = Get("/urlaub?jahr=" + std::to_string(year_), cookie);
  ASSERT_EQ(page->status, 200);
  const std::string held = "Plan wird gerade von " + platform::UserName() + " auf " +
                           platform::HostName() + " bearbeitet.";
  EXPECT_NE(page->body.find(held), std::string::npos) << page->body;
  // A request is still checked and kept: it does not touch the plan.
  const auto [from, to] = JulyWeek(year_);
  const auto made =
      PostJson("/api/v1/requests", {{"from", from}, {"to", to}, {"kind", "halbtag"}}, cookie, csrf);
  EXPECT_EQ(made->status, 201) << made->body;
  EXPECT_EQ(platform::InspectLock(plan_).Holder.Pid, planner);
  ::kill(planner, SIGKILL);
  ::waitpid(planner, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);

  // Without the planner the page says nothing of it, and after each answer no lock is left.
  ASSERT_TRUE(platform::RemoveLock(plan_));
  for (const std::string& path : {"/urlaub?jahr=" + std::to_string(year_), std::string("/antrag"),
                                  "/api/v1/me/days?year=" + std::to_string(year_)}) {
    SCOPED_TRACE(path);
    const auto r = Get(path, cookie);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body.find("Plan wird gerade"), std::string::npos);
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
      EXPECT_EQ(entry.path().string().find(".~LK"), std::string::npos) << entry.path();
  }
}

TEST_F(WebServer, TheProgramDirectorysKindsAndColoursAreThoseOfThePages) {
  // A kind of the user's own, "Schulung" with the symbol S, and another colour for leave.
  zep::TUserKindTable kinds{};
  kinds[0].Active = 1;
  kinds[0].Present = 1;
  kinds[0].CountsAs = static_cast<uint8_t>(zep::UserKindCount::WorkingDay);
  kinds[0].SetName("Schulung");
  kinds[0].Symbol = 'S';
  program_.Write("userdata.zep", zep::UserKindBytes(kinds));
  program_.Write("ZEPW.INI", "[Farben]\r\nUrlaub=#123456\r\n");
  Zep("plan mark " + plan_ + " 1 3 3 " + std::to_string(year_) + "-03-01 " + std::to_string(year_) +
      "-03-01");
  Start();
  const auto [cookie, csrf] = Login("berger");
  const auto days = Get("/api/v1/me/days?year=" + std::to_string(year_), cookie);
  ASSERT_EQ(days->status, 200);
  const json march1 = json::parse(days->body)["days"][31 + (zep::IsLeapYear(year_) ? 29 : 28)];
  EXPECT_EQ(march1["date"], std::to_string(year_) + "-03-01");
  EXPECT_EQ(march1["kind"], "1");
  EXPECT_EQ(march1["name"], "Schulung");
  EXPECT_EQ(march1["symbol"], "S");
  const auto css = Get("/static/farben.css", cookie);
  EXPECT_NE(css->body.find(".c0{background:#123456;color:#FFFFFF}"), std::string::npos)
      << css->body;
  const auto page = Get("/urlaub?jahr=" + std::to_string(year_), cookie);
  EXPECT_NE(page->body.find("S</span> Schulung</li>"), std::string::npos);
}

TEST_F(WebServer, OversizedRequestsAndPathsOutsideTheServerGetTheirStatus) {
  Start();
  const std::string big(100 * 1024, 'x');
  EXPECT_EQ(client_->Post("/api/v1/login", big, "application/json")->status, 413);
  httplib::Headers many;
  for (int i = 0; i < 4; ++i)
    many.emplace("X-Fuellung-" + std::to_string(i), std::string(3000, 'y'));
  EXPECT_EQ(client_->Get("/anmelden", many)->status, 431);
  EXPECT_EQ(client_->Get("/anmelden", httplib::Headers{{"X-Kurz", "z"}})->status, 200);
  for (const char* path : {"/static/../WEBKONTEN.ZEP", "/static/%2e%2e/WEBKONTEN.ZEP",
                           "/static/..%2fWEBKONTEN.ZEP", "/WEBKONTEN.ZEP", "/VERKAUF.ABT",
                           "/static/style.css/../../VERKAUF.ABT", "/api/v1/../../VERKAUF.ABT"}) {
    SCOPED_TRACE(path);
    const auto r = client_->Get(path);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 404);
    EXPECT_EQ(r->body.find("argon2id"), std::string::npos);
  }
  const auto api = client_->Get("/api/v1/nichts");
  EXPECT_EQ(api->status, 404);
  EXPECT_EQ(json::parse(api->body)["error"], "Diese Seite gibt es nicht.");
  const auto css = client_->Get("/static/style.css");
  EXPECT_EQ(css->status, 200);
  EXPECT_EQ(css->get_header_value("Content-Type"), "text/css; charset=utf-8");
}

}  // namespace
