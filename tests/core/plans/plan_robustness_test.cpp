// Hostile plan files in every version: counts, lengths and row figures set to extreme values, and
// several bytes changed at once, end in a usable plan or a message, never in a crash.
#include <gtest/gtest.h>

#include "core/plans/plan.h"
#include "core/plans/plan_row.h"
#include "plan_fixture.h"
#include "platform/byte_stream.h"
#include "platform/scripted_host.h"
#include "support/damaged_files.h"

namespace zep {
namespace {

using testing_support::ForEachExtremeValue;
using testing_support::ForEachRandomChange;
using testing_support::ScratchDir;

constexpr size_t kDayBytes = 2 * TPlanRow::kMaxDays;

TEST(HostilePlanFiles, ExtremeCountsFiguresAndChangedBytesAreHandled) {
  plan_fixture::PlanWorld world;
  ScratchDir dir;
  // Retry prompts get the host's safe answer (cancel).
  platform::ScriptedHost host;
  host.OnUnexpected = [](const std::string&) {};
  host.Install();
  plan_fixture::WriteDepartment(dir, "VERKAUF.ABT", {plan_fixture::Employee(1, "Meier")});
  const std::vector<TPlanRow> rows = {plan_fixture::Row(1996, plan_fixture::Employee(1, "Meier"))};

  int accepted = 0;
  int refused = 0;
  const auto open = [&](const std::string& bytes, const std::string& what) {
    SCOPED_TRACE(what);
    host.TakeMessages();
    TPlan* plan = OpenPlan(dir.Write("VERKAUF.996", bytes));
    if (!plan) {
      ++refused;
      ASSERT_FALSE(host.TakeMessages().empty());
      return;
    }
    ++accepted;
    ASSERT_TRUE(plan->IsValid());
    for (const TPlanRow& row : plan->Rows) {
      ASSERT_GE(row.DaysInYear, 1);
      ASSERT_LE(row.DaysInYear, TPlanRow::kMaxDays);
    }
    // What was accepted is written and read back as the same plan.
    platform::ByteWriter out;
    plan->Write(out);
    const std::string written = out.Take();
    ClosePlan(plan);
    TPlan* again = OpenPlan(dir.Write("VERKAUF.996", written));
    ASSERT_NE(again, nullptr);
    platform::ByteWriter rewritten;
    again->Write(rewritten);
    ClosePlan(again);
    ASSERT_EQ(rewritten.Data(), written);
  };

  uint32_t seed = 1996;
  for (PlanVersion version : {PlanVersion::V0, PlanVersion::V1, PlanVersion::V2}) {
    SCOPED_TRACE(static_cast<int>(version));
    const std::string good = plan_fixture::PlanBytes(version, "VERKAUF.ABT", 1996, rows);
    // The header, the names, the year and the list of rows up to the first
    // record, then the figures behind the record's day words; the day words
    // themselves are no counts.
    const size_t recordAt = good.size() - RowRecordSize(version);
    const size_t figuresAt = recordAt + kDayBytes;
    const std::string head = good.substr(0, recordAt);
    const std::string days = good.substr(recordAt, kDayBytes);
    const std::string figures = good.substr(figuresAt);
    ForEachExtremeValue(head, [&](const std::string& bytes, const std::string& what) {
      open(bytes + days + figures, "head " + what);
    });
    ForEachExtremeValue(figures, [&](const std::string& bytes, const std::string& what) {
      open(head + days + bytes, "figures " + what);
    });
    ForEachRandomChange(good, seed++, 700, open);
  }
  EXPECT_GT(accepted, 0);
  EXPECT_GT(refused, 0);
  EXPECT_TRUE(OpenPlans().empty());
}

}  // namespace
}  // namespace zep
