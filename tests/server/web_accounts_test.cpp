// The accounts file: its lines read back as written, every broken file refused whole with the
// line that breaks it, and changes made under the file's lock.
#include "server/web_accounts.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/departments/user_file.h"
#include "platform/file_lock.h"
#include "support/test_host.h"

namespace {

using server::TAccountList;
using server::TRole;
using server::TWebAccount;

// Checks the accounts file from its bytes up to changes on disk: parsing and writing in memory
// first, then reading and changing a real file in a scratch directory. A change goes through a
// callback that edits the list read from the file and says by its result whether the list is
// written back. The first four tests are independent of each other's data, and the last runs
// through one file's life, with a second process holding its lock. The hash here only has to have
// the form the parser accepts, as no password is checked against it.
const std::string kHash = "$argon2id$v=19$m=8,t=1,p=1$c2FsdHNhbHRzYWx0$aGFzaGhhc2hoYXNoaGFzaA";

// The second account carries the awkward values: umlauts, a blank, a negative number and a group
// with angle brackets. The first leaves out mail and group, so empty fields make the round trip
// too.
TAccountList TwoAccounts() {
  TAccountList list;
  list.Accounts.push_back({"Berger", "VERKAUF", 3, TRole::Employee, "", kHash});
  list.Accounts.push_back(
      {"Jürgen Öz", "LAGER-2", -7, TRole::Approver, "j.oez@example.de", kHash, "Kasse <Süd>"});
  return list;
}

TEST(WebAccounts, ReadBackAsWrittenAndFoundByNameInAnyCase) {
  const std::string bytes = server::AccountsBytes(TwoAccounts());
  EXPECT_EQ(bytes.substr(0, bytes.find('\n')), "ZEP Web-Konten 2");
  TAccountList read;
  std::string error;
  ASSERT_TRUE(server::ParseAccounts(bytes, read, error)) << error;
  ASSERT_EQ(read.Accounts.size(), 2u);
  const TWebAccount* b = read.Find("BERGER");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Name, "Berger");
  EXPECT_EQ(b->Employee, 3);
  const TWebAccount* j = read.Find("JüRGEN Öz");  // the umlauts themselves as written
  ASSERT_NE(j, nullptr);
  EXPECT_EQ(j->Department, "LAGER-2");
  EXPECT_EQ(j->Employee, -7);
  EXPECT_EQ(j->Role, TRole::Approver);
  EXPECT_EQ(j->Mail, "j.oez@example.de");
  EXPECT_EQ(j->PasswordHash, kHash);
  EXPECT_EQ(j->Group, "Kasse <Süd>");
  EXPECT_EQ(b->Group, "");
  EXPECT_EQ(read.Find("Jürgen öz"), nullptr);  // only ASCII letters match without regard to case
  // Writing what was read must give the same bytes, so that changing one account does not alter
  // the lines of the others.
  EXPECT_EQ(server::AccountsBytes(read), bytes);
  EXPECT_TRUE(read.Remove("berger"));
  // The result tells whether an account was there to remove, so the second call fails.
  EXPECT_FALSE(read.Remove("berger"));
  EXPECT_EQ(read.Accounts.size(), 1u);
}

TEST(WebAccounts, AFileOfTheFirstVersionIsReadAndItsNextChangeWritesTheSecond) {
  testing_support::ScratchDir dir;
  testing_support::TestHost host;
  // A line of the first version ends with the hash and has six fields; the group came as the
  // seventh, so it is empty after reading.
  dir.Write("WEBKONTEN.ZEP", "ZEP Web-Konten 1\nBerger\tVERKAUF\t3\tgenehmiger\t\t" + kHash + "\n");
  TAccountList list;
  std::string error;
  ASSERT_TRUE(server::ReadAccounts(dir.File("WEBKONTEN.ZEP"), list, error)) << error;
  ASSERT_EQ(list.Accounts.size(), 1u);
  EXPECT_EQ(list.Accounts[0].Role, TRole::Approver);
  EXPECT_EQ(list.Accounts[0].Group, "");
  ASSERT_TRUE(server::ChangeAccounts(
      dir.File("WEBKONTEN.ZEP"),
      [](TAccountList& accounts, std::string&) {
        accounts.Accounts[0].Group = "Kasse";
        return true;
      },
      error))
      << error;
  // The new header and the seventh field have to appear together, since the header decides how
  // many fields a line must have.
  EXPECT_EQ(dir.Read("WEBKONTEN.ZEP"),
            "ZEP Web-Konten 2\nBerger\tVERKAUF\t3\tgenehmiger\t\t" + kHash + "\tKasse\n");
}

TEST(WebAccounts, BrokenFilesAreRefusedWholeNamingTheLine) {
  const std::string header = "ZEP Web-Konten 2\n";
  // The tab before the newline matters: it closes the hash and opens an empty group, which makes
  // seven fields. Without it the line has six, as in the case "six fields".
  const std::string good = "Berger\tVERKAUF\t3\tmitarbeiter\t\t" + kHash + "\t\n";
  struct Case {
    const char* what;
    std::string bytes;
    std::string error;
  } cases[] = {
      {"empty", "", "die Datei ist leer"},
      {"other header", "ZEP Web-Konten 3\n", "die erste Zeile ist nicht \"ZEP Web-Konten 2\""},
      {"cut last line", header + good.substr(0, good.size() - 1),
       "Zeile 2 endet nicht mit einem Zeilenende"},
      {"six fields", header + "Berger\tVERKAUF\t3\tmitarbeiter\t\t" + kHash + "\n",
       "Zeile 2: sie hat 6 statt 7 Felder"},
      {"seven fields in the first version",
       "ZEP Web-Konten 1\nBerger\tVERKAUF\t3\tmitarbeiter\t\t" + kHash + "\t\n",
       "Zeile 2: sie hat 7 statt 6 Felder"},
      {"group", header + "Berger\tVERKAUF\t3\tgenehmiger\t\t" + kHash + "\tKa\x7fsse\n",
       "Zeile 2: der Name der Gruppe enthält Steuerzeichen oder ist kein UTF-8"},
      {"path as department", header + "Berger\t../VERKAUF\t3\tmitarbeiter\t\t" + kHash + "\t\n",
       "Zeile 2: die Abteilung ist kein Dateiname"},
      {"number", header + "Berger\tVERKAUF\t3x\tmitarbeiter\t\t" + kHash + "\t\n",
       "Zeile 2: die Mitarbeiternummer ist keine Zahl von -32768 bis 32767"},
      {"number too large", header + "Berger\tVERKAUF\t40000\tmitarbeiter\t\t" + kHash + "\t\n",
       "Zeile 2: die Mitarbeiternummer ist keine Zahl von -32768 bis 32767"},
      {"role", header + "Berger\tVERKAUF\t3\tchef\t\t" + kHash + "\t\n",
       "Zeile 2: die Rolle ist keine von mitarbeiter, genehmiger, verwaltung"},
      {"mail", header + "Berger\tVERKAUF\t3\tmitarbeiter\tkeine Mail\t" + kHash + "\t\n",
       "Zeile 2: die Mailadresse ist ungültig"},
      {"plain password", header + "Berger\tVERKAUF\t3\tmitarbeiter\t\tgeheim\t\n",
       "Zeile 2: das Passwort ist kein Argon2id-Hash"},
      {"control character", header + "Ber\x01ger\tVERKAUF\t3\tmitarbeiter\t\t" + kHash + "\t\n",
       "Zeile 2: der Name enthält Steuerzeichen oder ist kein UTF-8"},
      {"twice", header + good + "BERGER\tVERKAUF\t4\tmitarbeiter\t\t" + kHash + "\t\n",
       "Zeile 3: der Name BERGER steht schon weiter oben"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TAccountList list;
    // An account already in the list shows whether a failed parse leaves old entries standing.
    list.Accounts.push_back({"stale", "X", 1, TRole::Employee, "", kHash});
    std::string error;
    EXPECT_FALSE(server::ParseAccounts(c.bytes, list, error));
    EXPECT_EQ(error, c.error);
    // After a refusal the list may be empty or hold lines read before the broken one, but it must
    // not end with the old account.
    EXPECT_TRUE(list.Accounts.empty() || list.Accounts.back().Name != "stale");
  }
}

TEST(WebAccounts, NamesMailsAndRoleWords) {
  struct Case {
    std::string name;
    bool valid;
  } names[] = {{"berger", true},
               {"Anna Berger", true},
               {"", false},
               {" berger", false},
               {"berger ", false},
               {std::string(64, 'a'), true},
               {std::string(65, 'a'), false},
               {"a\tb", false},
               {"\xC3(", false}};
  // 64 letters are the longest name accepted. The last name is refused because C3 opens a two-byte
  // UTF-8 sequence and "(" cannot continue it.
  for (const Case& c : names) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_EQ(server::IsValidAccountName(c.name, error), c.valid);
  }
  // The mail address is optional, so the empty text is valid.
  EXPECT_TRUE(server::IsValidMail(""));
  EXPECT_TRUE(server::IsValidMail("a@b.de"));
  EXPECT_FALSE(server::IsValidMail("@b.de"));
  EXPECT_FALSE(server::IsValidMail("a@"));
  EXPECT_FALSE(server::IsValidMail("a@b@c"));
  EXPECT_FALSE(server::IsValidMail("a b@c.de"));
  for (TRole role : {TRole::Employee, TRole::Approver, TRole::Administration})
    EXPECT_EQ(server::ParseRole(server::RoleWord(role)), role);
  EXPECT_EQ(server::ParseRole("GENEHMIGER"), TRole::Approver);
  EXPECT_EQ(server::ParseRole("chef"), std::nullopt);
}

// The steps share one file and one error text, and each relies on the accounts the steps before it
// left there.
TEST(WebAccounts, ChangesWaitForAnotherHolderOfTheLockAndKeepTheFileWhole) {
  testing_support::ScratchDir dir;
  testing_support::TestHost host;
  const std::string file = dir.File("WEBKONTEN.ZEP");
  std::string error;
  // Adds an account through the locked change and leaves the reason for a failure in the shared
  // error, which the checks after each call read.
  auto add = [&](const std::string& name) {
    return server::ChangeAccounts(
        file,
        [&](TAccountList& list, std::string&) {
          list.Accounts.push_back({name, "VERKAUF", 1, TRole::Employee, "", kHash});
          return true;
        },
        error);
  };
  ASSERT_TRUE(add("erste")) << error;

  // Another process holds the file's lock: the change waits a few seconds, then gives up and
  // names the holder; the file stays as it was.
  int ready[2];
  // Through the pipe the child reports that it has tried for the lock; otherwise the parent could
  // make its change first and succeed.
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The lock object stays alive while the child pauses. The child is then killed, so its
    // destructor never runs and the lock is not given back in the regular way.
    platform::TFileLock lock;
    lock.Acquire(file);
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(ready[1], &byte, 1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  // Blocks until the child's byte arrives, so the attempt below does not start before the child
  // has been at the lock.
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  const std::string before = dir.Read("WEBKONTEN.ZEP");
  EXPECT_FALSE(add("zweite"));
  // Only the fixed part of the message is compared, as the holder named after it depends on where
  // the test runs.
  EXPECT_NE(error.find("WEBKONTEN.ZEP wird gerade von "), std::string::npos) << error;
  EXPECT_EQ(dir.Read("WEBKONTEN.ZEP"), before);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);

  // Its process has ended: the lock is stale and the change goes through.
  ASSERT_TRUE(add("zweite")) << error;
  TAccountList list;
  ASSERT_TRUE(server::ReadAccounts(file, list, error)) << error;
  // Two accounts and not three: the attempt that gave up left nothing behind to be written later.
  ASSERT_EQ(list.Accounts.size(), 2u);
  EXPECT_EQ(list.Accounts[1].Name, "zweite");

  // A change that refuses writes nothing and passes its reason on.
  EXPECT_FALSE(server::ChangeAccounts(
      file,
      [](TAccountList& l, std::string& why) {
        // The list is emptied before the refusal on purpose of the check below: the callback works
        // on a list in memory, and false keeps that list from reaching the file.
        l.Accounts.clear();
        why = "abgelehnt";
        return false;
      },
      error));
  EXPECT_EQ(error, "abgelehnt");
  ASSERT_TRUE(server::ReadAccounts(file, list, error));
  EXPECT_EQ(list.Accounts.size(), 2u);

  // A damaged file is never written over.
  dir.Write("WEBKONTEN.ZEP", "ZEP Web-Konten 1\nkaputt\n");
  EXPECT_FALSE(add("dritte"));
  // The header is that of the first version, so six fields are expected, and "kaputt" without a
  // tab counts as one.
  EXPECT_EQ(error, "Zugangsdatei " + file +
                       " ist ungültig: Zeile 2: sie hat 1 statt 6 Felder; sie bleibt unverändert");
  EXPECT_EQ(dir.Read("WEBKONTEN.ZEP"), "ZEP Web-Konten 1\nkaputt\n");
}

}  // namespace
