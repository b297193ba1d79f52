// Plan file names: the year of an extension, and a given name read into plan, department and year.
#include "core/plans/plan_names.h"

#include <gtest/gtest.h>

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

}  // namespace
