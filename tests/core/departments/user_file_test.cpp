// The user file of the login: its layout and check value, password hashes, and every outcome of
// Login.
#include "core/departments/user_file.h"

#include <gtest/gtest.h>

#include "platform/text.h"
#include "support/test_host.h"

namespace zep {
namespace {

using testing_support::ScratchDir;
using testing_support::TestHost;

// Each test writes PASSWORT.ZEP into a scratch folder that stands in for the program directory,
// runs Login with a prepared answer in place of the dialog, and then checks the result, the number
// of times the dialog was asked and the messages the host recorded.
class UserFileTest : public ::testing::Test {
 protected:
  // The hash cost is a global setting. One pass over 8192 bytes, written as m=8,t=1 in the hash,
  // keeps the many hashes here quick; TearDown must put the default back, or later tests would run
  // with the low cost.
  void SetUp() override { SetPasswordHashCost({1, 8192}); }
  void TearDown() override { SetPasswordHashCost(DefaultPasswordHashCost()); }

  TUserEntry User(const std::string& name, const std::string& password) {
    return TUserEntry{name, HashPassword(password)};
  }
  // The bytes are scrambled with the key in force at this moment, so a change of ZEPW.INI after
  // this call leaves a file that Login reads with a different key.
  std::string Write(const TUserFile& file) {
    return dir.Write("PASSWORT.ZEP", UserFileBytes(file, UserFileKey()));
  }
  // Runs Login with an answer for its dialog; counts how often it asked.
  bool LoginAs(std::optional<LoginCredentials> answer) {
    // The count runs on over all calls within one test, so zero at the end means that no call
    // reached the dialog.
    return Login([&]() {
      ++asked;
      return answer;
    });
  }
  std::string OnlyMessage() {
    const auto messages = host.TakeMessages();
    EXPECT_EQ(messages.size(), 1u);
    // A wrong count has already been reported above; returning here avoids indexing an empty list.
    if (messages.size() != 1) return "";
    EXPECT_EQ(messages[0].caption, "Fehler");
    EXPECT_EQ(messages[0].icon, platform::Icon::Stop);
    return platform::AnsiToUtf8(messages[0].text);
  }

  TestHost host;
  ScratchDir dir{ScratchDir::AsProgramDirectory::Yes};
  int asked = 0;
};

TEST_F(UserFileTest, NoDialogWhenTheLoginIsOffOrNobodyIsListed) {
  TUserFile off;
  off.Users = {User("ANNA", "geheim")};
  Write(off);
  // The answer nullopt stands for a cancelled dialog and would make Login fail, so true can only
  // come from skipping the dialog.
  EXPECT_TRUE(LoginAs(std::nullopt));
  TUserFile empty;
  empty.LoginSwitch = 1;
  Write(empty);
  EXPECT_TRUE(LoginAs(std::nullopt));
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(UserFileTest, OnlyTheFirstUserOfANameWithItsPasswordPasses) {
  TUserFile file;
  // Any value but zero has to switch the login on, not just 1.
  file.LoginSwitch = 0x80;
  // The second ANNA can never log in, because the first entry of a name decides. ALT and LEER hold
  // plain text instead of a hash and must still be accepted, by an exact comparison.
  file.Users = {User("ANNA", "geheim"), User("BERT", ""), User("ANNA", "anders"),
                TUserEntry{"ALT", "klartext"}, TUserEntry{"LEER", ""}};
  Write(file);
  const struct Case {
    const char* name;
    const char* password;
    bool passes;
  } cases[] = {
      {"ANNA", "geheim", true},  {"ANNA", "anders", false}, {"ANNA", "Geheim", false},
      {"anna", "geheim", false}, {"BERT", "", true},        {"BERT", " ", false},
      {"ALT", "klartext", true}, {"ALT", "klartex", false}, {"ALT", "klartext!", false},
      {"LEER", "", true},        {"LEER", "x", false},      {"NIEMAND", "geheim", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.password);
    EXPECT_EQ(LoginAs(LoginCredentials{c.name, c.password}), c.passes);
    // The message of a refused login is taken here, so that the next case starts from none and the
    // check after the loop covers the logins that passed.
    if (!c.passes) {
      EXPECT_EQ(OnlyMessage(), "Ungültige Kombination Passwort/Benutzer!");
    }
  }
  EXPECT_TRUE(host.Messages().empty());
}

// An unknown name's password is verified against a stand-in that costs what the first user's
// entry costs, so that the time of a failed login does not tell whether the name exists.
TEST_F(UserFileTest, AnUnknownNameIsCheckedAgainstAStandInOfTheSameCost) {
  for (const PasswordHashCost cost : {PasswordHashCost{1, 8192}, PasswordHashCost{3, 65536}}) {
    SCOPED_TRACE(cost.OpsLimit);
    SetPasswordHashCost(cost);
    const std::string hash = HashPassword("geheim");
    const std::string standIn = StandInPasswordField(hash);
    ASSERT_TRUE(IsPasswordHash(standIn));
    const std::optional<PasswordHashCost> standInCost = PasswordHashCostOf(standIn);
    ASSERT_TRUE(standInCost.has_value());
    EXPECT_EQ(standInCost->OpsLimit, cost.OpsLimit);
    EXPECT_EQ(standInCost->MemLimit, cost.MemLimit);
    for (const char* password : {"geheim", "", "x"})
      EXPECT_FALSE(PasswordMatches(standIn, password));
  }
  // A file of plain-text passwords is compared by digests, for a stand-in as for a user.
  const std::string plain = StandInPasswordField("klartext");
  EXPECT_FALSE(IsPasswordHash(plain));
  EXPECT_FALSE(PasswordMatches(plain, "klartext"));
}

TEST_F(UserFileTest, CancelEndsWithoutMessage) {
  TUserFile file;
  file.LoginSwitch = 1;
  file.Users = {User("ANNA", "geheim")};
  Write(file);
  EXPECT_FALSE(LoginAs(std::nullopt));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(UserFileTest, DamagedOrMissingFilesEndTheProgram) {
  TUserFile file;
  file.LoginSwitch = 1;
  file.Users = {User("ANNA", "geheim")};
  const std::string good = UserFileBytes(file, UserFileKey());
  std::string switchOff = good;
  // The header is 23 characters of text, 0x1A at offset 23, an unused byte at 24 and the login
  // switch at 25. Clearing the switch alone would turn the login off, but the check value no
  // longer fits and the file is refused.
  switchOff[25] = 0;
  std::string finalByte = good;
  finalByte[23] = 0x1B;
  std::string wrongCheck = good;
  // The last four bytes are the check value; this flips a bit in the final one, which is zero in a
  // good file, so that byte is compared too.
  wrongCheck[wrongCheck.size() - 1] ^= 1;
  const std::string path = dir.File("PASSWORT.ZEP");
  const struct Case {
    const char* what;
    std::string bytes;
    std::string message;
  } cases[] = {
      {"byte 25 changed without the check value", switchOff, "Datei " + path + " ist ungültig!"},
      {"header without 0x1A", finalByte, "Datei " + path + " ist ungültig!"},
      {"check value changed", wrongCheck, "Datei " + path + " ist ungültig!"},
      {"too short for the header", good.substr(0, 20), "Datei " + path + " ist ungültig!"},
      {"list cut short", good.substr(0, 40), "Fehler beim Lesen von " + path + "!"},
      {"check value missing", good.substr(0, good.size() - 2),
       "Fehler beim Lesen von " + path + "!"},
  };
  // A damaged header or check value is reported as invalid, a file that ends too early after its
  // header as a read error. The cut at 40 bytes falls just behind the length byte of ANNA's
  // password: 26 header bytes, 6 for the list, 2 for the tag, 5 for the name and 1 for that
  // length.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("PASSWORT.ZEP", c.bytes);
    EXPECT_FALSE(LoginAs(LoginCredentials{"ANNA", "geheim"}));
    EXPECT_EQ(OnlyMessage(), c.message);
  }
  // The file is checked before the dialog opens, so even correct credentials are never asked for.
  EXPECT_EQ(asked, 0);

  std::remove(path.c_str());
  EXPECT_FALSE(LoginAs(LoginCredentials{"ANNA", "geheim"}));
  EXPECT_EQ(OnlyMessage(), "Datei " + path + " nicht gefunden!");
}

TEST_F(UserFileTest, LayoutScramblingAndCheckValueOfAFileMadeByHand) {
  // A file of an older kind: byte 24 set, one user whose password is held as
  // plain text, scrambled with the key running on from the name into the password.
  const std::string key = "ab";
  std::string bytes = std::string("ZEP Benutzerdatei V 1.0") + '\x1A' + '\x7F' + '\x01';
  // Three words, low byte first: one user, then the limit 5 and the delta 2 that come back in
  // UserShape.
  bytes += std::string("\x01\x00\x05\x00\x02\x00", 6);
  bytes += std::string("\x34\x12", 2);
  // Length bytes are stored plain and use up no key character. XYZ takes key positions 0 to 2,
  // that is a, b, a, so the password goes on at position 3 with b.
  bytes += std::string("\x03") + char('X' ^ 'a') + char('Y' ^ 'b') + char('Z' ^ 'a');
  bytes += std::string("\x02") + char('p' ^ 'b') + char('w' ^ 'a');
  unsigned sum = 0;
  unsigned x = 0;
  // Only the 26 header bytes enter the check value, not the user list. Here the sum is 2084, or
  // 0x0824, stored as 24 08, followed by the XOR 0x2A and a zero byte.
  for (int i = 0; i < 26; ++i) {
    sum += static_cast<unsigned char>(bytes[static_cast<size_t>(i)]);
    x ^= static_cast<unsigned char>(bytes[static_cast<size_t>(i)]);
  }
  bytes += static_cast<char>(sum & 0xFF);
  bytes += static_cast<char>((sum >> 8) & 0xFF);
  bytes += static_cast<char>(x);
  bytes += '\0';

  TUserFile file;
  ASSERT_EQ(ParseUserFile(bytes, key, file), UserFileStatus::Ok);
  EXPECT_EQ(file.Unused, 0x7F);
  EXPECT_EQ(file.LoginSwitch, 1);
  ASSERT_EQ(file.Users.size(), 1u);
  EXPECT_EQ(file.Users[0].Name, "XYZ");
  EXPECT_EQ(file.Users[0].Password, "pw");
  EXPECT_EQ(file.UserShape.Limit, 5);
  EXPECT_EQ(file.UserShape.Delta, 2);

  // Written again it is the same file, apart from the tag each writer puts first.
  std::string again = UserFileBytes(file, key);
  ASSERT_EQ(again.size(), bytes.size());
  // The tag lies at offset 32, behind the 26 header bytes and the 6 list bytes; with it set back,
  // all other bytes can be compared at once.
  again.replace(32, 2, "\x34\x12");
  EXPECT_EQ(again, bytes);

  // Another key reads other names and passwords.
  TUserFile other;
  // A wrong key still gives Ok, because neither the header nor the lengths are scrambled; it shows
  // only in the names and passwords.
  ASSERT_EQ(ParseUserFile(bytes, "zz", other), UserFileStatus::Ok);
  EXPECT_NE(other.Users[0].Name, "XYZ");
}

TEST_F(UserFileTest, KeyComesFromTheSettingsFile) {
  EXPECT_EQ(UserFileKey(), kDefaultUserFileKey);
  dir.Write("ZEPW.INI", "[Benutzerdatei]\nSchluessel=Anderer Schluessel\n");
  EXPECT_EQ(UserFileKey(), "Anderer Schluessel");
  TUserFile file;
  file.LoginSwitch = 1;
  file.Users = {User("ANNA", "geheim")};
  Write(file);
  EXPECT_TRUE(LoginAs(LoginCredentials{"ANNA", "geheim"}));
  dir.Write("ZEPW.INI", "[Benutzerdatei]\nSchluessel=\n");
  EXPECT_EQ(UserFileKey(), kDefaultUserFileKey);
  // The file is still scrambled with the other key, while the empty entry has brought the default
  // key back, so ANNA is no longer found under her name.
  EXPECT_FALSE(LoginAs(LoginCredentials{"ANNA", "geheim"}));
  host.TakeMessages();
}

// A crafted user file whose hash asks for more memory or passes than the program ever writes
// is refused as an invalid entry at once, instead of making the login take gigabytes or hang.
TEST_F(UserFileTest, AHashBeyondTheProgramsOwnCostIsAnInvalidEntry) {
  const std::string own = HashPassword("geheim");
  const size_t params = own.find("m=");
  const size_t salt = own.find('$', params);
  ASSERT_NE(salt, std::string::npos);
  // Replaces only the cost parameters and keeps the salt and hash behind them, so each case
  // differs from a genuine field in its cost alone.
  auto withParams = [&](const std::string& text) {
    return own.substr(0, params) + text + own.substr(salt);
  };
  const struct Case {
    const char* params;
    bool accepted;
  } cases[] = {
      {"m=8,t=1,p=1", true},         // the cheapest cost, as these tests write
      {"m=262144,t=10,p=1", true},   // the limits themselves
      {"m=262145,t=2,p=1", false},   // memory just beyond 256 MiB
      {"m=4194304,t=2,p=1", false},  // 4 GiB
      {"m=65536,t=11,p=1", false},   // too many passes
      {"m=65536,t=4000000000,p=1", false},
      {"m=65536,t=2,p=4", false},  // more lanes than the program uses
      {"m=65536,t=2", false},      // parameters missing
      {"m=99999999999999,t=2,p=1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.params);
    const std::string field = withParams(c.params);
    const auto cost = PasswordHashCostOf(field);
    // A field whose cost cannot be read gives no value and counts as refused before the limits are
    // looked at. The m parameter counts KiB: 262144 is 256 MiB, the largest memory allowed.
    EXPECT_EQ(cost && cost->MemLimit <= kMaxPasswordHashMemory &&
                  cost->OpsLimit <= kMaxPasswordHashPasses,
              c.accepted);
    if (!c.accepted) {
      TUserFile file;
      file.LoginSwitch = 1;
      file.Users = {TUserEntry{"ANNA", field}};
      Write(file);
      EXPECT_FALSE(LoginAs(LoginCredentials{"ANNA", "geheim"}));
      EXPECT_EQ(OnlyMessage(), "Ungültige Kombination Passwort/Benutzer!");
    }
  }
  ASSERT_TRUE(PasswordHashCostOf(own));
  EXPECT_TRUE(PasswordMatches(own, "geheim"));
}

TEST_F(UserFileTest, PasswordsAreStoredOnlyAsSaltedHashes) {
  const std::string a = HashPassword("geheim");
  const std::string b = HashPassword("geheim");
  ASSERT_TRUE(IsPasswordHash(a));
  EXPECT_EQ(a.rfind("$argon2id$", 0), 0u);
  // Each hash gets its own random salt, so equal passwords give different fields; the salt is in
  // the field, which is why both still match.
  EXPECT_NE(a, b);
  EXPECT_TRUE(PasswordMatches(a, "geheim"));
  EXPECT_TRUE(PasswordMatches(b, "geheim"));
  EXPECT_FALSE(PasswordMatches(a, "geheim "));
  EXPECT_FALSE(IsPasswordHash("geheim"));
  // The prefix alone is not enough; without salt and hash the text is treated as a plain password.
  EXPECT_FALSE(IsPasswordHash("$argon2id$"));

  TUserFile file;
  file.Users = {TUserEntry{"ANNA", a}};
  const std::string key = UserFileKey();
  const std::string bytes = UserFileBytes(file, key);
  EXPECT_EQ(bytes.find("geheim"), std::string::npos);
  TUserFile back;
  ASSERT_EQ(ParseUserFile(bytes, key, back), UserFileStatus::Ok);
  EXPECT_EQ(back.Users.at(0).Password, a);

  // The cost of the hash is written into it; production uses at least the interactive level.
  EXPECT_GE(DefaultPasswordHashCost().OpsLimit, 2u);
  // The single pass comes from SetUp; the comma keeps t=10 and the like from matching.
  EXPECT_NE(a.find("t=1,"), std::string::npos);
}

}  // namespace
}  // namespace zep
