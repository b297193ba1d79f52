// zep serve's and zep web user's command lines, run as the built tool; and the server under TLS.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "core/departments/department.h"
#include "core/departments/user_file.h"
#include "server/web_accounts.h"
#include "server/web_server.h"
#include "support/run_tool.h"
#include "support/skip.h"
#include "support/test_host.h"

namespace {

using testing_support::RunTool;
using testing_support::ScratchDir;

// Runs the built tool on whole command lines and compares exit code, messages and listings; the
// last test instead starts the server inside the test process and logs in over TLS. Before each
// test the fixture writes a department with one employee, number 3, and one group, Kasse, so that
// number 4 or the group Lager can stand for something missing. The tool's program directory and
// the served folder are two separate scratch directories. Within the account test the commands
// build on each other through WEBKONTEN.ZEP in the served folder, so their order matters.
class ServeTool : public ::testing::Test {
 protected:
  void SetUp() override {
    zep::TDepartment department(dir_.File("VERKAUF.ABT"));
    zep::TEmployee e(3);
    e.Name = "Berger";
    department.Employees.push_back(e);
    department.Groups.emplace_back("Kasse");
    platform::ByteWriter out;
    department.Write(out);
    dir_.Write("VERKAUF.ABT", out.Data());
  }
  // The arguments go on as one command line, so a case that needs a blank inside an argument
  // brings its own quotes, as \" berger\" does. The input is what the tool reads on its standard
  // input, which is where the account commands take the password from.
  testing_support::ToolResult Zep(const std::string& args, const std::string& input = "") {
    return RunTool("--program-dir " + program_.Path() + " " + args, input);
  }
  ScratchDir program_;
  ScratchDir dir_;
};

TEST_F(ServeTool, ServeRefusesPlainHttpBeyondThisMachineAndHalfATlsSetUp) {
  const std::string folder = " --folder " + dir_.Path();
  struct Case {
    std::string args;
    std::string err;
  } cases[] = {
      {"serve" + folder + " --listen 0.0.0.0:8080",
       "zep: serve: an 0.0.0.0:8080 nur mit TLS (--cert DATEI --key DATEI); ohne TLS nur mit "
       "--insecure-listen, wenn ein Reverse-Proxy davor TLS macht\n"},
      {"serve" + folder + " --listen [::]:8080",
       "zep: serve: an [::]:8080 nur mit TLS (--cert DATEI --key DATEI); ohne TLS nur mit "
       "--insecure-listen, wenn ein Reverse-Proxy davor TLS macht\n"},
      {"serve" + folder + " --cert zep.pem", "zep: serve: --cert und --key gehören zusammen\n"},
      {"serve" + folder + " --listen localhost:8080",
       "zep: serve: --listen \"localhost:8080\" ist keine Adresse wie 127.0.0.1:8080 oder "
       "[::1]:8080\n"},
      {"serve --folder " + dir_.File("FEHLT"),
       "zep: serve: --folder \"" + dir_.File("FEHLT") + "\": Verzeichnis nicht gefunden\n"},
  };
  // Both the IPv4 and the IPv6 wildcard address need TLS here, and a certificate without its key
  // is refused even on the default address. These are all refusals of the command line itself,
  // hence exit code 2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = Zep(c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, c.err);
  }
}

TEST_F(ServeTool, ServeTakesWhatTheCommandLineDoesNotGiveFromItsSettingsFile) {
  // Hands back the path of the file it writes, so a row can create its settings file in the middle
  // of its own command line. All files therefore exist before the first command runs, and the last
  // two rows can use offen.ini and anders.ini again.
  auto config = [&](const std::string& name, const std::string& text) {
    return dir_.Write(name, text);
  };
  // The rows with "folder = ordner" must get past the check for the folder to reach the refusal
  // about TLS that they are after. As the name is relative, the directory has to lie beside the
  // settings files.
  std::filesystem::create_directory(dir_.File("ordner"));
  struct Case {
    std::string args;
    int exitCode;
    std::string err;
  } cases[] = {
      {"serve --config " + dir_.File("fehlt.ini"), 1,
       "zep: serve: --config: Datei " + dir_.File("fehlt.ini") + " nicht gefunden\n"},
      {"serve --config " + config("port.ini", "folder = ordner\nport = 8080\n"), 1,
       "zep: serve: --config: " + dir_.File("port.ini") +
           ": Zeile 2: unbekannter Schlüssel \"port\" (bekannt sind folder, listen, cert, key, "
           "insecure-listen)\n"},
      {"serve --config " + config("leer.ini", "# nichts\n"), 2,
       "zep: serve: der Ordner fehlt (--folder DIR oder folder = DIR in --config DATEI)\n"},
      // A folder of the file is taken from the file's folder.
      {"serve --config " + config("anders.ini", "folder = anderswo\n"), 2,
       "zep: serve: --folder \"" + dir_.File("anderswo") + "\": Verzeichnis nicht gefunden\n"},
      {"serve --config " + config("offen.ini", "folder = ordner\nlisten = 0.0.0.0:8080\n"), 2,
       "zep: serve: an 0.0.0.0:8080 nur mit TLS (--cert DATEI --key DATEI); ohne TLS nur mit "
       "--insecure-listen, wenn ein Reverse-Proxy davor TLS macht\n"},
      {"serve --config " + config("halb.ini", "folder = ordner\ncert = zep.pem\n"), 2,
       "zep: serve: --cert und --key gehören zusammen\n"},
      // The command line goes before the file.
      {"serve --config " + dir_.File("offen.ini") + " --listen 0.0.0.0:9090", 2,
       "zep: serve: an 0.0.0.0:9090 nur mit TLS (--cert DATEI --key DATEI); ohne TLS nur mit "
       "--insecure-listen, wenn ein Reverse-Proxy davor TLS macht\n"},
      {"serve --config " + dir_.File("anders.ini") + " --folder " + dir_.File("fehlt"), 2,
       "zep: serve: --folder \"" + dir_.File("fehlt") + "\": Verzeichnis nicht gefunden\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = Zep(c.args);
    // A settings file that is not there or does not parse gives 1; one that reads well but leads
    // to a set-up the server refuses gives 2, as the same fault on the command line does.
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.err, c.err);
  }
}

TEST_F(ServeTool, WebUserCommandsKeepTheAccountsFile) {
  // Adding an account names the department file, and the accounts file is the one beside it; the
  // other account commands are given the folder.
  const std::string dept = " --department " + dir_.File("VERKAUF.ABT");
  const std::string folder = " --folder " + dir_.Path();
  struct Case {
    std::string args;
    std::string input;
    int exitCode;
    std::string err;
  } refused[] = {
      {"web user add berger --department " + dir_.File("FEHLT.ABT") + " --employee 3",
       "geheim123\n", 1,
       "zep: web user add: Abteilung " + dir_.File("FEHLT.ABT") + " nicht gefunden\n"},
      {"web user add berger" + dept + " --employee 4", "geheim123\n", 1,
       "zep: web user add: in " + dir_.File("VERKAUF.ABT") +
           " gibt es keinen Mitarbeiter mit der Nummer 4\n"},
      {"web user add berger" + dept + " --employee 3", "kurz\n", 1,
       "zep: das Passwort muss 8 bis 255 Zeichen lang sein\n"},
      {"web user add berger" + dept + " --employee 3", "", 1,
       "zep: kein Passwort auf der Standardeingabe\n"},
      {"web user add berger" + dept + " --employee 3 --mail keine", "geheim123\n", 1,
       "zep: web user add: --mail \"keine\" ist keine Mailadresse\n"},
      {"web user add \" berger\"" + dept + " --employee 3", "geheim123\n", 1,
       "zep: web user add: der Name beginnt oder endet mit einem Leerzeichen\n"},
      {"web user add berger" + dept + " --employee 3 --group Kasse", "geheim123\n", 1,
       "zep: web user add: --group gilt nur für die Rolle genehmiger\n"},
      {"web user add berger" + dept + " --employee 3 --role genehmiger --group Lager",
       "geheim123\n", 1,
       "zep: web user add: in " + dir_.File("VERKAUF.ABT") + " gibt es keine Gruppe Lager\n"},
  };
  // The rows differ from a valid call in one point each, so that the message can be traced to that
  // point: "kurz" has 4 characters where 8 are the least, and the empty input has no password line
  // at all.
  for (const Case& c : refused) {
    SCOPED_TRACE(c.args);
    const auto r = Zep(c.args, c.input);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_EQ(r.err, c.err);
  }
  // None of the refused calls may have left an account behind.
  EXPECT_EQ(dir_.Read("WEBKONTEN.ZEP"), "");

  // Returns what the command printed, so that a listing can be compared in the same expression; a
  // failure shows the arguments and the tool's own message.
  auto ok = [&](const std::string& args, const std::string& input = "") {
    const auto r = Zep(args, input);
    EXPECT_EQ(r.exitCode, 0) << args << ": " << r.err;
    return r.out;
  };
  // An approver may be added without a group; the group is set by a later command.
  ok("web user add berger" + dept + " --employee 3 --role genehmiger --mail b@example.de",
     "geheim123\n");
  // Names match without regard to the case of ASCII letters, so BERGER is the account just added.
  // The message repeats the name as typed, not as stored.
  const auto twice = Zep("web user add BERGER" + dept + " --employee 3", "geheim123\n");
  EXPECT_EQ(twice.exitCode, 1);
  EXPECT_EQ(twice.err,
            "zep: web user add: den Zugang BERGER gibt es schon (zep web user password ändert "
            "sein Passwort)\n");
  // The last column is the group, and it is printed even when empty, which leaves a tab before the
  // line's end.
  EXPECT_EQ(ok("web user list" + folder), "berger\tVERKAUF\t3\tgenehmiger\tb@example.de\t\n");
  // The name is typed with a capital here, but the listing below still shows the stored "berger":
  // a change of role does not rewrite the name.
  ok("web user role Berger genehmiger --group Kasse" + folder);
  EXPECT_EQ(ok("web user list" + folder), "berger\tVERKAUF\t3\tgenehmiger\tb@example.de\tKasse\n");
  const auto noGroup = Zep("web user role berger genehmiger --group Lager" + folder);
  EXPECT_EQ(noGroup.exitCode, 1);
  EXPECT_EQ(noGroup.err,
            "zep: web user role: in " + dir_.File("VERKAUF.ABT") + " gibt es keine Gruppe Lager\n");
  // Another role drops the group, which only a Genehmiger has.
  ok("web user role Berger verwaltung" + folder);
  EXPECT_EQ(ok("web user list" + folder), "berger\tVERKAUF\t3\tverwaltung\tb@example.de\t\n");
  // A word that is no role is a mistake in the command line and gives 2, whereas the unknown group
  // above gave 1, as that takes a look into the department.
  EXPECT_EQ(Zep("web user role berger chef" + folder).exitCode, 2);

  server::TAccountList list;
  std::string error;
  ASSERT_TRUE(server::ReadAccounts(dir_.File("WEBKONTEN.ZEP"), list, error)) << error;
  // The hash comes from the first add and must still match after the role changes, which rewrote
  // the account's line but have no business with its password.
  const std::string oldHash = list.Find("berger")->PasswordHash;
  EXPECT_TRUE(zep::PasswordMatches(oldHash, "geheim123"));
  EXPECT_EQ(dir_.Read("WEBKONTEN.ZEP").find("geheim123"), std::string::npos);
  ok("web user password berger" + folder, "anders-456\n");
  ASSERT_TRUE(server::ReadAccounts(dir_.File("WEBKONTEN.ZEP"), list, error)) << error;
  EXPECT_TRUE(zep::PasswordMatches(list.Find("berger")->PasswordHash, "anders-456"));
  EXPECT_FALSE(zep::PasswordMatches(list.Find("berger")->PasswordHash, "geheim123"));

  ok("web user remove BERGER" + folder);
  EXPECT_EQ(ok("web user list" + folder), "");
  const auto gone = Zep("web user remove berger" + folder);
  EXPECT_EQ(gone.exitCode, 1);
  EXPECT_EQ(gone.err, "zep: web user remove: den Zugang berger gibt es nicht\n");
}

TEST_F(ServeTool, UnderTlsTheSessionCookieIsSecure) {
  if (std::system("command -v openssl >/dev/null 2>&1") != 0) {
    ZEP_SKIP_OR_FAIL_UNDER_CI() << "openssl is not installed";
  }
  const std::string cert = program_.File("zep.pem");
  const std::string key = program_.File("zep.key");
  // The certificate is signed with its own key, and -nodes leaves that key without a passphrase,
  // so the server can load it unattended.
  ASSERT_EQ(std::system(("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                         "-keyout " +
                         key + " -out " + cert + " >/dev/null 2>&1")
                            .c_str()),
            0);
  // This setting belongs to the whole process, not to one hash, so it has to come before
  // HashPassword and is put back to the default after the login.
  zep::SetPasswordHashCost({1, 8 * 1024});
  std::string error;
  const std::string hash = zep::HashPassword("geheim123");
  ASSERT_TRUE(server::ChangeAccounts(
      dir_.File("WEBKONTEN.ZEP"),
      [&](server::TAccountList& list, std::string&) {
        // The group is left out and so stays empty, as it should for an employee.
        list.Accounts.push_back({"berger", "VERKAUF", 3, server::TRole::Employee, "", hash});
        return true;
      },
      error));
  server::TServeOptions options;
  options.Folder = dir_.Path();
  options.ProgramDirectory = program_.Path();
  // Port 0 lets the system choose a free port. The number is known only after Bind, which is why
  // the client is made later and asks web.Port().
  options.Address = {"127.0.0.1", 0};
  options.CertFile = cert;
  options.KeyFile = key;
  server::TWebServer web(options);
  ASSERT_TRUE(web.Bind(error)) << error;
  // Serve keeps its thread until Stop is called, so it runs beside the test.
  std::thread serving([&web] { web.Serve(); });
  httplib::SSLClient client("127.0.0.1", web.Port());
  // No authority vouches for a certificate signed with its own key, so a client that verifies
  // would break off before the login.
  client.enable_server_certificate_verification(false);
  const auto r = client.Post("/api/v1/login",
                             nlohmann::json{{"name", "berger"}, {"password", "geheim123"}}.dump(),
                             "application/json");
  // Stopping and joining come before the assertions on the answer: a failed ASSERT leaves the
  // function at once, and destroying a thread that is still joinable ends the whole process.
  web.Stop();
  serving.join();
  zep::SetPasswordHashCost(zep::DefaultPasswordHashCost());
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200);
  const std::string cookie = r->get_header_value("Set-Cookie");
  // The attributes are compared as one piece, so their order counts as well. 28800 seconds are the
  // eight hours for which a session lasts.
  EXPECT_NE(cookie.find("; HttpOnly; SameSite=Strict; Max-Age=28800; Secure"), std::string::npos)
      << cookie;
  EXPECT_EQ(r->get_header_value("Strict-Transport-Security"), "max-age=31536000");

  // A key that does not belong to the certificate is refused before anything listens.
  options.KeyFile = cert;
  server::TWebServer wrong(options);
  EXPECT_FALSE(wrong.Bind(error));
  // The certificate's path appears twice in the message because it was given as the key file too.
  EXPECT_EQ(error, "Zertifikat " + cert + " oder Schlüssel " + cert +
                       " kann nicht gelesen werden oder passt nicht zusammen");
}

}  // namespace
