// Shared departments by file, employee lookups, numbering, display names and the sort order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "core/departments/department.h"
#include "department_bytes.h"
#include "support/test_host.h"

namespace zep {
namespace {

using namespace department_bytes;
using testing_support::ScratchDir;
using testing_support::TestHost;

// Exercises opening, sharing and creating departments, then the lookups, field rules and sort
// order of their employees. The tests that touch files run in a scratch folder and compare
// returned pointers, because one file must map to one shared object. That registry of loaded
// departments outlives a single test, so it is emptied before and after each of them. The
// remaining tests build departments in memory with the small helpers here, and sort results, which
// are positions in the employee list, are turned back into names for comparison.
TDepartment WithNumbers(std::initializer_list<int32_t> numbers) {
  TDepartment d;
  for (int32_t n : numbers) d.Employees.push_back(TEmployee(n));
  return d;
}

// Numbers run from 1 in list order, and the first names keep the blank that TEmployee(n) gives
// them.
TDepartment WithNames(std::initializer_list<const char*> names) {
  TDepartment d;
  int32_t n = 1;
  for (const char* name : names) {
    TEmployee e(n++);
    e.Name = name;
    d.Employees.push_back(e);
  }
  return d;
}

// SortOrder returns indexes into Employees. For Meier, Adam, meier the order {1, 2, 0} becomes
// Adam, meier, Meier, so names that differ only in case stay distinguishable.
std::vector<std::string> SortedNames(const TDepartment& d, const std::vector<size_t>& order) {
  std::vector<std::string> names;
  for (size_t i : order) names.push_back(d.Employees[i].Name);
  return names;
}

// Runs a test in a scratch folder made the current directory.
class CurrentDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A department still loaded from an earlier test would otherwise count in LoadedDepartments().
    ForgetLoadedDepartments();
    char buffer[4096];
    previous_ = getcwd(buffer, sizeof buffer) ? buffer : "/";
    // Bare names such as "verkauf" are looked up in the current directory, so it has to be the
    // folder the test writes to.
    ASSERT_EQ(chdir(dir.Path().c_str()), 0);
  }
  // GoogleTest calls this before the members are destroyed, so the process leaves the scratch
  // folder while dir still exists.
  void TearDown() override {
    ForgetLoadedDepartments();
    (void)chdir(previous_.c_str());
  }
  TestHost host;
  ScratchDir dir;
  std::string previous_;
};

TEST_F(CurrentDirectoryTest, OneSharedDepartmentPerFileWhateverTheSpelling) {
  dir.Write("Verkauf.abt", kCurrent + EmployeeList({{1, "Meier", "Anna"}}) + GroupList({}));
  TDepartment* d = OpenDepartment("verkauf");
  ASSERT_NE(d, nullptr);
  // FileName carries the spelling found on disk, not the one the caller typed.
  EXPECT_EQ(d->FileName, dir.File("Verkauf.abt"));
  EXPECT_EQ(OpenDepartment(dir.File("VERKAUF.ABT")), d);
  EXPECT_EQ(OpenDepartment("./verKAUF.Abt"), d);
  // The test creates no folder "sub", so the ".." has to be resolved in the path text; walking
  // through a missing folder would fail.
  EXPECT_EQ(OpenDepartment(dir.Path() + "sub/../Verkauf.abt"), d);
  // The link has another base name, so only following it to its target can lead to the same
  // object.
  ASSERT_EQ(symlink(dir.File("Verkauf.abt").c_str(), dir.File("link.abt").c_str()), 0);
  EXPECT_EQ(OpenDepartment("LINK"), d);
  // Five successful opens leave one entry.
  EXPECT_EQ(LoadedDepartments().size(), 1u);
}

TEST_F(CurrentDirectoryTest, PlanFileDirectoryReplacesTheNamesDirectory) {
  dir.Write("LAGER.ABT", kCurrent + EmployeeList({}) + GroupList({}));
  // Only "lager.abt" survives from the first argument. Of the second only the folder counts;
  // LAGER.996 itself is never written.
  TDepartment* d = OpenDepartment("/anywhere/else/lager.abt", dir.File("LAGER.996"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->FileName, dir.File("LAGER.ABT"));
}

TEST_F(CurrentDirectoryTest, EmptyBaseNameGivesNone) {
  EXPECT_EQ(OpenDepartment(".ABT"), nullptr);
  // The path ends in a slash, so no file name is left. Like a bare extension, this yields null
  // without telling the user anything.
  EXPECT_EQ(OpenDepartment(dir.Path()), nullptr);
  EXPECT_TRUE(host.Messages().empty());
}

TEST_F(CurrentDirectoryTest, NewDepartmentsTakeTheUpperCaseNameAndAreShared) {
  TDepartment* d = NewDepartment("einkauf");
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->FileName, dir.File("EINKAUF.ABT"));
  EXPECT_TRUE(d->Employees.empty());
  d->Employees.push_back(TEmployee(1));
  // The file must exist before the next open, which then has to return the object already in
  // memory instead of loading a second one.
  ASSERT_TRUE(WriteDepartmentFile(*d));
  EXPECT_EQ(OpenDepartment("Einkauf.ABT"), d);
  // Made anew for the same file, the object is emptied in place.
  EXPECT_EQ(NewDepartment("EINKAUF.ABT"), d);
  // Anyone still holding d sees the employee added above disappear, since the pointer stays the
  // same.
  EXPECT_TRUE(d->Employees.empty());
}

TEST(DepartmentFileName, ExtensionMustBeAbt) {
  // Only the last extension of the last path component counts, in either case: ".ABT.BAK" fails,
  // and so does a folder called "daten.abt".
  const struct Case {
    const char* name;
    bool expected;
  } cases[] = {
      {"VERKAUF.ABT", true},
      {"C:\\DATEN\\VERKAUF.ABT", true},
      {"/daten/verkauf.abt", true},
      {"VERKAUF.ABTX", false},
      {"VERKAUF", false},
      {"VERKAUF.996", false},
      {"/daten.abt/VERKAUF", false},
      {"VERKAUF.ABT.BAK", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsDepartmentFile(c.name), c.expected);
  }
}

TEST(EmployeeLookup, NextFreeNumberAndFindEmployee) {
  EXPECT_EQ(NextFreeNumber(WithNumbers({1, 2, 4})), 3);
  EXPECT_EQ(NextFreeNumber(WithNumbers({})), 1);
  // Counting starts at 1, so zero and negative numbers in use never affect the result.
  EXPECT_EQ(NextFreeNumber(WithNumbers({0, -1, 2})), 1);
  EXPECT_EQ(NextFreeNumber(WithNumbers({3, 2, 1})), 4);

  TDepartment d = WithNumbers({7, 70000, 7});
  d.Employees[2].Name = "second";
  ASSERT_NE(FindEmployee(d, 7), nullptr);
  // With a number given twice, the first employee in the list wins.
  EXPECT_EQ(FindEmployee(d, 7), &d.Employees[0]);
  // 70000 & 0xFFFF is 4464. Finding someone here would mean that numbers are compared by their low
  // 16 bits only.
  EXPECT_EQ(FindEmployee(d, 70000 & 0xFFFF), nullptr);
  EXPECT_EQ(EmployeePosition(d, 70000), 1);
  EXPECT_EQ(EmployeePosition(d, 8), -1);
}

TEST(EmployeeFields, Low16KeepsTheLowBitsOfATypedNumber) {
  struct Case {
    long value;
    int16_t kept;
  };
  // The low 16 bits are read as a signed value: 70000 - 65536 = 4464, 32768 turns into -32768, and
  // -32769 wraps round to 32767.
  const Case cases[] = {{0, 0},     {999, 999},    {32767, 32767}, {32768, -32768}, {65535, -1},
                        {65536, 0}, {70000, 4464}, {-1, -1},       {-32769, 32767}};
  for (const Case& c : cases) EXPECT_EQ(Low16(c.value), c.kept) << c.value;
}

TEST(EmployeeNew, InitGivesBlankNamesAndTheWeekendOff) {
  TEmployee e(2);
  EXPECT_EQ(e.Number, 2);
  EXPECT_EQ(e.Name, " ");
  EXPECT_EQ(e.FirstName, " ");
  EXPECT_EQ(e.LeaveDays, 0);
  // One bit per weekday, starting with Monday at bit 0: 0x20 + 0x40 sets bits 5 and 6, Saturday
  // and Sunday.
  EXPECT_EQ(e.DaysOff, 0x60);
  EXPECT_TRUE(e.IsOff(5));
  EXPECT_TRUE(e.IsOff(6));
  EXPECT_FALSE(e.IsOff(0));
}

TEST(EmployeeDisplayName, PartsAndLength) {
  TEmployee erika(7);
  erika.Name = "Mustermann";
  erika.FirstName = "Erika";
  TEmployee noName(-12);
  noName.Name = "";
  noName.FirstName = "Max";
  // The parts are bits: 1 for the name, 2 for the first name, 4 for the number, so 5 gives
  // "Mustermann, 7". The joined text is then cut, even inside a separator: 12 characters keep
  // "Mustermann, ". A chosen part that is empty still gets its separator, hence ", Max, -12".
  const struct Case {
    const TEmployee* employee;
    int max;
    int parts;
    std::string expected;
  } cases[] = {
      {&erika, 20, 7, "Mustermann, Erika, 7"},
      {&erika, 12, 7, "Mustermann, "},
      {&erika, 0, 7, ""},
      {&erika, -5, 7, ""},
      {&erika, 255, 0, ""},
      {&erika, 255, 1, "Mustermann"},
      {&erika, 255, 2, "Erika"},
      {&erika, 255, 4, "7"},
      {&erika, 255, 5, "Mustermann, 7"},
      {&noName, 20, 7, ", Max, -12"},
      {&noName, 20, 1, ""},
      {&noName, 20, 6, "Max, -12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(DisplayName(*c.employee, c.max, c.parts), c.expected);
  }
}

TEST(EmployeeSort, InsertionOrderOfEqualNames) {
  const TDepartment d = WithNames({"Meier", "Adam", "meier"});
  using V = std::vector<std::string>;
  // Among equal names the later employee comes first, in both directions. Descending is therefore
  // not the ascending order reversed.
  EXPECT_EQ(SortedNames(d, SortOrder(d, SortKey::Name, SortDirection::Ascending,
                                     CaseSensitivity::Insensitive)),
            (V{"Adam", "meier", "Meier"}));
  EXPECT_EQ(SortedNames(d, SortOrder(d, SortKey::Name, SortDirection::Ascending,
                                     CaseSensitivity::Sensitive)),
            (V{"Adam", "Meier", "meier"}));
  EXPECT_EQ(SortedNames(d, SortOrder(d, SortKey::Name, SortDirection::Descending,
                                     CaseSensitivity::Insensitive)),
            (V{"meier", "Meier", "Adam"}));
}

// A collation given from outside receives the names as they are, with the case setting, and
// its answer decides the order; numbers do not ask it.
TEST(EmployeeSort, AGivenCollationComparesTheNamesAsTheyAre) {
  const TDepartment d = WithNames({"ccc", "A", "Bb"});
  std::vector<std::string> seen;
  CaseSensitivity asked = CaseSensitivity::Insensitive;
  // Works like strcmp: a negative result puts a before b, zero makes them equal. The lengths here
  // are 3, 1 and 2.
  const NameCollation byLength = [&](const std::string& a, const std::string& b,
                                     CaseSensitivity c) {
    seen.push_back(a);
    asked = c;
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
  };
  EXPECT_EQ(SortedNames(d, SortOrder(d, SortKey::Name, SortDirection::Descending,
                                     CaseSensitivity::Sensitive, byLength)),
            (std::vector<std::string>{"ccc", "Bb", "A"}));
  EXPECT_EQ(asked, CaseSensitivity::Sensitive);
  EXPECT_NE(std::find(seen.begin(), seen.end(), "ccc"), seen.end());  // not upper-cased
  seen.clear();
  // The returned order is ignored; what matters is whether the collation was called.
  SortOrder(d, SortKey::Number, SortDirection::Ascending, CaseSensitivity::Insensitive, byLength);
  EXPECT_TRUE(seen.empty());
}

TEST(EmployeeSort, EmptyNamesUmlautsAndNumbers) {
  // ä (0xE4) upper-cases to Ä (0xC4), which comes after every ASCII letter.
  const TDepartment names =
      WithNames({"\xE4"
                 "rger",
                 "Zorn", "", "ARGER"});
  EXPECT_EQ(SortedNames(names, SortOrder(names, SortKey::Name, SortDirection::Ascending,
                                         CaseSensitivity::Insensitive)),
            (std::vector<std::string>{"", "ARGER", "Zorn",
                                      "\xE4"
                                      "rger"}));

  // 40000 must sort as the largest. Squeezed into 16 bits it would be -25536 and come before -3.
  TDepartment numbers = WithNumbers({12, -3, 40000, 7});
  numbers.Employees[0].Name = "b";
  numbers.Employees[1].Name = "a";
  EXPECT_EQ(
      SortOrder(numbers, SortKey::Number, SortDirection::Ascending, CaseSensitivity::Sensitive),
      (std::vector<size_t>{1, 3, 0, 2}));
  EXPECT_EQ(
      SortOrder(numbers, SortKey::Number, SortDirection::Descending, CaseSensitivity::Insensitive),
      (std::vector<size_t>{2, 0, 3, 1}));
  // All four first names are the same blank, so the rule for equal names turns the list round
  // completely.
  EXPECT_EQ(SortOrder(numbers, SortKey::FirstName, SortDirection::Ascending,
                      CaseSensitivity::Insensitive),
            (std::vector<size_t>{3, 2, 1, 0}));
}

}  // namespace
}  // namespace zep
