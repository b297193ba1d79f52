// Plan file names: the year of an extension, and a given name read into plan, department and year.
#include "core/plans/plan_names.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/test_host.h"

namespace {

TEST(PlanYearOfExtension, TakesTheYearNearestToNow) {
  struct Case {
    int digits;
    int year;
  };
  for (const Case c : {Case{994, 1994}, Case{5, 2005}, Case{26, 2026}, Case{600, 1600},
                       Case{400, 2400}, Case{700, 1700}}) {
    SCOPED_TRACE(c.digits);
    EXPECT_EQ(zep::PlanYearOfExtension(c.digits, 2026), c.year);
  }
}

// A folder is taken as it is given where it exists: in capitals it could name another folder
// (and on an SMB share, whose names ignore case, one that the client cannot read).
TEST(ReadPlanName, KeepsTheFoldersAsGivenAndFindsTheFileWithoutRegardToCase) {
  testing_support::ScratchDir dir;
  for (const char* folder : {"Verkauf", "VERKAUF", "Lager"}) {
    ASSERT_EQ(::mkdir(dir.File(folder).c_str(), 0755), 0);
    dir.Write(std::string(folder) + "/VERKAUF.ABT", "");
    dir.Write(std::string(folder) + "/verkauf.027", "");
  }
  struct Case {
    std::string given;
    std::string plan;
    std::string department;
  };
  const Case cases[] = {
      {"Verkauf/verkauf.027", "Verkauf/verkauf.027", "Verkauf/VERKAUF.ABT"},
      {"VERKAUF/Verkauf.027", "VERKAUF/verkauf.027", "VERKAUF/VERKAUF.ABT"},
      // A folder typed in another case is still found where only one spelling exists.
      {"lager/VERKAUF.027", "Lager/verkauf.027", "Lager/VERKAUF.ABT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    const zep::TPlanName name = zep::ReadPlanName(dir.File(c.given), 2026);
    EXPECT_EQ(name.Problem, zep::TPlanName::Fault::None);
    EXPECT_EQ(name.PlanFile, dir.File(c.plan));
    EXPECT_EQ(name.DepartmentFile, dir.File(c.department));
    EXPECT_EQ(name.Year, 2027);
  }
}

}  // namespace
