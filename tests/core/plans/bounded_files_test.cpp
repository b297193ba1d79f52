// Files that no program of the system writes: larger than their format can hold, or no regular
// file at all. Each is refused with the message of its kind before it is read or waited on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "core/calendar/calendar.h"
#include "core/departments/department.h"
#include "core/departments/user_file.h"
#include "core/departments/user_kinds.h"
#include "core/plans/plan.h"
#include "plan_fixture.h"
#include "platform/text.h"

namespace zep {
namespace {

using testing_support::ScratchDir;
using testing_support::TestHost;

// Makes a file of that size without writing its bytes: the readers must refuse it by its size.
void MakeSparse(const std::string& path, off_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  ASSERT_EQ(::truncate(path.c_str(), size), 0);
}

TEST(BoundedFiles, FilesLargerThanTheirFormatCanHoldAreRefusedByTheirSize) {
  plan_fixture::PlanWorld world;
  TestHost host;
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  plan_fixture::WriteDepartment(dir, "VERKAUF.ABT", {plan_fixture::Employee(1, "Meier")});
  const struct Case {
    const char* name;
    off_t size;
    std::function<bool(const std::string&)> open;  // true when the file was accepted
    std::string message;
  } cases[] = {
      {"VERKAUF.996", 13 << 20, [](const std::string& p) { return OpenPlan(p) != nullptr; },
       "Datei " + dir.File("VERKAUF.996") + " ungültig!"},
      {"GROSS.ABT", 33 << 20, [](const std::string& p) { return OpenDepartment(p) != nullptr; },
       "Ungültige Abteilungsdefinition!"},
      {"userdata.zep", 1 << 20, [](const std::string&) { return LoadUserKinds(); },
       "Datei UserData.ZEP ungültig!"},
      {"PASSWORT.ZEP", 17 << 20,
       [](const std::string& p) { return Login([] { return std::nullopt; }, p); },
       "Datei " + dir.File("PASSWORT.ZEP") + " ist ungültig!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeSparse(dir.File(c.name), c.size);
    EXPECT_FALSE(c.open(dir.File(c.name)));
    const auto messages = host.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(platform::AnsiToUtf8(messages[0].text), c.message);
  }
}

// A FIFO would block a plain open until someone writes into it; it is refused at once as no
// regular file.
TEST(BoundedFiles, AFifoInPlaceOfAFileIsRefusedWithoutWaiting) {
  plan_fixture::PlanWorld world;
  TestHost host;
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  plan_fixture::WriteDepartment(dir, "VERKAUF.ABT", {plan_fixture::Employee(1, "Meier")});
  const struct Case {
    const char* name;
    std::function<bool(const std::string&)> open;
    bool asksToRetry;  // reported as an input/output error rather than a missing file
  } cases[] = {
      {"VERKAUF.996", [](const std::string& p) { return OpenPlan(p) != nullptr; }, true},
      {"ROHR.ABT", [](const std::string& p) { return OpenDepartment(p) != nullptr; }, true},
      {"ROHR.KDF", [](const std::string& p) { return LoadCalendar(p) != nullptr; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(::mkfifo(dir.File(c.name).c_str(), 0644), 0);
    if (c.asksToRetry) host.QueueAnswer(platform::Answer::Cancel);
    EXPECT_FALSE(c.open(dir.File(c.name)));
    const auto messages = host.TakeMessages();
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(
        platform::AnsiToUtf8(messages[0].caption + messages[0].text).find("keine reguläre Datei"),
        std::string::npos)
        << messages[0].caption << " / " << messages[0].text;
  }
}

}  // namespace
}  // namespace zep
