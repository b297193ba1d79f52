// A save of one of the user's files that fails once: "Ja" to the retry question writes the whole
// file again, so that it holds the new bytes; "Nein" and "Abbrechen" leave the old bytes, the save
// reports failure, the file stays modified and the user is told that it was not saved.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>

#include "core/calendar/calendar.h"
#include "core/departments/department.h"
#include "core/departments/user_kinds.h"
#include "core/plans/plan.h"
#include "plan_fixture.h"
#include "platform/files.h"
#include "support/calendar_builders.h"

namespace zep {
namespace {

using platform::Answer;
using testing_support::ScratchDir;

// Answers every retry question with one answer, says yes to the question whether to save, and
// keeps what it was shown.
class RetryHost : public platform::ScriptedHost {
 public:
  RetryHost() { Install(); }
  Answer retry = Answer::Yes;
  int retryQuestions = 0;
  platform::Answer MessageBox(const std::string& text, const std::string& caption,
                              platform::Buttons buttons, platform::Icon icon,
                              platform::Modality modality) override {
    if (buttons == platform::Buttons::YesNoCancel) {
      ++retryQuestions;
      QueueAnswer(retry);
    } else if (buttons != platform::Buttons::Ok) {
      QueueAnswer(Answer::Yes);
    }
    return ScriptedHost::MessageBox(text, caption, buttons, icon, modality);
  }
};

// One of the files the user saves: loaded and changed in memory, saved, and let go again.
struct Saver {
  const char* what;
  const char* file;  // in the program directory
  std::function<void(const std::string& path)> change;
  std::function<bool()> save;
  std::function<bool()> modified;  // whether memory still holds an unsaved change
  std::function<void()> release;
};

TEST(SaveRetry, YesWritesTheWholeFileAgainAndNoLeavesTheOldOneAndSaysSo) {
  plan_fixture::PlanWorld world;
  RetryHost host;
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  const std::string department =
      plan_fixture::WriteDepartment(dir, "VERKAUF.ABT", {plan_fixture::Employee(1, "Meier")});
  plan_fixture::MakePlanFile(department, 2023);
  {
    TCalendar calendar;
    dir.Write("Z_KAL.KDF", calendar.FileImage());
  }
  UserKinds()[0].SetName("Schulung");
  dir.Write("userdata.zep", UserKindBytes(UserKinds()));

  TPlan* plan = nullptr;
  TDepartment* loaded = nullptr;
  std::unique_ptr<TCalendar> calendar;
  const Saver savers[] = {
      {"plan", "VERKAUF.023",
       [&](const std::string& path) {
         plan = OpenPlan(path);
         ASSERT_NE(plan, nullptr);
         plan->Rows[0].Days[3] |= dkLeave;
         plan->Modified = true;
       },
       [&] { return SavePlan(*plan); }, [&] { return plan->Modified; },
       [&] {
         plan->Modified = false;
         ClosePlan(plan);
       }},
      {"department", "VERKAUF.ABT",
       [&](const std::string& path) {
         ForgetLoadedDepartments();
         loaded = OpenDepartment(path);
         ASSERT_NE(loaded, nullptr);
         loaded->Employees[0].Name = "Neumann";
         loaded->Modified = true;
       },
       [&] { return WriteDepartmentFile(*loaded); }, [&] { return loaded->Modified; },
       [] { ForgetLoadedDepartments(); }},
      {"calendar", "Z_KAL.KDF",
       [&](const std::string& path) {
         calendar = LoadCalendar(path);
         ASSERT_NE(calendar, nullptr);
         calendar->SetHolidays({testing_support::FixedHoliday("Neujahr", 1)});
         calendar->SetModified(true);
       },
       [&] { return calendar->Save(AskFirst::No); }, [&] { return calendar->Modified(); },
       [&] { calendar.reset(); }},
      {"user kinds", "userdata.zep",
       [](const std::string&) {
         ASSERT_TRUE(LoadUserKinds());
         UserKinds()[1].SetName("Dienstreise");
       },
       [] { return SaveUserKinds(); }, nullptr, [] {}},
  };
  for (const Saver& s : savers) {
    SCOPED_TRACE(s.what);
    const std::string path = dir.File(s.file);
    const std::string old = dir.Read(s.file);
    // The bytes a save that meets no fault writes.
    s.change(path);
    ASSERT_TRUE(s.save());
    s.release();
    const std::string saved = dir.Read(s.file);
    ASSERT_NE(saved, old);
    host.TakeMessages();

    for (Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
      SCOPED_TRACE(answer == Answer::Yes ? "Ja" : answer == Answer::No ? "Nein" : "Abbrechen");
      host.retry = answer;
      int asked = 0;
      // Every file operation of the save fails in turn, once, until the save meets none.
      for (long n = 1;; ++n) {
        ASSERT_LT(n, 100);
        SCOPED_TRACE("failed at operation " + std::to_string(n));
        dir.Write(s.file, old);
        OpenPlans().clear();
        s.change(path);
        host.TakeMessages();
        host.retryQuestions = 0;
        platform::SetFileFault(n, EIO);
        const bool ok = s.save();
        const bool hit = platform::FileFaultHit();
        platform::SetFileFault(0, 0);
        const bool stillModified = s.modified && s.modified();
        s.release();
        const std::vector<std::string> messages = host.MessageTexts();
        if (!hit) {
          EXPECT_TRUE(ok);
          EXPECT_EQ(dir.Read(s.file), saved);
          EXPECT_EQ(host.retryQuestions, 0);
          break;
        }
        asked += host.retryQuestions;
        if (answer == Answer::Yes) {
          EXPECT_TRUE(ok) << "the retry did not save";
          EXPECT_EQ(dir.Read(s.file), saved);
          EXPECT_FALSE(stillModified);
          EXPECT_LE(host.retryQuestions, 1) << "a fault that clears is asked about once";
          continue;
        }
        if (ok) {
          // The failure was one the save may give up on and still write the file: the removal of
          // an old backup, or the flush of the folder after the rename.
          EXPECT_EQ(dir.Read(s.file), saved);
          continue;
        }
        EXPECT_EQ(dir.Read(s.file), old) << "a save given up changed the file";
        if (s.modified) {
          EXPECT_TRUE(stillModified);
        }
        ASSERT_FALSE(messages.empty());
        EXPECT_EQ(messages.back(), "Datei " + path + " wurde nicht gespeichert.");
      }
      EXPECT_GT(asked, 2) << "the saves were asked about too few failures";
    }
  }
}

}  // namespace
}  // namespace zep
