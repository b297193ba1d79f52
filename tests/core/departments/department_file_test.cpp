// The department file: the current layout to the byte, the two older versions, damaged files.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/common/messages.h"
#include "core/departments/department.h"
#include "department_bytes.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/test_host.h"

namespace zep {
namespace {

using namespace department_bytes;
using testing_support::ScratchDir;
using testing_support::TestHost;

// The object form of kExampleBytes. A change to one of the two needs the same change in the other.
TDepartment ExampleDepartment() {
  TDepartment d;
  TEmployee anna(1);
  anna.Name = "Meier";
  anna.FirstName = "Anna";
  anna.LeaveDays = 30;
  d.Employees.push_back(anna);
  TGroup team("Team");
  team.MinStaff = 1;
  team.AddMember(1);
  d.Groups.push_back(team);
  return d;
}

// After the 47 header bytes each list begins with count, capacity and step, here 1, 20 and 10, low
// byte first. An employee starts with type 11001 (F9 2A) and the number, then both names with a
// length byte; 1E 00 are the 30 leave days. The group has type 11000 (F8 2A), its name, the
// minimum staff, the member count and the member numbers.
const std::string kExampleBytes =
    kCurrent +
    Hex("01 00 14 00 0A 00 F9 2A 01 00 00 00 05 4D 65 69 65 72 04 41 6E 6E 61 1E 00 60") +
    Hex("01 00 14 00 0A 00 F8 2A 04 54 65 61 6D 01 00 01 00 01 00");

class DepartmentFileTest : public ::testing::Test {
 protected:
  // Opened departments stay in a list that outlives the single test, so it is emptied before and
  // after each one. Otherwise the departments of one test would still be listed in the next, and
  // the checks for an empty list would fail.
  void SetUp() override { ForgetLoadedDepartments(); }
  void TearDown() override { ForgetLoadedDepartments(); }
  TestHost host;
  ScratchDir dir;
};

TEST_F(DepartmentFileTest, ExampleIsWrittenAndReadToTheByte) {
  // 47 bytes of header, 26 of employee list and 19 of group list.
  ASSERT_EQ(kExampleBytes.size(), 92u);
  TDepartment d = ExampleDepartment();
  d.FileName = dir.File("VERKAUF.ABT");
  // Set by hand, so that the check after the write shows that a successful write clears it.
  d.Modified = true;
  ASSERT_TRUE(WriteDepartmentFile(d));
  EXPECT_EQ(dir.Read("VERKAUF.ABT"), kExampleBytes);
  EXPECT_FALSE(d.Modified);

  TDepartment* loaded = OpenDepartment(dir.File("VERKAUF.ABT"));
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->Employees.size(), 1u);
  EXPECT_EQ(loaded->Employees[0], ExampleDepartment().Employees[0]);
  ASSERT_EQ(loaded->Groups.size(), 1u);
  EXPECT_EQ(loaded->Groups[0].Name, "Team");
  EXPECT_EQ(loaded->Groups[0].MinStaff, 1);
  EXPECT_EQ(loaded->Groups[0].Members, std::vector<uint16_t>{1});
  EXPECT_FALSE(loaded->Modified);
  // Writing the loaded object once more also covers the bytes that no field comparison above looks
  // at.
  platform::ByteWriter again;
  loaded->Write(again);
  EXPECT_EQ(again.Data(), kExampleBytes);
}

TEST_F(DepartmentFileTest, RewritingKeepsTheOldFileAsBackup) {
  const std::string old = kCurrent + EmployeeList({}) + GroupList({});
  dir.Write("VERKAUF.ABT", old);
  TDepartment* d = OpenDepartment(dir.File("VERKAUF.ABT"));
  ASSERT_NE(d, nullptr);
  d->Employees = ExampleDepartment().Employees;
  d->Groups = ExampleDepartment().Groups;
  ASSERT_TRUE(WriteDepartmentFile(*d));
  EXPECT_EQ(dir.Read("VERKAUF.ABT"), kExampleBytes);
  // The backup has the same name with the first letter of the extension replaced by a tilde, and
  // holds the earlier bytes unchanged.
  EXPECT_EQ(dir.Read("VERKAUF.~BT"), old);
}

TEST_F(DepartmentFileTest, FailedWriteKeepsTheDepartmentModified) {
  // A folder in the place of the file: the new file cannot be put there.
  std::filesystem::create_directories(dir.File("BUERO.ABT") + "/inhalt");
  TDepartment d = ExampleDepartment();
  d.FileName = dir.File("BUERO.ABT");
  d.Modified = true;
  host.QueueAnswer(platform::Answer::No);
  EXPECT_FALSE(WriteDepartmentFile(d));
  // The flag may fall only after a successful write; otherwise the changes would count as saved
  // though the disk does not have them.
  EXPECT_TRUE(d.Modified);
  const auto messages = host.TakeMessages();
  // First the error of the write, with its question, then the note that the file was not saved.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[0].icon, platform::Icon::Stop);
  EXPECT_EQ(messages[1].text, "Datei " + dir.File("BUERO.ABT") + " wurde nicht gespeichert.");
  EXPECT_TRUE(std::filesystem::is_directory(dir.File("BUERO.ABT")));
}

TEST_F(DepartmentFileTest, ListsGrowFromTwentyByTenAndKeepTheShapeTheyWereReadWith) {
  TDepartment made;
  for (int i = 1; i <= 25; ++i) made.Employees.push_back(TEmployee(i));
  platform::ByteWriter out;
  made.Write(out);
  platform::ByteReader in(out.Data());
  // Skips the header, so that the next three numbers are count, capacity and step of the employee
  // list. A new list starts at capacity 20 and grows by 10, so 25 entries need 30.
  in.Skip(47);
  EXPECT_EQ(in.I16(), 25);
  EXPECT_EQ(in.I16(), 30);
  EXPECT_EQ(in.I16(), 10);

  // A list read with capacity 17 and step 4 grows in steps of 4.
  platform::ByteWriter odd;
  odd.Bytes(kCurrent);
  ListHead(odd, 0, 17, 4);
  ListHead(odd, 0, 3, 1);
  platform::ByteReader oddIn(odd.Data());
  TDepartment read;
  ASSERT_EQ(read.LoadBytes(oddIn), TDepartment::LoadResult::Ok);
  for (int i = 1; i <= 23; ++i) read.Employees.push_back(TEmployee(i));
  platform::ByteWriter written;
  read.Write(written);
  // 23 entries (17 hex) do not fit into 17 or 21, so the capacity becomes 25 (19 hex) and the step
  // stays 4.
  EXPECT_EQ(written.Data().substr(47, 6), Hex("17 00 19 00 04 00"));
  // An empty list is nothing but its six head bytes, so the end of the data is the whole group
  // list. It keeps capacity 3 and step 1 although it holds nothing.
  EXPECT_EQ(written.Data().substr(written.Size() - 6), Hex("00 00 03 00 01 00"));
}

TEST_F(DepartmentFileTest, EmptyNameIsOneZeroByteAndReadsBackEmpty) {
  TDepartment d;
  TEmployee e(3);
  e.Name = "";
  e.FirstName = "";
  d.Employees.push_back(e);
  platform::ByteWriter out;
  d.Write(out);
  // The offset passes the header and the list head. The eight bytes are the type (2), the number 3
  // (4) and one zero length byte for each name.
  EXPECT_EQ(out.Data().substr(47 + 6, 2 + 4 + 2), Hex("F9 2A 03 00 00 00 00 00"));
  platform::ByteReader in(out.Data());
  TDepartment back;
  ASSERT_EQ(back.LoadBytes(in), TDepartment::LoadResult::Ok);
  EXPECT_EQ(back.Employees.at(0).Name, "");
  EXPECT_EQ(back.Employees.at(0).FirstName, "");
}

// In this version group members are positions in the employee list, counted from 0. They are
// resolved after the duplicate number is replaced: position 1 is Schmidt, who has become number 0
// by then. The members end up in ascending order, so {2, 1} turns into numbers 1 and 0 and is kept
// as {0, 1}.
TEST_F(DepartmentFileTest, VersionOneRepairsDuplicateNumbersAndTurnsPositionsIntoNumbers) {
  // 0x81 is ü in the DOS character set.
  const std::string bytes =
      kVersion1 +
      EmployeeList({{5, "M\x81ller", "Jan"}, {5, "Schmidt", "Eva"}, {1, "Adam", "Olaf"}}) +
      GroupList({{"Team", 2, {2, 1}}, {"Rest", 1, {0, 7}}});
  dir.Write("ALT.ABT", bytes);
  TDepartment* d = OpenDepartment(dir.File("ALT.ABT"));
  ASSERT_NE(d, nullptr);

  const auto messages = host.TakeMessages();
  // Only the replaced number is told to the user; the dropped position 7 gives no message.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(platform::AnsiToUtf8(messages[0].text),
            "Mitarbeiter Schmidt: Mitarbeiternummer bereits vorhanden!\n"
            "Nummer 5 wird durch 0 ersetzt!");
  EXPECT_EQ(messages[0].caption, "Achtung!");
  EXPECT_EQ(messages[0].icon, platform::Icon::Information);

  ASSERT_EQ(d->Employees.size(), 3u);
  EXPECT_EQ(d->Employees[0].Number, 5);
  EXPECT_EQ(d->Employees[1].Number, 0);
  EXPECT_EQ(d->Employees[2].Number, 1);
  EXPECT_EQ(d->Employees[0].Name, "M\xFCller");
  // Positions 2 and 1 are the employees numbered 1 and 0; position 7 has no
  // employee and is dropped.
  EXPECT_EQ(d->Groups[0].Members, (std::vector<uint16_t>{0, 1}));
  EXPECT_EQ(d->Groups[1].Members, (std::vector<uint16_t>{5}));
  // A version 1 file counts as modified once it is read, even with empty lists as in the next
  // test.
  EXPECT_TRUE(d->Modified);
  EXPECT_EQ(d->LoadedVersion, TDepartment::Version::V1);

  ASSERT_TRUE(WriteDepartmentFile(*d));
  // Saving writes the current header whatever version was read, and the backup keeps the version 1
  // bytes.
  EXPECT_EQ(dir.Read("ALT.ABT").substr(0, 47), kCurrent);
  EXPECT_EQ(dir.Read("ALT.~BT"), bytes);
}

TEST_F(DepartmentFileTest, VersionOneWithEmptyListsIsShorterThanTheCurrentHeader) {
  const std::string bytes = kVersion1 + EmployeeList({}) + GroupList({});
  // The whole file is shorter than the 47 bytes of the current header, so a reader that demanded
  // that many bytes before telling the versions apart would refuse it.
  ASSERT_LT(bytes.size(), 47u);
  platform::ByteReader in(bytes);
  TDepartment d;
  EXPECT_EQ(d.LoadBytes(in), TDepartment::LoadResult::Ok);
  EXPECT_TRUE(d.Modified);
}

TEST_F(DepartmentFileTest, VersionTwoNamesAreConvertedFromDosAndSavedAsCurrent) {
  // In the DOS character set 0x84 is ä, 0x81 ü and 0xE1 ß.
  const std::string bytes = kVersion2 +
                            EmployeeList({{4,
                                           "M\x84"
                                           "der",
                                           "J\x81rgen"}}) +
                            GroupList({{"B\x81ro Stra\xE1"
                                        "e",
                                        1,
                                        {4}}});
  dir.Write("NEU.ABT", bytes);
  TDepartment* d = OpenDepartment(dir.File("NEU.ABT"));
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(host.Messages().empty());
  EXPECT_EQ(platform::AnsiToUtf8(d->Employees.at(0).Name), "Mäder");
  EXPECT_EQ(platform::AnsiToUtf8(d->Employees.at(0).FirstName), "Jürgen");
  EXPECT_EQ(platform::AnsiToUtf8(d->Groups.at(0).Name), "Büro Straße");
  // Unlike version 1, a converted version 2 file does not count as modified; it becomes a current
  // one only when it is next written.
  EXPECT_FALSE(d->Modified);
  EXPECT_EQ(d->LoadedVersion, TDepartment::Version::V2);

  ASSERT_TRUE(WriteDepartmentFile(*d));
  // The same names in Windows-1252: 84 has become E4, 81 has become FC and E1 has become DF. The
  // numbers and the rest of the lists are unchanged.
  const std::string expected = kCurrent +
                               EmployeeList({{4,
                                              "M\xE4"
                                              "der",
                                              "J\xFCrgen"}}) +
                               GroupList({{"B\xFCro Stra\xDF"
                                           "e",
                                           1,
                                           {4}}});
  EXPECT_EQ(dir.Read("NEU.ABT"), expected);
}

TEST_F(DepartmentFileTest, UnknownHeadersAreRefusedWithMessage200) {
  // The lists are valid, so in the rows that use them only the changed header byte can be the
  // reason for the refusal.
  const std::string body = EmployeeList({{1, "A", "B"}}) + GroupList({});
  std::string wrongFinal = kCurrent;
  wrongFinal.back() = '\x1B';
  std::string lowerCase = kCurrent;
  lowerCase[0] = 'a';
  std::string v2Case = kVersion2;
  v2Case[9] = 'x';
  const struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"final byte not 0x1A", wrongFinal + body},
      {"case differs", lowerCase + body},
      {"version 2 header changed", v2Case + body},
      {"version 1 header without its end", kVersion1.substr(0, 32)},
      {"empty file", ""},
      {"some other file", "PK\x03\x04 not a department at all, but long enough to be read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row writes to the same path, so the list is emptied first and the checks below concern
    // this row's file alone.
    ForgetLoadedDepartments();
    dir.Write("X.ABT", c.bytes);
    EXPECT_EQ(OpenDepartment(dir.File("X.ABT")), nullptr);
    EXPECT_TRUE(LoadedDepartments().empty());
    // Taking the messages also removes them, which lets each row expect exactly one.
    const auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(platform::AnsiToUtf8(messages[0].text), "Ungültige Abteilungsdefinition!");
    EXPECT_EQ(messages[0].caption, "Achtung!");
    EXPECT_EQ(messages[0].icon, platform::Icon::Exclamation);
  }
}

TEST_F(DepartmentFileTest, DamagedFilesAreRefusedWithTheReadError) {
  const std::string employees = EmployeeList({{1, "Meier", "Anna"}, {2, "Adam", "Bert"}});
  const std::string groups = GroupList({{"Team", 1, {1, 2}}});
  std::string countTooLarge = employees;
  // The low byte of the count: the list now claims 100 entries but has the bytes of two.
  countTooLarge[0] = 100;
  std::string typeZero = employees;
  // Bytes 6 and 7 follow the six bytes of the list head and are the type of the first employee.
  typeZero[6] = 0;
  typeZero[7] = 0;
  std::string unknownType = employees;
  unknownType[6] = '\x00';
  // With the low byte 00 this makes type 2B00 hex, 11008, which is neither the employee's 11001
  // nor the group's 11000.
  unknownType[7] = '\x2B';
  std::string negativeCount = employees;
  // FF FF is -1 as a signed 16-bit number.
  negativeCount[0] = '\xFF';
  negativeCount[1] = '\xFF';
  // Written field by field to get at the member count: type 11000, name, minimum staff 1, then -1
  // members, with one member number still following.
  platform::ByteWriter negativeMembers;
  ListHead(negativeMembers, 1);
  negativeMembers.U16(11000);
  negativeMembers.ShortString("Team");
  negativeMembers.I16(1);
  negativeMembers.I16(-1);
  negativeMembers.U16(1);
  // Here the header is the current one in each row, so the damage is met while the lists are read
  // and gives the read error instead of the message about an invalid definition. In the last row
  // the first 12 bytes end just before the name, whose length byte then claims 255 characters
  // where three follow.
  const struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"employee count beyond the bytes", kCurrent + countTooLarge + groups},
      {"negative employee count", kCurrent + negativeCount + groups},
      {"entry of type 0", kCurrent + typeZero + groups},
      {"entry of an unknown type", kCurrent + unknownType + groups},
      {"cut inside an employee", kCurrent + employees.substr(0, 20)},
      {"group list missing", kCurrent + employees},
      {"cut inside the group members", kCurrent + employees + groups.substr(0, groups.size() - 1)},
      {"negative member count", kCurrent + employees + negativeMembers.Data()},
      {"name longer than the file", kCurrent + employees.substr(0, 12) +
                                        "\xFF"
                                        "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ForgetLoadedDepartments();
    const std::string path = dir.Write("KAPUTT.ABT", c.bytes);
    host.QueueAnswer(platform::Answer::No);
    EXPECT_EQ(OpenDepartment(path), nullptr);
    // Nothing read before the damage is kept: a department with only some of its employees could
    // otherwise be saved over the file.
    EXPECT_TRUE(LoadedDepartments().empty());
    const auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, path);
    EXPECT_EQ(messages[0].caption, IOErrorText(platform::dos::kReadError));
    EXPECT_EQ(messages[0].icon, platform::Icon::Stop);
  }
}

TEST_F(DepartmentFileTest, MissingFileIsReportedAndGivesNone) {
  // The error message asks whether to retry, so an answer has to be queued before the file is
  // opened.
  host.QueueAnswer(platform::Answer::No);
  EXPECT_EQ(OpenDepartment(dir.File("FEHLT.ABT")), nullptr);
  const auto messages = host.TakeMessages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, IOErrorText(platform::dos::kFileNotFound));
}

}  // namespace
}  // namespace zep
