// Every save of a single file failed at its first, second, … file operation until it goes
// through: after each failure the file is byte for byte the old one, and at the end the new one.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "core/calendar/calendar.h"
#include "core/departments/department.h"
#include "core/departments/user_kinds.h"
#include "core/plans/plan.h"
#include "plan_fixture.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "support/calendar_builders.h"

namespace zep {
namespace {

using testing_support::ScratchDir;

// Says yes to the question whether to save and gives up at the first input/output error.
class GivingUpHost : public platform::ScriptedHost {
 public:
  GivingUpHost() { Install(); }
  platform::Answer MessageBox(const std::string&, const std::string&, platform::Buttons buttons,
                              platform::Icon, platform::Modality) override {
    switch (buttons) {
      case platform::Buttons::Ok:
        return platform::Answer::Ok;
      case platform::Buttons::YesNo:
        return platform::Answer::Yes;
      default:
        return platform::Answer::Cancel;
    }
  }
};

struct SaveCase {
  const char* what;
  const char* file;  // in the program directory
  // Loads the file into memory, changes it there and saves it; true when saved.
  std::function<bool(const std::string& path)> save;
};

TEST(SingleFileSaves, AFailureAtEveryFileOperationLeavesTheOldFile) {
  plan_fixture::PlanWorld world;
  GivingUpHost host;
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  const std::string department =
      plan_fixture::WriteDepartment(dir, "VERKAUF.ABT", {plan_fixture::Employee(1, "Meier")});
  const std::string planFile = plan_fixture::MakePlanFile(department, 2023);
  {
    TCalendar calendar;
    dir.Write("Z_KAL.KDF", calendar.FileImage());
  }
  UserKinds()[0].SetName("Schulung");
  dir.Write("userdata.zep", UserKindBytes(UserKinds()));
  dir.Write("ZEPW.INI", "[Schrift]\r\nName=Courier\r\n");

  const SaveCase cases[] = {
      {"plan", "VERKAUF.023",
       [](const std::string& path) {
         TPlan* plan = OpenPlan(path);
         if (!plan) return false;
         plan->Rows[0].Days[3] |= dkLeave;
         plan->Modified = true;
         const bool saved = SavePlan(*plan);
         plan->Modified = false;
         ClosePlan(plan);
         return saved;
       }},
      {"department", "VERKAUF.ABT",
       [](const std::string& path) {
         ForgetLoadedDepartments();
         TDepartment* d = OpenDepartment(path);
         if (!d) return false;
         d->Employees[0].Name = "Neumann";
         return WriteDepartmentFile(*d);
       }},
      {"calendar", "Z_KAL.KDF",
       [](const std::string& path) {
         std::unique_ptr<TCalendar> calendar = LoadCalendar(path);
         if (!calendar) return false;
         calendar->SetHolidays({testing_support::FixedHoliday("Neujahr", 1)});
         return calendar->Save(AskFirst::No);
       }},
      {"user kinds", "userdata.zep",
       [](const std::string&) {
         if (!LoadUserKinds()) return false;
         UserKinds()[1].SetName("Dienstreise");
         return SaveUserKinds();
       }},
      {"settings", "ZEPW.INI",
       [](const std::string& path) {
         return platform::WriteProfileInt(path, "Schrift", "Groesse", 12);
       }},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.File(c.file);
    const std::string old = dir.Read(c.file);
    for (long n = 1;; ++n) {
      ASSERT_LT(n, 200);
      SCOPED_TRACE("failed at operation " + std::to_string(n));
      dir.Write(c.file, old);
      OpenPlans().clear();
      platform::SetFileFault(n, n % 2 ? ENOSPC : EIO);
      const bool saved = c.save(path);
      const bool hit = platform::FileFaultHit();
      platform::SetFileFault(0, 0);
      const std::string now = dir.Read(c.file);
      if (!hit) {
        EXPECT_TRUE(saved);
        EXPECT_NE(now, old);
        break;
      }
      // A failure that only the folder's flush met still leaves the new file complete.
      if (!saved) {
        EXPECT_EQ(now, old) << "a failed save changed the file";
      }
    }
  }
}

}  // namespace
}  // namespace zep
