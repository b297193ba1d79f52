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
#include "server/iso_dates.h"
#include "server/leave_requests.h"
#include "server/web_accounts.h"
#include "support/calendar_builders.h"
#include "support/run_tool.h"
#include "support/test_host.h"

namespace {

using nlohmann::json;
using testing_support::RunTool;
using testing_support::ScratchDir;

// Shared by the accounts that the fixtures create, so Login can use it as its default password.
const std::string kPassword = "richtig-123";

// tm_year counts from 1900, so 126 stands for 2026. The local time zone decides the year, which
// matters only around midnight on New Year's Eve.
int ThisYear() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_year + 1900;
}

// A week of next year from Monday to Friday, as JJJJ-MM-TT: the first full week of July.
std::pair<std::string, std::string> JulyWeek(int year) {
  // The first Monday of a month is at latest the 7th, so the Friday four days on is at latest the
  // 11th and the week never leaves July.
  int day = 1;
  while (zep::Weekday(day, 7, year) != zep::kMonday) ++day;
  char from[32], to[32];
  // The zero-padded form matters, since the strings are sent to the server and also compared with
  // the tool's output: day 5 of 2027 becomes 2027-07-05.
  std::snprintf(from, sizeof from, "%04d-07-%02d", year, day);
  std::snprintf(to, sizeof to, "%04d-07-%02d", year, day + 4);
  return {from, to};
}

// A department VERKAUF of three employees, two of them in the group Kasse, which needs both;
// plans for this year and the next, next year with the rest of this year carried over; and an
// account for each employee.
class WebServer : public ::testing::Test {
 protected:
  // The tool commands in the fixtures and tests write this number out as the employee range "3 3",
  // so changing it here means changing those strings as well.
  static constexpr int kBerger = 3;

  // The steps build on each other: the calendar and the department file must be on disk before the
  // tool makes plans, and both plans must exist before one is carried into the other. The server
  // is not started here, so that a test can still add files, marks or limits before it calls
  // Start.
  void SetUp() override {
    // Each test creates several accounts and logs in repeatedly, and each of these hashes a
    // password, so the cost is set low. It is a global setting, which TearDown puts back.
    zep::SetPasswordHashCost({1, 8 * 1024});
    // Working in next year keeps the dates of the tests ahead of today whatever day they run, as
    // the server refuses requests for past days.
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
    // The group has exactly two members and needs both, so one of them being away on a working day
    // already gives a staffing warning.
    kasse.MinStaff = 2;
    kasse.AddMember(2);
    kasse.AddMember(kBerger);
    department.Groups.push_back(kasse);
    platform::ByteWriter out;
    department.Write(out);
    dir_.Write("VERKAUF.ABT", out.Data());
    // The current year's plan is needed only as the source of the carry-over; the tests themselves
    // work on next year's.
    for (int year : {year_ - 1, year_}) {
      Zep("plan new " + dir_.File("VERKAUF.ABT") + " " + std::to_string(year) + " --calendar " +
          calendar);
    }
    // A plan's extension is the year without its first digit: 2027 gives VERKAUF.027.
    plan_ = dir_.File("VERKAUF." + std::to_string(year_).substr(1));
    const std::string previous = dir_.File("VERKAUF." + std::to_string(year_ - 1).substr(1));
    // The leave of the earlier year has to be marked before the carry-over below, because the days
    // carried are what that year leaves over.
    Zep("plan mark " + previous + " urlaub 3 3 " + std::to_string(year_ - 1) + "-01-04 " +
        std::to_string(year_ - 1) + "-01-05");
    Zep("plan carry-over " + plan_);
    Zep("plan mark " + plan_ + " urlaub 3 3 " + std::to_string(year_) + "-02-01 " +
        std::to_string(year_) + "-02-02");
    // The lock covers all three employees from 21 to 23 December. It is there for the December
    // request that must be warned about it.
    Zep("plan mark " + plan_ + " sperre 1 3 " + std::to_string(year_) + "-12-21 " +
        std::to_string(year_) + "-12-23");
    AddAccount("berger", kBerger, kPassword);
    AddAccount("adam", 2, kPassword);
  }

  // A test that never called Start has no server and no thread, hence the check. Stop has to come
  // before join, because the thread ends only when Serve returns.
  void TearDown() override {
    if (server_) {
      server_->Stop();
      thread_.join();
    }
    zep::SetPasswordHashCost(zep::DefaultPasswordHashCost());
  }

  // A failing ASSERT leaves only the function it stands in, and GoogleTest allows it only in
  // functions returning void. A failed command is therefore reported with its arguments and error
  // output, while the calling test runs on.
  void Zep(const std::string& args) {
    const auto r = RunTool("--program-dir " + program_.Path() + " " + args);
    ASSERT_EQ(r.exitCode, 0) << args << ": " << r.err;
  }

  // Adds the account straight to the accounts file, without the server. It can also be called
  // while the server runs, which is how a test changes a password under a live session.
  void AddAccount(const std::string& name, int employee, const std::string& password,
                  server::TRole role = server::TRole::Employee, const std::string& group = "",
                  const std::string& department = "VERKAUF") {
    std::string error;
    const std::string hash = zep::HashPassword(password);
    ASSERT_TRUE(server::ChangeAccounts(
        dir_.File("WEBKONTEN.ZEP"),
        [&](server::TAccountList& list, std::string&) {
          // Removing the name first turns a second call for the same name into a replacement, so
          // the list never holds two accounts of one name with different hashes.
          list.Remove(name);
          list.Accounts.push_back({name, department, employee, role, "", hash, group});
          return true;
        },
        error))
        << error;
  }

  // Bind comes before the thread and the client: it settles the port that the client needs, and a
  // failure shows up here and not inside the thread.
  void Start(server::TLoginLimits limits = {}) {
    server::TServeOptions options;
    options.Folder = dir_.Path();
    options.ProgramDirectory = program_.Path();
    // Port 0 lets the system choose a free port, so test runs side by side do not collide. The
    // number chosen is read back through Port.
    options.Address = {"127.0.0.1", 0};
    options.Limits = limits;
    server_ = std::make_unique<server::TWebServer>(options);
    std::string error;
    ASSERT_TRUE(server_->Bind(error)) << error;
    // Serve blocks until Stop is called, so it needs a thread of its own while the test plays the
    // client.
    thread_ = std::thread([this] { server_->Serve(); });
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
    // In seconds. It is generous so that a slow machine does not look like a server without an
    // answer.
    client_->set_read_timeout(20);
  }

  // Logs in through the API; the session's cookie and CSRF token.
  std::pair<std::string, std::string> Login(const std::string& name,
                                            const std::string& password = kPassword) {
    const auto r = client_->Post(
        "/api/v1/login", json{{"name", name}, {"password", password}}.dump(), "application/json");
    EXPECT_TRUE(r);
    // A refused login returns two empty strings and does not fail the test by itself; only a
    // missing response does. Callers that need the session check that the cookie is not empty.
    if (!r || r->status != 200) return {};
    const std::string cookie = r->get_header_value("Set-Cookie");
    // Only the part before the first semicolon goes back to the server, as the attributes after it
    // are meant for the browser: "a=b; Path=/" becomes "a=b".
    return {cookie.substr(0, cookie.find(';')), json::parse(r->body)["csrf_token"]};
  }

  // The cookie is passed on each call and not kept in the client, so one client can act for
  // several sessions in turn.
  httplib::Result Get(const std::string& path, const std::string& cookie) {
    return client_->Get(path.c_str(), httplib::Headers{{"Cookie", cookie}});
  }
  httplib::Result PostJson(const std::string& path, const json& body, const std::string& cookie,
                           const std::string& csrf) {
    httplib::Headers headers{{"Cookie", cookie}};
    // An empty token leaves the header out altogether, which lets a test tell a missing token from
    // a wrong one.
    if (!csrf.empty()) headers.emplace("X-CSRF-Token", csrf);
    return client_->Post(path.c_str(), headers, body.dump(), "application/json");
  }

  // What the tool gets as --program-dir and the server as its program directory: the calendar, and
  // in one test the user's kinds and colours.
  ScratchDir program_;
  // The folder the server serves, with department files, plans, accounts and requests. The tool
  // works on the same files, so its results can be compared directly with the server's.
  ScratchDir dir_;
  int year_ = 0;
  std::string plan_;
  // Null until Start has run; TearDown uses that to decide whether there is anything to stop.
  std::unique_ptr<server::TWebServer> server_;
  // Runs on a pointer to the fixture, so it must be joined before the fixture is destroyed.
  std::thread thread_;
  std::unique_ptr<httplib::Client> client_;
};

// "30;2,0;28,0;0,0" of the tool's evaluation as numbers, for the employee's row.
std::vector<double> EvaluationFigures(const std::string& csv, int number) {
  // Splits each output line at its semicolons and takes the first row whose first field is the
  // employee's number; headings and other employees fail that comparison.
  for (const std::string& line : testing_support::OutputLines(csv)) {
    std::vector<std::string> fields;
    size_t pos = 0;
    for (;;) {
      const size_t semi = line.find(';', pos);
      // At the last field semi is npos, and substr then takes the rest of the line. The field is
      // stored before the loop ends, so the last column is not lost.
      fields.push_back(line.substr(pos, semi - pos));
      if (semi == std::string::npos) break;
      pos = semi + 1;
    }
    if (fields.size() < 7 || fields[0] != std::to_string(number)) continue;
    std::vector<double> figures;
    // Columns 3 to 6 are, in this order, entitlement, days taken, days remaining and days carried
    // over. Index 1 of the result is therefore the days taken.
    for (size_t i = 3; i < 7; ++i) {
      std::string f = fields[i];
      for (char& c : f) {
        // std::stod would stop at a comma and read "2,5" as 2, losing the half day without an
        // error.
        if (c == ',') c = '.';
      }
      figures.push_back(std::stod(f));
    }
    return figures;
  }
  // An empty result means that the employee has no row, so a caller should check the size before
  // it indexes.
  return {};
}

// The tool evaluates the very plan file the server reads, and its figures are the expected values.
// API, tool and page are held against each other, so a difference in any of them shows.
TEST_F(WebServer, FiguresAreThoseOfTheToolsEvaluation) {
  Start();
  const auto [cookie, csrf] = Login("BERGER");  // the name in any case
  ASSERT_FALSE(cookie.empty());
  const auto me = Get("/api/v1/me?year=" + std::to_string(year_), cookie);
  ASSERT_TRUE(me);
  ASSERT_EQ(me->status, 200) << me->body;
  const json body = json::parse(me->body);
  // The login used capitals, but the answer carries the name as it is stored in the account.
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
  // Fixed numbers besides the comparison: if server and tool went wrong in the same way, the
  // checks above would still pass.
  EXPECT_EQ(f["taken"].get<double>(), 2.0);
  EXPECT_EQ(f["carried_over"].get<double>(), 3.0);  // 5 days less the 2 taken the year before
  EXPECT_EQ(f["planned"].get<double>(), 2.0);       // all of next year's lies ahead

  const auto days = Get("/api/v1/me/days?year=" + std::to_string(year_), cookie);
  ASSERT_EQ(days->status, 200);
  const json list = json::parse(days->body)["days"];
  // The list has one entry for each day of the year, so an index is the day of the year less one:
  // 0 is 1 January, the calendar's only holiday, and 31 is 1 February, the first day of Berger's
  // leave.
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
  // Finding the escaped name once is not enough; the raw markup must not appear at any other place
  // of the page either.
  EXPECT_EQ(page->body.find("<b>Berger"), std::string::npos);
}

// Checks that a login does not reveal which names exist: status, text, cookies and time must not
// differ between a wrong password and an unknown name.
TEST_F(WebServer, AWrongPasswordAnswersAsAnUnknownNameAfterAsLong) {
  // Real cost here: the unknown name must take the time of a real check.
  zep::SetPasswordHashCost(zep::DefaultPasswordHashCost());
  // The account made in SetUp holds a hash of the low cost. It is written again so that checking
  // it takes the real time.
  AddAccount("berger", kBerger, kPassword);
  Start();
  auto attempt = [&](const std::string& name) {
    const auto start = std::chrono::steady_clock::now();
    const auto r =
        client_->Post("/api/v1/login", json{{"name", name}, {"password", "falsch-456"}}.dump(),
                      "application/json");
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(r);
    // Without a response the tuple holds status 0 and empty strings, so the comparisons below fail
    // with a readable message and nothing null is read.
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
    // Copied out of the list, because the list ends with this block and the hash is needed
    // afterwards for the measurement.
    hash = list.Find("berger")->PasswordHash;
  }
  // The reference is measured on this machine in this run, which avoids a fixed number of
  // milliseconds that would be wrong elsewhere.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(zep::PasswordMatches(hash, "falsch-456"));
  const auto verify = std::chrono::steady_clock::now() - start;
  // Half of the reference leaves room for uneven timing: if one check takes 100 ms, the answer
  // must take at least 50. An answer that skipped the check for an unknown name would come far
  // sooner.
  EXPECT_GE(unknownTime, verify / 2);
  EXPECT_GE(wrongTime, verify / 2);

  // The login form answers both alike as well.
  auto form = [&](const std::string& name) {
    const auto page = client_->Get("/anmelden");
    const std::string cookie = page->get_header_value("Set-Cookie");
    // The login page's cookie carries the form's token: the 64 characters after the equals sign
    // are sent back as the field csrf, while the cookie itself goes in the header.
    const std::string token = cookie.substr(cookie.find('=') + 1, 64);
    const auto r =
        client_->Post("/anmelden", httplib::Headers{{"Cookie", cookie.substr(0, cookie.find(';'))}},
                      "csrf=" + token + "&name=" + name + "&passwort=falsch-456",
                      "application/x-www-form-urlencoded");
    std::string body = r->body;
    // The page repeats the name typed in, which would make the two pages differ. The first
    // occurrence becomes a fixed word.
    const size_t at = body.find(name);
    if (at != std::string::npos) body.replace(at, name.size(), "NAME");
    // Each page has its own token, so that is replaced as well before the comparison. If the
    // answer did not contain the token, find would give npos and replace would throw, which fails
    // the test.
    return std::tuple{r->status, body.replace(body.find(token), 64, "TOKEN")};
  };
  EXPECT_EQ(form("berger"), form("niemand"));
  // The equality above would also hold for two equal error pages, so the status itself is checked.
  // This is the third failed login for berger, and the default limits must still answer it with
  // 401.
  EXPECT_EQ(std::get<0>(form("berger")), 401);
}

TEST_F(WebServer, FailedLoginsMakeTheNextAttemptWaitEvenWithTheRightPassword) {
  server::TLoginLimits limits;
  // Two failures are free and the third starts the wait. The wait is long enough that it cannot
  // run out during the test.
  limits.FreeFailuresPerAccount = 2;
  limits.FirstWait = std::chrono::seconds(60);
  Start(limits);
  // All three attempts still get 401, the third included: the wait it causes applies only to the
  // attempt after it.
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
  // The whole 60 seconds are expected, so this attempt has to come within a second of the third
  // failure. The header and the sentence in the body must name the same number.
  EXPECT_EQ(r->get_header_value("Retry-After"), "60");
  EXPECT_EQ(json::parse(r->body)["error"],
            "Zu viele fehlgeschlagene Anmeldungen. Bitte in 60 Sekunden noch einmal versuchen.");
  // Another name from the same address is not held up by them.
  EXPECT_FALSE(Login("adam").first.empty());
}

// Goes through the ways a change can lack the right token, then through the ways a session ends.
// The order matters: the last steps use up both sessions.
TEST_F(WebServer, ChangesNeedTheSessionsCsrfTokenAndAnEndedSessionOpensNothing) {
  Start();
  const auto [cookie, csrf] = Login("berger");
  const auto [from, to] = JulyWeek(year_);
  const json request{{"from", from}, {"to", to}, {"kind", "urlaub"}, {"comment", ""}};
  EXPECT_EQ(PostJson("/api/v1/requests", request, cookie, "")->status, 403);
  // The right length but the wrong value, so a check of the length or of mere presence would not
  // be enough to pass.
  EXPECT_EQ(PostJson("/api/v1/requests", request, cookie, std::string(64, '0'))->status, 403);
  const auto [otherCookie, otherCsrf] = Login("adam");
  // A genuine token of another live session: the server has to compare it with the session of the
  // cookie, not just recognise it as one it gave out.
  EXPECT_EQ(PostJson("/api/v1/requests", request, cookie, otherCsrf)->status, 403);
  // A status of 403 alone would not show that nothing was stored, so the requests file is looked
  // at too.
  EXPECT_EQ(dir_.Read("VERKAUF.ANT"), "");

  // The pages' forms alike: without their hidden token nothing is done.
  const auto form = client_->Post("/antrag", httplib::Headers{{"Cookie", cookie}},
                                  "von=" + from + "&bis=" + to + "&art=urlaub&aktion=stellen",
                                  "application/x-www-form-urlencoded");
  EXPECT_EQ(form->status, 403);
  EXPECT_NE(form->body.find("Das Formular ist abgelaufen"), std::string::npos);
  // Logging out changes the session and needs the token like any other change; the session goes on
  // working until the logout with the token further down.
  EXPECT_EQ(client_
                ->Post("/abmelden", httplib::Headers{{"Cookie", cookie}}, "",
                       "application/x-www-form-urlencoded")
                ->status,
            403);
  EXPECT_EQ(dir_.Read("VERKAUF.ANT"), "");

  // A tampered cookie, a logged-out one, and one from before a new password open nothing.
  std::string tampered = cookie;
  // Changes the last character to one that surely differs: a 0 becomes 1, anything else becomes 0.
  tampered.back() = tampered.back() == '0' ? '1' : '0';
  EXPECT_EQ(Get("/api/v1/me", tampered)->status, 401);
  // The API answers a missing session with 401, a page with a redirect, since a person needs
  // somewhere to go and a script needs an error.
  EXPECT_EQ(Get("/urlaub", tampered)->status, 303);
  EXPECT_EQ(PostJson("/api/v1/logout", json::object(), cookie, csrf)->status, 200);
  EXPECT_EQ(Get("/api/v1/me", cookie)->status, 401);
  // Logging out berger ends only his session; adam's stays open until his password changes below.
  EXPECT_EQ(Get("/api/v1/me", otherCookie)->status, 200);
  // The new hash in the accounts file is all that changes here. The running server has to notice
  // it and drop the session made with the old password.
  AddAccount("adam", 2, "ein-neues-Passwort");
  EXPECT_EQ(Get("/api/v1/me", otherCookie)->status, 401);
}

// One session makes two valid requests and a row of refused ones, and at the end exactly the two
// must be on file. The first request is also what the later overlap case collides with.
TEST_F(WebServer, ARequestIsCheckedAsThePlannerMarksAndKeptInTheRequestsFile) {
  Start();
  const auto [cookie, csrf] = Login("berger");
  const auto [from, to] = JulyWeek(year_);
  // Berger has 5 days and 3 carried over, 2 taken: a week leaves him 1 day, with Adam the only
  // other cashier, so the group Kasse falls below its minimum of 2 on each of the five days.
  const json week{{"from", from}, {"to", to}, {"kind", "urlaub"}, {"comment", "<i>Ostsee</i>"}};
  // With check_only the same checks run but nothing is stored: the status is 200 and not 201, and
  // the requests file stays empty. Its warnings are compared with those of the real request
  // further down.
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
  // rfind with position 0 is a test for the beginning of the text; the list of days that follows
  // depends on the year and is left out of the comparison.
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
  // Adds 1 for each day before Saturday in the week's numbering, from 11 to 22 December. The
  // twelve days hold 8 to 10 working days depending on the year; in 2027 the 11th is a Saturday,
  // so there are 8 and the warning speaks of 2.0 days too many.
  for (int day = 11; day <= 22; ++day) weekdays += zep::Weekday(day, 12, year_) < zep::kSaturday;
  const auto more = PostJson("/api/v1/requests",
                             {{"from", std::to_string(year_) + "-12-11"},
                              {"to", std::to_string(year_) + "-12-22"},
                              {"kind", "urlaub"}},
                             cookie, csrf);
  ASSERT_EQ(more->status, 201) << more->body;
  const json warnings = json::parse(more->body)["warnings"];
  // The warnings are searched, not compared as a list, so their order and further warnings, such
  // as one about staffing, do not matter.
  std::vector<std::string> texts;
  for (const auto& w : warnings) texts.push_back(w);
  // The 6 is 5 days of leave plus 3 carried over less 2 taken. The week in July is not deducted,
  // as it is still open and not in the plan.
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "Mitarbeiter <b>Berger</b>: " + std::to_string(weekdays - 6) +
                          ".0 Tag(e) Urlaub zuviel!"),
            texts.end())
      << warnings.dump();
  // The lock set in SetUp begins on 21 December, so the request's last two days, the 21st and
  // 22nd, fall under it. That gives a warning, not a refusal.
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "Mitarbeiter <b>Berger</b>: Urlaub trotz Urlaubssperre!"),
            texts.end())
      << warnings.dump();

  // One refused request with the exact sentence it must get. The bodies are otherwise acceptable,
  // so that each case is refused for its own reason; some leave out the kind, which the server
  // allows.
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
  // The entries are not const because the weekend case is filled in here: the date of a Saturday
  // depends on the year, so its row in the table holds only a placeholder.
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
    // The session and token are valid throughout, so 422 means that the content was refused and
    // not the sender.
    const auto answer422 = PostJson("/api/v1/requests", r.body, cookie, csrf);
    EXPECT_EQ(answer422->status, 422) << answer422->body;
    EXPECT_EQ(json::parse(answer422->body)["error"], r.error);
  }

  // Both requests are listed, for their employee only, and shown escaped on the page.
  const auto listed = Get("/api/v1/requests", cookie);
  // The July week and the December request only; neither the check without storing nor the refused
  // ones have left an entry.
  EXPECT_EQ(json::parse(listed->body)["requests"].size(), 2u);
  const auto [adamCookie, adamCsrf] = Login("adam");
  EXPECT_EQ(json::parse(Get("/api/v1/requests", adamCookie)->body)["requests"].size(), 0u);
  const auto page = Get("/urlaub?jahr=" + std::to_string(year_), cookie);
  EXPECT_NE(page->body.find("&lt;i&gt;Ostsee&lt;/i&gt;"), std::string::npos);
  EXPECT_EQ(page->body.find("<i>Ostsee"), std::string::npos);
}

// A child process takes the plan's lock as a planner would, because the lock must belong to a
// process other than the server's. The pipe tells the test when the lock is really held.
TEST_F(WebServer, APlanHeldByAPlannerIsShownAsHeldAndNoLockOutlivesARequest) {
  Start();
  const auto [cookie, csrf] = Login("berger");
  // A planner on another process holds the plan open.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t planner = ::fork();
  ASSERT_GE(planner, 0);
  if (planner == 0) {
    // From here on the child must never return into the test: it holds the lock, sleeps in pause
    // and would leave with _exit, which skips the destructors and exit handlers it shares with the
    // parent.
    platform::TFileLock lock;
    lock.Acquire(plan_);
    const char byte = 1;
    // The byte is sent only after Acquire, so when the parent reads it the lock exists.
    [[maybe_unused]] const ssize_t n = ::write(ready[1], &byte, 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  // Blocks until the child has written. Without this the page might be fetched before the lock is
  // there.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  const auto page = Get("/urlaub?jahr=" + std::to_string(year_), cookie);
  ASSERT_EQ(page->status, 200);
  const std::string held = "Plan wird gerade von " + platform::UserName() + " auf " +
                           platform::HostName() + " bearbeitet.";
  EXPECT_NE(page->body.find(held), std::string::npos) << page->body;
  // A request is still checked and kept: it does not touch the plan.
  const auto [from, to] = JulyWeek(year_);
  // The request goes into the requests file and needs no access to the plan, so it gets 201
  // although the plan is held.
  const auto made =
      PostJson("/api/v1/requests", {{"from", from}, {"to", to}, {"kind", "halbtag"}}, cookie, csrf);
  EXPECT_EQ(made->status, 201) << made->body;
  // Still the child's process number, so the server has neither taken the lock over nor removed
  // it. SIGKILL then gives the child no chance to release it, which is why the test removes the
  // lock itself.
  EXPECT_EQ(platform::InspectLock(plan_).Holder.Pid, planner);
  ::kill(planner, SIGKILL);
  ::waitpid(planner, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);

  // Without the planner the page says nothing of it, and after each answer no lock is left.
  ASSERT_TRUE(platform::RemoveLock(plan_));
  // Each path reads the plan in its own way. The folder is searched after each one, so a lock left
  // behind is traced to the request that left it.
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
  // Counted as a working day and present, so Schulung is a mark in the plan but not an absence.
  kinds[0].CountsAs = static_cast<uint8_t>(zep::UserKindCount::WorkingDay);
  kinds[0].SetName("Schulung");
  kinds[0].Symbol = 'S';
  program_.Write("userdata.zep", zep::UserKindBytes(kinds));
  program_.Write("ZEPW.INI", "[Farben]\r\nUrlaub=#123456\r\n");
  // The first 1 is the kind, the user's own kind number 1, which is entry 0 of the table. The two
  // 3s are the range of employees.
  Zep("plan mark " + plan_ + " 1 3 3 " + std::to_string(year_) + "-03-01 " + std::to_string(year_) +
      "-03-01");
  // Started only after both files are written, so the test does not depend on whether the server
  // reads them again later.
  Start();
  const auto [cookie, csrf] = Login("berger");
  const auto days = Get("/api/v1/me/days?year=" + std::to_string(year_), cookie);
  ASSERT_EQ(days->status, 200);
  // The days of January and February together are the index of 1 March when counting from 0: 59,
  // or 60 in a leap year.
  const json march1 = json::parse(days->body)["days"][31 + (zep::IsLeapYear(year_) ? 29 : 28)];
  EXPECT_EQ(march1["date"], std::to_string(year_) + "-03-01");
  EXPECT_EQ(march1["kind"], "1");
  EXPECT_EQ(march1["name"], "Schulung");
  EXPECT_EQ(march1["symbol"], "S");
  const auto css = Get("/static/farben.css", cookie);
  // The INI file names only the background. The white text has to come from the server, which must
  // keep the symbol readable on a dark colour.
  EXPECT_NE(css->body.find(".c0{background:#123456;color:#FFFFFF}"), std::string::npos)
      << css->body;
  const auto page = Get("/urlaub?jahr=" + std::to_string(year_), cookie);
  EXPECT_NE(page->body.find("S</span> Schulung</li>"), std::string::npos);
}

TEST_F(WebServer, OversizedRequestsAndPathsOutsideTheServerGetTheirStatus) {
  Start();
  // The body is not even JSON, but the size must be refused first, with 413 and not with a
  // complaint about the content.
  const std::string big(100 * 1024, 'x');
  EXPECT_EQ(client_->Post("/api/v1/login", big, "application/json")->status, 413);
  // Four headers of 3000 characters make over 12000 bytes together, which is too much for the
  // header section as a whole.
  httplib::Headers many;
  for (int i = 0; i < 4; ++i)
    many.emplace("X-Fuellung-" + std::to_string(i), std::string(3000, 'y'));
  EXPECT_EQ(client_->Get("/anmelden", many)->status, 431);
  // The same page with one short header, which shows that the refusal above was due to the size
  // and that the server goes on answering.
  EXPECT_EQ(client_->Get("/anmelden", httplib::Headers{{"X-Kurz", "z"}})->status, 200);
  // The same aim in several spellings: plain dots, encoded dots, an encoded slash, files of the
  // served folder named directly, and a way through a resource that exists. All must look like a
  // page that does not exist.
  for (const char* path : {"/static/../WEBKONTEN.ZEP", "/static/%2e%2e/WEBKONTEN.ZEP",
                           "/static/..%2fWEBKONTEN.ZEP", "/WEBKONTEN.ZEP", "/VERKAUF.ABT",
                           "/static/style.css/../../VERKAUF.ABT", "/api/v1/../../VERKAUF.ABT"}) {
    SCOPED_TRACE(path);
    const auto r = client_->Get(path);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 404);
    // The accounts file holds Argon2id hashes, so this word in the answer would mean that its
    // content had got out.
    EXPECT_EQ(r->body.find("argon2id"), std::string::npos);
  }
  // Below the API path an unknown address is answered in JSON too, so a script can read each error
  // in the same way.
  const auto api = client_->Get("/api/v1/nichts");
  EXPECT_EQ(api->status, 404);
  EXPECT_EQ(json::parse(api->body)["error"], "Diese Seite gibt es nicht.");
  const auto css = client_->Get("/static/style.css");
  EXPECT_EQ(css->status, 200);
  EXPECT_EQ(css->get_header_value("Content-Type"), "text/css; charset=utf-8");
}

// The decisions: a department LAGER beside VERKAUF, an approver of VERKAUF (Meier, number 1), an
// approver of the group Kasse only (Adam's account "kasse", number 2), an administration account
// of LAGER, and a request of Berger's for a week of July.
class Decisions : public WebServer {
 protected:
  void SetUp() override {
    WebServer::SetUp();
    zep::TDepartment lager(dir_.File("LAGER.ABT"));
    // The number 1 is also Meier's in VERKAUF. An employee is thus identified only by department
    // and number together, and mixing up the two would show in the tests.
    zep::TEmployee e(1);
    e.Name = "Lang";
    e.LeaveDays = 30;
    lager.Employees.push_back(e);
    platform::ByteWriter out;
    lager.Write(out);
    dir_.Write("LAGER.ABT", out.Data());
    // The same employee as the account meier below. With it the tests can check that an approver
    // is kept from deciding a request made through his other account.
    AddAccount("chefin", 1, kPassword, server::TRole::Approver);
    AddAccount("kasse", 2, kPassword, server::TRole::Approver, "Kasse");
    AddAccount("lagerchef", 1, kPassword, server::TRole::Approver, "", "LAGER");
    AddAccount("verwaltung", 1, kPassword, server::TRole::Administration, "", "LAGER");
    AddAccount("meier", 1, kPassword);
    week_ = JulyWeek(year_);
  }

  // Berger asks for the days; the request's id.
  int Ask(const std::string& from, const std::string& to, const std::string& kind = "urlaub") {
    // Logs in afresh on each call, so a test can call this at any point without keeping Berger's
    // session.
    const auto [cookie, csrf] = Login("berger");
    const auto made =
        PostJson("/api/v1/requests", {{"from", from}, {"to", to}, {"kind", kind}}, cookie, csrf);
    EXPECT_EQ(made->status, 201) << made->body;
    // 0 is returned when the request was not accepted. The tests then go on with an id that does
    // not exist, after the failure has been reported.
    return made->status == 201 ? json::parse(made->body)["request"]["id"].get<int>() : 0;
  }

  // Logs in as the named account and posts the action on the request. Without a department the
  // query is left out and the account's own department applies.
  httplib::Result Act(const std::string& name, int id, const std::string& action,
                      const json& body = json::object(), const std::string& department = "") {
    const auto [cookie, csrf] = Login(name);
    // The department is put into the address as it stands, without encoding, so a case can pass an
    // already encoded slash such as ..%2F and have the server decode it.
    return PostJson("/api/v1/requests/" + std::to_string(id) + "/" + action +
                        (department.empty() ? "" : "?department=" + department),
                    body, cookie, csrf);
  }

  // Returns the tool's whole listing of the plan, so comparing two results shows a change to any
  // employee or day, not just the one expected.
  std::string Show(const std::string& plan) {
    const auto r = RunTool("--program-dir " + program_.Path() + " plan show " + plan);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return r.out;
  }

  // The plan as zep plan mark leaves it after marking the days for Berger, in a copy of the
  // department and plan elsewhere.
  std::string MarkedByTheTool(const std::string& kind, const std::string& from,
                              const std::string& to) {
    // The copy keeps the plan's file name and gets the department file beside it, so that the tool
    // finds both as in the original folder. It is taken from the plan's present state, so a test
    // must call this before the approval it is compared with.
    const std::string copy = other_.File(std::filesystem::path(plan_).filename().string());
    std::filesystem::copy_file(dir_.File("VERKAUF.ABT"), other_.File("VERKAUF.ABT"),
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(plan_, copy, std::filesystem::copy_options::overwrite_existing);
    Zep("plan mark " + copy + " " + kind + " 3 3 " + from + " " + to);
    return Show(copy);
  }

  // Looks through the whole folder and not only for the plan's lock, so a lock left on the
  // requests file would be found as well.
  void ExpectNoLockLeft() {
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
      EXPECT_EQ(entry.path().string().find(".~LK"), std::string::npos) << entry.path();
  }

  // Apart from the served folder, so marking the copy neither touches the real plan nor meets its
  // lock.
  ScratchDir other_;
  std::pair<std::string, std::string> week_;
};

// The expected plan is made by the tool on a copy before anything is approved; after the approval
// the real plan has to show the same listing.
TEST_F(Decisions, ApprovingMarksThePlanAsZepPlanMarkDoesAndRecordsItsWarnings) {
  Start();
  const int id = Ask(week_.first, week_.second);
  const std::string before = Show(plan_);
  const std::string expected = MarkedByTheTool("urlaub", week_.first, week_.second);
  // If the tool's mark changed nothing, the comparison after the approval would prove nothing.
  ASSERT_NE(expected, before);

  // The approver's list shows the request with the staffing it would leave.
  const auto [cookie, csrf] = Login("chefin");
  // The department is given in lower case, which must find VERKAUF all the same.
  const auto list = Get("/api/v1/requests?department=verkauf", cookie);
  ASSERT_EQ(list->status, 200) << list->body;
  const json pending = json::parse(list->body)["pending"];
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0]["id"], id);
  EXPECT_EQ(pending[0]["employee_name"], "Eva <b>Berger</b>");
  ASSERT_EQ(pending[0]["staffing"].size(), 1u);
  EXPECT_EQ(pending[0]["staffing"][0]["group"], "Kasse");
  EXPECT_EQ(pending[0]["staffing"][0]["minimum"], 2);
  // Kasse consists of Adam and Berger; with Berger away one is left of the two needed, on each of
  // the five days from Monday to Friday.
  EXPECT_EQ(pending[0]["staffing"][0]["lowest_present"], 1);
  EXPECT_EQ(pending[0]["staffing"][0]["short_days"].size(), 5u);
  EXPECT_EQ(Show(plan_), before) << "looking changes nothing";
  const auto page = Get("/antraege", cookie);
  ASSERT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("Gruppe Kasse: mit der Genehmigung an jedem Tag mindestens 1 anwesend, "
                            "nötig sind 2"),
            std::string::npos)
      << page->body;
  EXPECT_NE(page->body.find("Eva &lt;b&gt;Berger&lt;/b&gt;"), std::string::npos);

  // Without the session's token nothing is decided.
  EXPECT_EQ(
      PostJson("/api/v1/requests/" + std::to_string(id) + "/approve", json::object(), cookie, "")
          ->status,
      403);
  EXPECT_EQ(Show(plan_), before);

  const auto approved = PostJson("/api/v1/requests/" + std::to_string(id) + "/approve",
                                 {{"reason", "Gute Erholung"}}, cookie, csrf);
  ASSERT_EQ(approved->status, 200) << approved->body;
  const json answer = json::parse(approved->body);
  EXPECT_EQ(answer["request"]["state"], "genehmigt");
  EXPECT_EQ(answer["request"]["decided_by"], "chefin");
  EXPECT_EQ(answer["request"]["reason"], "Gute Erholung");
  ASSERT_EQ(answer["warnings"].size(), 1u) << answer.dump();
  // The wording is now "hat" where the request's answer said "hätte": the plan really has the gap
  // after the approval.
  EXPECT_EQ(answer["warnings"][0].get<std::string>().rfind(
                "Die Gruppe Kasse hat an 5 Tagen weniger als 2 anwesende Mitarbeiter: ", 0),
            0u);
  // The warnings are kept with the request, so it remains on record what the approver was told;
  // below they are read back from the file.
  EXPECT_EQ(answer["request"]["warnings"], answer["warnings"]);
  EXPECT_EQ(Show(plan_), expected);
  ExpectNoLockLeft();

  // The decision is in the file, and the employee sees it.
  std::vector<server::TLeaveRequest> read;
  std::string error;
  ASSERT_TRUE(server::ReadRequests(dir_.File("VERKAUF.ANT"), read, error)) << error;
  EXPECT_EQ(read[0].State, server::TRequestState::Approved);
  EXPECT_EQ(read[0].Warnings, answer["warnings"].get<std::vector<std::string>>());
  const auto [bergerCookie, bergerCsrf] = Login("berger");
  EXPECT_EQ(json::parse(Get("/api/v1/requests", bergerCookie)->body)["requests"][0]["state"],
            "genehmigt");

  // A second approval finds it decided and changes nothing.
  const auto again =
      PostJson("/api/v1/requests/" + std::to_string(id) + "/approve", json::object(), cookie, csrf);
  EXPECT_EQ(again->status, 409);
  EXPECT_EQ(json::parse(again->body)["error"], "Antrag Nr. 1 ist schon genehmigt.");
  EXPECT_EQ(Show(plan_), expected);
}

// Runs refused actions first, on two requests that must both stay open, then checks who sees what,
// and only at the end lets two decisions through. A refused case that succeeded would upset the
// ones after it.
TEST_F(Decisions, EachRoleMayDoWhatItMayAndSeesNothingBeyond) {
  Start();
  const int berger = Ask(week_.first, week_.second);
  // Meier's own request, which his approver's account (chefin) may not decide.
  const auto [meierCookie, meierCsrf] = Login("meier");
  const auto meierMade = PostJson(
      "/api/v1/requests",
      {{"from", std::to_string(year_) + "-09-06"}, {"to", std::to_string(year_) + "-09-06"}},
      meierCookie, meierCsrf);
  ASSERT_EQ(meierMade->status, 201) << meierMade->body;
  const int meier = json::parse(meierMade->body)["request"]["id"];
  const std::string before = Show(plan_);
  // The status follows what the account may know: 404 where it may not learn that the request
  // exists, 403 where it may see it but not do this, 422 where only the reason is missing.
  struct Case {
    const char* who;
    int id;
    const char* action;
    std::string department;
    int status;
    std::string error;
  } cases[] = {
      {"berger", berger, "approve", "", 403,
       "Über Anträge entscheiden Genehmiger und die Verwaltung."},
      {"adam", berger, "approve", "", 404, "Diesen Antrag gibt es nicht."},
      {"adam", berger, "withdraw", "", 404, "Diesen Antrag gibt es nicht."},
      {"chefin", berger, "withdraw", "", 403,
       "Zurückziehen kann einen Antrag nur, wer ihn gestellt hat."},
      {"chefin", berger, "decline", "", 422, "Für eine Ablehnung ist eine Begründung nötig."},
      {"chefin", 99, "approve", "", 404, "Diesen Antrag gibt es nicht."},
      {"chefin", berger, "approve", "LAGER", 404, "Diesen Antrag gibt es nicht."},
      {"chefin", berger, "approve", "..%2FVERKAUF", 404, "Diesen Antrag gibt es nicht."},
      {"lagerchef", berger, "approve", "VERKAUF", 404, "Diesen Antrag gibt es nicht."},
      {"kasse", meier, "approve", "", 404, "Diesen Antrag gibt es nicht."},
      {"chefin", meier, "approve", "", 403,
       "Über eigene Anträge entscheidet ein anderer Genehmiger oder die Verwaltung."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.who) + " " + c.action + " " + std::to_string(c.id));
    const auto r = Act(c.who, c.id, c.action, json::object(), c.department);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, c.status) << r->body;
    EXPECT_EQ(json::parse(r->body)["error"], c.error);
  }
  // The refusals must have left no trace, neither in the plan nor, as read below, in the state of
  // either request.
  EXPECT_EQ(Show(plan_), before);
  std::vector<server::TLeaveRequest> read;
  std::string error;
  ASSERT_TRUE(server::ReadRequests(dir_.File("VERKAUF.ANT"), read, error));
  for (const auto& r : read) EXPECT_EQ(r.State, server::TRequestState::Open) << r.Id;

  // Who may look at a department's requests, and who may not even know it has any.
  struct Look {
    const char* who;
    const char* path;
    int status;
  } looks[] = {
      {"berger", "/api/v1/requests?department=VERKAUF", 403},
      {"berger", "/api/v1/requests?department=LAGER", 404},
      {"lagerchef", "/api/v1/requests?department=VERKAUF", 404},
      {"verwaltung", "/api/v1/requests?department=VERKAUF", 200},
      {"berger", "/antraege", 403},
      {"lagerchef", "/antraege?abteilung=VERKAUF", 404},
  };
  // verwaltung belongs to LAGER but may look into VERKAUF, while the approver of LAGER gets 404
  // there, the same answer as for something that does not exist.
  for (const Look& l : looks) {
    SCOPED_TRACE(std::string(l.who) + " " + l.path);
    const auto [cookie, csrf] = Login(l.who);
    EXPECT_EQ(Get(l.path, cookie)->status, l.status);
  }
  // The group's approver sees only the group's member Berger, the department's approver all but
  // his own, the administration all.
  auto pendingIds = [&](const std::string& who) {
    // Collects the ids in the order of the answer, so the comparisons below check the order as
    // well as the selection.
    const auto [cookie, csrf] = Login(who);
    const json body = json::parse(Get("/api/v1/requests?department=VERKAUF", cookie)->body);
    std::vector<int> ids;
    for (const auto& r : body["pending"]) ids.push_back(r["id"]);
    return ids;
  };
  EXPECT_EQ(pendingIds("kasse"), std::vector<int>{berger});
  EXPECT_EQ(pendingIds("chefin"), std::vector<int>{berger});
  EXPECT_EQ(pendingIds("verwaltung"), (std::vector<int>{berger, meier}));

  // The administration of another department decides here too, and the group's approver for
  // his group's member.
  EXPECT_EQ(Act("verwaltung", meier, "decline", {{"reason", "Inventur"}}, "VERKAUF")->status, 200);
  EXPECT_EQ(Act("kasse", berger, "approve")->status, 200);
  // Reads the file again into the same vector; the entries follow the order of asking, Berger's
  // first and Meier's second.
  ASSERT_TRUE(server::ReadRequests(dir_.File("VERKAUF.ANT"), read, error));
  EXPECT_EQ(read[0].State, server::TRequestState::Approved);
  EXPECT_EQ(read[0].DecidedBy, "kasse");
  EXPECT_EQ(read[1].State, server::TRequestState::Declined);
  EXPECT_EQ(read[1].Reason, "Inventur");
}

// Follows requests through their states: open to withdrawn, then approved, cancellation asked for,
// kept, asked for again and cancelled. The plan's listing is compared at each point where it must
// or must not change.
TEST_F(Decisions, AnEmployeeWithdrawsAnOpenRequestAndCancellingAnApprovedOneNeedsADecision) {
  Start();
  const std::string untouched = Show(plan_);
  const int first = Ask(week_.first, week_.second);
  EXPECT_EQ(Act("berger", first, "withdraw")->status, 200);
  const auto again = Act("berger", first, "withdraw");
  EXPECT_EQ(again->status, 409);
  EXPECT_EQ(json::parse(again->body)["error"],
            "Antrag Nr. 1 ist zurückgezogen und kann nicht zurückgezogen werden.");
  EXPECT_EQ(Act("chefin", first, "approve")->status, 409);

  // Half a day, approved, then cancelled: the cancellation waits for its own decision.
  const int second = Ask(week_.first, week_.first, "halbtag");
  ASSERT_EQ(Act("chefin", second, "approve")->status, 200);
  const std::string approved = Show(plan_);
  EXPECT_NE(approved, untouched);
  const auto asked = Act("berger", second, "withdraw");
  ASSERT_EQ(asked->status, 200) << asked->body;
  EXPECT_EQ(json::parse(asked->body)["request"]["state"], "stornierung-beantragt");
  EXPECT_NE(json::parse(asked->body)["request"]["cancel_asked_at"], "");
  EXPECT_EQ(Show(plan_), approved) << "asking changes nothing yet";
  EXPECT_EQ(Act("chefin", second, "decline")->status, 422);
  // Declining a cancellation puts the request back to approved and leaves the plan alone; the
  // reason given now is the one shown.
  const auto kept = Act("chefin", second, "decline", {{"reason", "Messe"}});
  ASSERT_EQ(kept->status, 200);
  EXPECT_EQ(json::parse(kept->body)["request"]["state"], "genehmigt");
  EXPECT_EQ(json::parse(kept->body)["request"]["reason"], "Messe");
  EXPECT_EQ(Show(plan_), approved);
  // A declined cancellation is not final, and the employee may ask again.
  ASSERT_EQ(Act("berger", second, "withdraw")->status, 200);
  const auto cancelled = Act("chefin", second, "approve");
  ASSERT_EQ(cancelled->status, 200) << cancelled->body;
  EXPECT_EQ(json::parse(cancelled->body)["request"]["state"], "storniert");
  // Approving the cancellation must take out exactly what the approval put in, so the listing
  // equals the one from the start.
  EXPECT_EQ(Show(plan_), untouched);
  EXPECT_EQ(Act("berger", second, "withdraw")->status, 409);
  ExpectNoLockLeft();

  // Leave that has begun is no longer cancelled from the web.
  server::TLeaveRequest past;
  past.Employee = kBerger;
  past.Kind = "urlaub";
  // Written to the file directly, because the server would not accept a request for past days. The
  // year is the one before the current, so the leave has surely begun.
  past.From = *server::ParseIsoDate(std::to_string(year_ - 2) + "-03-01");
  past.To = past.From + 1;
  past.State = server::TRequestState::Approved;
  past.RequestedBy = "berger";
  std::string error;
  ASSERT_TRUE(server::AppendRequest(dir_.File("VERKAUF.ANT"), past, error)) << error;
  // The id is the one that AppendRequest gave the entry, which is why it is read from past only
  // after the call.
  const auto begun = Act("berger", past.Id, "withdraw");
  EXPECT_EQ(begun->status, 422);
  EXPECT_EQ(json::parse(begun->body)["error"],
            "Urlaub, der schon begonnen hat, kann hier nicht storniert werden; bitte beim "
            "Genehmiger oder der Verwaltung melden.");

  // The pages: Mein Urlaub offers the withdrawal of an open request as a form with the token;
  // without the token it is refused.
  const int third = Ask(week_.first, week_.second);
  const auto [cookie, csrf] = Login("berger");
  const auto page = Get("/urlaub?jahr=" + std::to_string(year_), cookie);
  EXPECT_NE(page->body.find("value=\"zurueckziehen\" class=\"secondary\">Zurückziehen"),
            std::string::npos);
  const std::string form =
      "abteilung=VERKAUF&nr=" + std::to_string(third) + "&aktion=zurueckziehen";
  EXPECT_EQ(client_
                ->Post("/antraege/entscheiden", httplib::Headers{{"Cookie", cookie}}, form,
                       "application/x-www-form-urlencoded")
                ->status,
            403);
  // The token from the API login serves the page's form as well, since it belongs to the session.
  // The answer is the page itself with its message, not a redirect.
  const auto withdrawn =
      client_->Post("/antraege/entscheiden", httplib::Headers{{"Cookie", cookie}},
                    form + "&csrf=" + csrf, "application/x-www-form-urlencoded");
  EXPECT_EQ(withdrawn->status, 200);
  EXPECT_NE(withdrawn->body.find("Antrag Nr. " + std::to_string(third) + " ist zurückgezogen."),
            std::string::npos);
}

// Sends one approval that needs the plan and one refusal that does not, while another process
// holds it, then repeats the approval once the lock is gone.
TEST_F(Decisions, WhileAPlannerHoldsThePlanAnApprovalWaitsAndSaysWhoHoldsIt) {
  Start();
  const int first = Ask(week_.first, week_.second);
  const int second = Ask(std::to_string(year_) + "-09-06", std::to_string(year_) + "-09-06");
  const std::string before = Show(plan_);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t planner = ::fork();
  ASSERT_GE(planner, 0);
  if (planner == 0) {
    platform::TFileLock lock;
    // The lock names the child as its holder. The byte written afterwards tells the parent that it
    // is in place, and the child then sleeps until it is killed.
    lock.Acquire(plan_);
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(ready[1], &byte, 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  const std::string holder = platform::UserName() + " auf " + platform::HostName();
  const auto held = Act("chefin", first, "approve");
  // A temporary conflict, so the request stays open and can be approved later. held_by gives a
  // script the holder without having to read the sentence.
  EXPECT_EQ(held->status, 409);
  const json answer = json::parse(held->body);
  EXPECT_EQ(answer["held_by"], holder);
  EXPECT_EQ(answer["error"], "Plan wird gerade von " + holder +
                                 " bearbeitet; der Antrag bleibt offen, bis der Plan wieder frei "
                                 "ist.");
  // Declining touches no plan and goes on; the page says who holds the plan.
  EXPECT_EQ(Act("chefin", second, "decline", {{"reason", "zu knapp"}})->status, 200);
  const auto [cookie, csrf] = Login("chefin");
  const auto page = Get("/antraege", cookie);
  EXPECT_NE(page->body.find("Plan wird gerade von " + holder + " bearbeitet."), std::string::npos);
  // The page's form goes through the same refusal as the API, with the status 409 and the holder's
  // name in the text.
  const auto form = client_->Post(
      "/antraege/entscheiden", httplib::Headers{{"Cookie", cookie}},
      "csrf=" + csrf + "&abteilung=VERKAUF&nr=" + std::to_string(first) + "&aktion=genehmigen",
      "application/x-www-form-urlencoded");
  EXPECT_EQ(form->status, 409);
  EXPECT_NE(form->body.find("Plan wird gerade von " + holder + " bearbeitet"), std::string::npos);
  // Two attempts to approve have left the planner's lock as it was. The child is then killed
  // without releasing it, so the test has to remove it before trying again.
  EXPECT_EQ(platform::InspectLock(plan_).Holder.Pid, planner);
  ::kill(planner, SIGKILL);
  ::waitpid(planner, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(Show(plan_), before);
  std::vector<server::TLeaveRequest> read;
  std::string error;
  ASSERT_TRUE(server::ReadRequests(dir_.File("VERKAUF.ANT"), read, error));
  EXPECT_EQ(read[0].State, server::TRequestState::Open);

  // The planner is gone: the same approval goes through.
  ASSERT_TRUE(platform::RemoveLock(plan_));
  // Taken only now, from a plan that the refused attempts have not changed, so it shows what this
  // one approval should produce.
  const std::string expected = MarkedByTheTool("urlaub", week_.first, week_.second);
  EXPECT_EQ(Act("chefin", first, "approve")->status, 200);
  EXPECT_EQ(Show(plan_), expected);
  ExpectNoLockLeft();
}

TEST_F(Decisions, TheTeamShowsWhoIsAwayAndTheKindOnlyToWhomMaySeeIt) {
  const std::string y = std::to_string(year_);
  // An absence of Meier's and a leave of Adam's, on different days, so each view can be checked
  // for whose kind it gives away.
  Zep("plan mark " + plan_ + " fehltag 1 1 " + y + "-03-02 " + y + "-03-02");
  Zep("plan mark " + plan_ + " urlaub 2 2 " + y + "-03-03 " + y + "-03-03");
  Start();
  auto team = [&](const std::string& who, const std::string& query) {
    const auto [cookie, csrf] = Login(who);
    return Get("/api/v1/team?" + query, cookie);
  };
  // Gives a null value when the number is not among the members, which fails the comparisons and
  // is not taken for an employee without absences.
  auto awayOf = [](const json& body, int number) {
    for (const auto& m : body["members"])
      if (m["number"] == number) return m["away"];
    return json();
  };
  const std::string march = "from=" + y + "-03-01&to=" + y + "-03-31";
  // A colleague sees that Meier is away, not why; his own days with their kind.
  const auto adam = team("adam", march);
  ASSERT_EQ(adam->status, 200) << adam->body;
  const json adamView = json::parse(adam->body);
  // The whole list is compared, so besides the date there may be no further field that hints at
  // the reason.
  EXPECT_EQ(awayOf(adamView, 1), json::parse("[{\"date\":\"" + y + "-03-02\"}]"));
  EXPECT_EQ(awayOf(adamView, 2)[0]["kind"], "urlaub");
  // All three are listed, Berger too, who has no absence in March.
  EXPECT_EQ(adamView["members"].size(), 3u);
  // The department's approver sees the kinds.
  const json chefView = json::parse(team("chefin", march)->body);
  EXPECT_EQ(awayOf(chefView, 1)[0]["kind"], "fehltag");
  EXPECT_EQ(awayOf(chefView, 2)[0]["kind"], "urlaub");
  // The group's approver sees the kinds of its members only, and may ask for the group alone.
  const json kasseView = json::parse(team("kasse", march)->body);
  // Meier is not in the group Kasse, so its approver sees his absence like any colleague, without
  // the kind.
  EXPECT_FALSE(awayOf(kasseView, 1)[0].contains("kind"));
  const json group = json::parse(team("kasse", march + "&group=Kasse")->body);
  ASSERT_EQ(group["members"].size(), 2u);
  EXPECT_EQ(group["members"][0]["number"], 2);

  // The statuses differ by cause: 404 for a department or group the account cannot name, 422 for
  // readable dates that make no usable range, 400 for a date that cannot be read at all.
  struct Case {
    const char* who;
    std::string query;
    int status;
  } cases[] = {
      {"adam", march + "&department=LAGER", 404},
      {"verwaltung", march + "&department=VERKAUF", 200},
      {"adam", march + "&group=Lager", 404},
      {"adam", "from=" + y + "-12-01&to=" + std::to_string(year_ + 1) + "-01-31", 422},
      {"adam", "from=" + y + "-03-31&to=" + y + "-03-01", 422},
      {"adam", "from=31.3.2027&to=" + y + "-03-01", 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.who) + " " + c.query);
    EXPECT_EQ(team(c.who, c.query)->status, c.status);
  }

  // The page alike: "abwesend" for the colleague, the kind's name for the approver.
  const auto [cookie, csrf] = Login("adam");
  const auto page = Get("/team?abteilung=VERKAUF&monat=" + y + "-03", cookie);
  ASSERT_EQ(page->status, 200);
  EXPECT_NE(page->body.find("title=\"02.03. abwesend\""), std::string::npos) << page->body;
  // The kind must not appear anywhere on the colleague's page, not only be missing from the day's
  // title.
  EXPECT_EQ(page->body.find("Fehltag"), std::string::npos);
  const auto [chefCookie, chefCsrf] = Login("chefin");
  const auto chefPage = Get("/team?monat=" + y + "-03", chefCookie);
  EXPECT_NE(chefPage->body.find("title=\"02.03. Fehltag\""), std::string::npos);
  const auto yearPage = Get("/team?jahr=" + y, chefCookie);
  EXPECT_EQ(yearPage->status, 200);
  EXPECT_NE(yearPage->body.find("<h2>Dezember " + y + "</h2>"), std::string::npos);
}

// The tool works on the requests file of the running server. What the web has taken in the tool
// lists and decides, and the web then shows the result without a restart.
TEST_F(Decisions, TheToolListsAndDecidesTheRequestsOfAPlansYearAsTheWebDoes) {
  Start();
  const int week = Ask(week_.first, week_.second);
  const int day = Ask(std::to_string(year_) + "-09-06", std::to_string(year_) + "-09-06");
  const auto list = RunTool("--program-dir " + program_.Path() + " request list " + plan_);
  ASSERT_EQ(list.exitCode, 0) << list.err;
  const std::vector<std::string> lines = testing_support::OutputLines(list.out);
  ASSERT_GE(lines.size(), 3u) << list.out;
  // The fields are separated by tabs. The last one, the comment, is empty here, so the line ends
  // in a tab.
  EXPECT_EQ(lines[0],
            "1\toffen\t3\tEva <b>Berger</b>\turlaub\t" + week_.first + "\t" + week_.second + "\t");
  EXPECT_EQ(lines[1], "    Gruppe Kasse: mit der Genehmigung mindestens 1 anwesend, nötig sind 2");
  EXPECT_EQ(lines[2].rfind("    Hinweis: Die Gruppe Kasse hätte an 5 Tagen", 0), 0u) << lines[2];

  // Each call must end with exit code 1 and exactly this text on the error output. The third names
  // the plan of the year before, to which the request of that number does not belong.
  struct Case {
    std::string args;
    std::string err;
  } refused[] = {
      {"request decline " + plan_ + " " + std::to_string(day),
       "zep: request decline: Für eine Ablehnung ist eine Begründung nötig.\n"},
      {"request approve " + plan_ + " 7",
       "zep: request approve: in der Abteilung VERKAUF gibt es keinen Antrag Nr. 7\n"},
      {"request approve " + dir_.File("VERKAUF.ABT") + " --year " + std::to_string(year_ - 1) +
           " " + std::to_string(week),
       "zep: request approve: Antrag Nr. 1 gehört zum Plan des Jahres " + std::to_string(year_) +
           ", nicht zu diesem\n"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.args);
    const auto r = RunTool("--program-dir " + program_.Path() + " " + c.args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, c.err);
  }

  // Made before the approval, since the copy has to start from the unmarked plan.
  const std::string expected = MarkedByTheTool("urlaub", week_.first, week_.second);
  const auto approved =
      RunTool("--program-dir " + program_.Path() + " request approve " + plan_ + " 1");
  ASSERT_EQ(approved.exitCode, 0) << approved.err;
  // The warning goes to the error output although the exit code is 0: the approval is carried out,
  // and the shortage is only reported.
  EXPECT_EQ(approved.err.rfind("zep: Achtung! Die Gruppe Kasse hat an 5 Tagen", 0), 0u)
      << approved.err;
  EXPECT_EQ(Show(plan_), expected);
  const auto declined = RunTool("--program-dir " + program_.Path() + " request decline " + plan_ +
                                " 2 --reason \"Inventur\"");
  ASSERT_EQ(declined.exitCode, 0) << declined.err;
  ExpectNoLockLeft();

  // The web sees both decisions, made by the tool's user.
  const auto [cookie, csrf] = Login("berger");
  const json mine = json::parse(Get("/api/v1/requests", cookie)->body)["requests"];
  EXPECT_EQ(mine[0]["state"], "genehmigt");
  // A decision made with the tool has no web account behind it, so the name of the system's user
  // is recorded.
  EXPECT_EQ(mine[0]["decided_by"], platform::UserName());
  EXPECT_EQ(mine[1]["state"], "abgelehnt");
  EXPECT_EQ(mine[1]["reason"], "Inventur");
}

}  // namespace
