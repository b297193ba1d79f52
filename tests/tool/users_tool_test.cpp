// zep users and the shipped user and user-kind files, run as the built program.
#include <gtest/gtest.h>

#include "core/departments/user_file.h"
#include "core/departments/user_kinds.h"
#include "platform/files.h"
#include "support/run_tool.h"
#include "support/test_host.h"

namespace {

using testing_support::RunTool;
using testing_support::ScratchDir;
using testing_support::TestHost;

// Runs the built program with a command line and input, then compares its exit code, its output
// and the user file it leaves behind. The bytes are also parsed by the core's own functions, so
// tool and core have to agree on the format. Tests that change a file do so in a scratch
// directory, where each command works on what the one before it left, so the order of the steps
// matters.
TEST(UsersTool, ShippedFilesAreReadable) {
  std::string bytes;
  ASSERT_EQ(platform::ReadWholeFile(ZEP_PROGRAM_DIR "PASSWORT.ZEP", bytes), 0);
  zep::TUserFile file;
  ASSERT_EQ(zep::ParseUserFile(bytes, zep::kDefaultUserFileKey, file), zep::UserFileStatus::Ok);
  EXPECT_EQ(file.LoginSwitch, 0);
  EXPECT_TRUE(file.Users.empty());
  const auto list = RunTool("users list --file " ZEP_PROGRAM_DIR "PASSWORT.ZEP");
  // The list begins with the state of the login and adds one line per user, so without users this
  // line stands alone.
  EXPECT_EQ(list.out, "Anmeldung\taus\n");

  ASSERT_EQ(platform::ReadWholeFile(ZEP_PROGRAM_DIR "userdata.zep", bytes), 0);
  zep::TUserKindTable kinds{};
  ASSERT_TRUE(zep::ParseUserKinds(bytes, kinds));
  // The sum of the Active fields has to lie from 1 to 7.
  int active = 0;
  for (const zep::TUserKind& kind : kinds) {
    EXPECT_FALSE(kind.NameText().empty());
    EXPECT_NE(kind.Symbol, 0);
    EXPECT_LE(kind.CountsAs, 3);
    active += kind.Active;
  }
  EXPECT_GT(active, 0);
  EXPECT_LT(active, 8);
  EXPECT_EQ(kinds[0].NameText(), "Krankheit");
  EXPECT_EQ(kinds[0].Counts(), zep::UserKindCount::Nothing);
  EXPECT_EQ(kinds[0].Present, 0);
}

TEST(UsersTool, UsersMadeByTheToolPassTheLogin) {
  ScratchDir dir;
  const std::string file = " --file " + dir.File("PASSWORT.ZEP");
  ASSERT_EQ(RunTool("users add anna" + file, "geheim\n").exitCode, 0);
  // An empty line is an empty password and is accepted.
  ASSERT_EQ(RunTool("users add Bert" + file, "\n").exitCode, 0);
  ASSERT_EQ(RunTool("users add Carl" + file, "zweites Wort").exitCode, 0);
  // No input at all is not an empty password: the command fails and dora is not stored, so her
  // check below fails too.
  EXPECT_EQ(RunTool("users add dora" + file, "").exitCode, 1);
  // The check tests the stored password whether the login is switched off or on.
  const struct Case {
    // Names match in either letter case, passwords only exactly: ANNA and anna both pass with
    // geheim, Geheim does not.
    const char* name;
    // The line end is not part of the password: geheim passes without it, and Carl's, stored
    // without one, passes with it.
    const char* password;
    int exitCode;
  } cases[] = {
      {"ANNA", "geheim\n", 0}, {"anna", "geheim", 0},      {"anna", "Geheim\n", 1},
      {"bert", "\n", 0},       {"bert", "x\n", 1},         {"carl", "zweites Wort\n", 0},
      {"dora", "\n", 1},       {"niemand", "geheim\n", 1},
  };
  for (const char* login : {"off", "on"}) {
    // Switching rewrites the file that holds the users, so the second round also shows that they
    // survive it.
    ASSERT_EQ(RunTool("users login " + std::string(login) + file).exitCode, 0);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string("login ") + login + ": " + c.name + "/" + c.password);
      EXPECT_EQ(RunTool("users check " + std::string(c.name) + file, c.password).exitCode,
                c.exitCode);
    }
  }

  const auto list = RunTool("users list" + file);
  // The last round left the login on. Names are listed in capitals however they were typed: Bert
  // becomes BERT.
  EXPECT_EQ(list.out, "Anmeldung\tein\nANNA\tArgon2id\nBERT\tArgon2id\nCARL\tArgon2id\n");

  // The file holds no password in a form that gives it back, and the core's login reads it.
  const std::string bytes = dir.Read("PASSWORT.ZEP");
  EXPECT_EQ(bytes.find("geheim"), std::string::npos);
  zep::TUserFile parsed;
  ASSERT_EQ(zep::ParseUserFile(bytes, zep::UserFileKey(), parsed), zep::UserFileStatus::Ok);
  for (const zep::TUserEntry& user : parsed.Users) EXPECT_TRUE(zep::IsPasswordHash(user.Password));
  TestHost host;
  // Login gets name and password from a callback and runs in the test process, not in the tool.
  EXPECT_TRUE(zep::Login(
      [] {
        return zep::LoginCredentials{"ANNA", "geheim"};
      },
      dir.File("PASSWORT.ZEP")));

  // A new password replaces the old one; removing takes the user out.
  ASSERT_EQ(RunTool("users add anna" + file, "neu\n").exitCode, 0);
  EXPECT_EQ(RunTool("users check anna" + file, "geheim\n").exitCode, 1);
  EXPECT_EQ(RunTool("users check anna" + file, "neu\n").exitCode, 0);
  ASSERT_EQ(RunTool("users remove ANNA" + file).exitCode, 0);
  // The name is already gone, so a second removal fails.
  EXPECT_EQ(RunTool("users remove anna" + file).exitCode, 1);
  EXPECT_EQ(RunTool("users list" + file).out, "Anmeldung\tein\nBERT\tArgon2id\nCARL\tArgon2id\n");
}

TEST(UsersTool, LoginWithoutUsersIsDoneButTheUserIsWarned) {
  ScratchDir dir;
  const std::string file = " --file " + dir.File("PASSWORT.ZEP");
  const std::string warning =
      "zep: Achtung! Die Anmeldung ist eingeschaltet, aber kein Benutzer ist eingetragen: der "
      "Planer startet ohne Anmeldung (zep users add NAME trägt einen ein).\n";
  struct Step {
    const char* args;
    const char* input;
    // Compared as a whole: an empty text means that the step must print no warning.
    std::string err;
  };
  // The steps share one file: the warning comes when the login is on with no user left, whether
  // through switching on or through removing.
  const Step steps[] = {
      {"users login on", "", warning}, {"users add anna", "pw\n", ""},
      {"users login on", "", ""},      {"users remove anna", "", warning},  // the last user goes
      {"users login off", "", ""},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.args);
    const auto r = RunTool(step.args + file, step.input);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, step.err);
  }
  EXPECT_EQ(RunTool("users list" + file).out, "Anmeldung\taus\n");
}

TEST(UsersTool, ProgramDirectoryFileAndDamagedFiles) {
  ScratchDir dir;
  const std::string program = " --program-dir " + dir.Path();
  ASSERT_EQ(RunTool("users login on" + program).exitCode, 0);
  ASSERT_EQ(RunTool("users add anna" + program, "pw\n").exitCode, 0);
  EXPECT_EQ(RunTool("users check anna" + program, "pw\n").exitCode, 0);
  ASSERT_TRUE(platform::FileExists(dir.File("PASSWORT.ZEP")));

  // A changed login switch breaks the check value: nothing is changed, the login refuses.
  std::string bytes = dir.Read("PASSWORT.ZEP");
  bytes[25] = 0;
  dir.Write("PASSWORT.ZEP", bytes);
  EXPECT_EQ(RunTool("users add bert" + program, "pw\n").exitCode, 1);
  // A refused command must leave the file as it was, byte for byte.
  EXPECT_EQ(dir.Read("PASSWORT.ZEP"), bytes);
  const auto check = RunTool("users check anna" + program, "pw\n");
  EXPECT_EQ(check.exitCode, 1);
  // A wrong password also exits with 1, so only the message shows that the file was the reason.
  EXPECT_NE(check.err.find("ist ungültig!"), std::string::npos) << check.err;
  // A missing name is an error in the command line and exits with 2, even though the file is
  // damaged as well.
  EXPECT_EQ(RunTool("users add" + program, "pw\n").exitCode, 2);
}

}  // namespace
