// Benchmarks of the plans: making a plan, reading and writing its file, the figures, the staffing.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/calendar/calendar.h"
#include "core/common/named_stream.h"
#include "core/departments/department.h"
#include "core/plans/plan.h"
#include "core/plans/staffing.h"
#include "platform/files.h"

namespace {

using namespace zep;

// Times making, loading, saving, parsing and encoding a plan, computing its figures and checking
// its staffing. The benchmarks share one World, built on first use, which holds the department,
// the filled plan and the plan's encoded bytes. Reading, writing, parsing and encoding stand
// beside a benchmark that merely moves those same bytes, so that the cost of the plan code shows
// as the difference. Some benchmarks change the shared plan or drop caches, and what they leave
// behind is what the next one starts with.
constexpr int kYear = 2024;
constexpr int kEmployees = 1000;

// A calendar with the kinds of rule a German one has: fixed dates and days from Easter.
std::unique_ptr<TCalendar> GermanLikeCalendar() {
  auto calendar = std::make_unique<TCalendar>();
  std::vector<THoliday> holidays;
  auto add = [&holidays](const char* name, char kind, int value) {
    THoliday h;
    h.Name = name;
    h.Rule.Active = 1;
    h.Rule.RuleKind = kind;
    h.Rule.DayValue = static_cast<int16_t>(value);
    holidays.push_back(h);
  };
  // A fixed date is the day's number in a year of 365 days: 1 May is 31 + 28 + 31 + 30 + 1 = 121.
  // A value from Easter is an offset from Easter Sunday, so -2 is Good Friday and 39 is Ascension
  // Day.
  add("Neujahr", rule_kind::kFixedDate, 1);
  add("Karfreitag", rule_kind::kFromEaster, -2);
  add("Ostermontag", rule_kind::kFromEaster, 1);
  add("Maifeiertag", rule_kind::kFixedDate, 121);
  add("Himmelfahrt", rule_kind::kFromEaster, 39);
  add("Pfingstmontag", rule_kind::kFromEaster, 50);
  add("Einheit", rule_kind::kFixedDate, 276);
  add("Weihnachten", rule_kind::kFixedDate, 359);
  add("Stephanstag", rule_kind::kFixedDate, 360);
  calendar->SetHolidays(holidays);
  return calendar;
}

// The constructor works in a fixed order: the calendar becomes current first, then the department
// is filled and written to its file, then the plan is made for that department, filled, encoded
// and saved.
struct World {
  World() {
    CurrentCalendar = GermanLikeCalendar();
    dir = (std::filesystem::temp_directory_path() / "zep-bench-plans").string() + "/";
    std::filesystem::create_directories(dir);
    department = std::make_unique<TDepartment>(dir + "BENCH.ABT");
    for (int i = 0; i < kEmployees; ++i) {
      TEmployee e(i + 1);
      e.Name = "Mitarbeiter " + std::to_string(i + 1);
      e.LeaveDays = 30;
      department->Employees.push_back(e);
    }
    for (int g = 0; g < 10; ++g) {
      TGroup group("Gruppe " + std::to_string(g));
      group.MinStaff = 60;
      // Group g takes the hundred numbers from g * 100 + 1, so group 3 holds 301 to 400. The ten
      // groups together cover 1 to 1000 once each, the same numbers the employees got above.
      for (int m = 0; m < 100; ++m) group.AddMember(static_cast<uint16_t>(g * 100 + m + 1));
      department->Groups.push_back(group);
    }
    platform::ByteWriter out;
    department->Write(out);
    // The file has to exist on disk because BM_ReadPlanFile opens the department by its file name.
    platform::AtomicWriteFile(department->FileName, out.Data());
    plan.Init(dir + "BENCH.024", "", kEmployees, kYear, department.get());
    // Some leave and absence, so that the figures have something to count.
    for (int r = 0; r < plan.Rows.Count(); ++r) {
      // Days count from 1, and the start shifts with the row so that neighbouring rows differ: row
      // 0 has leave on days 1, 18, 35 and so on, row 1 on 2, 19, 36. The bits are or-ed in, so
      // what Init set stays, and one day can carry both marks, as day 290 of row 0 does.
      for (int d = 1 + r % 7; d <= 366; d += 17)
        plan.Rows[r].Days[static_cast<size_t>(d)] |= dkLeave;
      for (int d = 3 + r % 5; d <= 366; d += 41)
        plan.Rows[r].Days[static_cast<size_t>(d)] |= dkAbsence;
    }
    // The days were changed directly in the rows, so the flag is set by hand.
    plan.Modified = true;
    platform::ByteWriter bytes;
    plan.Write(bytes);
    // The same bytes go into the file and stay in memory, so the plain counterparts handle exactly
    // what the plan benchmarks are rated by.
    image = bytes.Take();
    platform::AtomicWriteFile(plan.FileName, image);
  }
  std::string dir;
  // Declared before the plan and therefore destroyed after it, since the plan was given a raw
  // pointer to this department.
  std::unique_ptr<TDepartment> department;
  TPlan plan;
  std::string image;
};

World& TheWorld() {
  // Constructed at the first call. The benchmarks call this ahead of their loop, so the setup is
  // not timed.
  static World world;
  return world;
}

void BM_MakePlan(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    // A fresh plan each pass, so building and destroying its rows are both part of the time.
    TPlan plan;
    plan.Init(w.dir + "NEW.024", "", kEmployees, kYear, w.department.get());
    benchmark::DoNotOptimize(plan.Rows.Count());
  }
}
BENCHMARK(BM_MakePlan)->Unit(benchmark::kMillisecond);

// Reading: the plan file opened and parsed, beside reading the same bytes
// into a fresh buffer (open, read the whole file, close).
void BM_ReadPlanFile(benchmark::State& state) {
  World& w = TheWorld();
  // Emptied and filled again before the loop, so that loading the department does not count
  // towards the first pass.
  LoadedDepartments().clear();
  OpenDepartment(w.department->FileName);  // loaded once, as in the running program
  for (auto _ : state) {
    TPlan plan;
    plan.LoadFile(w.plan.FileName);
    benchmark::DoNotOptimize(plan.Rows.Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.image.size()));
}
BENCHMARK(BM_ReadPlanFile)->Unit(benchmark::kMillisecond);

void BM_ReadPlainBytes(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    // Declared inside the loop so that each pass pays for allocating the buffer, as loading a plan
    // pays for its rows.
    std::string bytes;
    platform::ReadWholeFile(w.plan.FileName, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.image.size()));
}
BENCHMARK(BM_ReadPlainBytes)->Unit(benchmark::kMillisecond);

// Writing: the plan encoded and saved atomically, beside saving the same bytes atomically.
void BM_WritePlanFile(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    // Set again in each pass, so that every save starts from a plan flagged as changed.
    w.plan.Modified = true;
    benchmark::DoNotOptimize(SavePlan(w.plan));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.image.size()));
}
BENCHMARK(BM_WritePlanFile)->Unit(benchmark::kMillisecond);

void BM_WritePlainBytes(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state)
    benchmark::DoNotOptimize(platform::AtomicWriteFile(w.plan.FileName, w.image));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.image.size()));
}
BENCHMARK(BM_WritePlainBytes)->Unit(benchmark::kMillisecond);

// The same two without the disk: parsing and encoding against copying the bytes.
void BM_ParsePlanBytes(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    platform::ByteReader in(w.image);
    // Steps by hand over what stands ahead of the row list. The skips must follow the layout that
    // TPlan::Write produces, because the image comes from there; if that layout changes, the list
    // header would be read from the wrong place.
    in.Skip(12);
    in.ShortString();
    in.ShortString();
    in.Skip(6);
    platform::ListHeader header;
    platform::ReadListHeader(in, header, 786);
    TPlanRowList rows;
    rows.Reserve(header.Count);
    for (int k = 0; k < header.Count; ++k) {
      // Each record is preceded by a 16-bit value, which is read and dropped. The size taken and
      // the version passed on must belong together, or the following records would be read out of
      // step.
      in.U16();
      rows.AppendRecord(reinterpret_cast<const uint8_t*>(in.Take(kRowRecordSizeV2)),
                        PlanVersion::V2);
    }
    benchmark::DoNotOptimize(rows.Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.image.size()));
}
BENCHMARK(BM_ParsePlanBytes)->Unit(benchmark::kMicrosecond);

void BM_EncodePlanBytes(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    // A new writer per pass, so the growth of its buffer is measured along with the encoding.
    platform::ByteWriter out;
    w.plan.Write(out);
    benchmark::DoNotOptimize(out.Data().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.image.size()));
}
BENCHMARK(BM_EncodePlanBytes)->Unit(benchmark::kMicrosecond);

void BM_CopyPlainBytes(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    // Copy construction allocates and copies, the least that any parsing or encoding of these
    // bytes could be compared with.
    std::string copy = w.image;
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.image.size()));
}
BENCHMARK(BM_CopyPlainBytes)->Unit(benchmark::kMicrosecond);

void BM_ComputeAllRows(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    // Works in place on the shared plan, and one resulting figure is read afterwards to keep the
    // work observable.
    for (TPlanRow& row : w.plan.Rows) row.Compute(0, 0);
    benchmark::DoNotOptimize(w.plan.Rows[0].LeaveRemaining);
  }
}
BENCHMARK(BM_ComputeAllRows)->Unit(benchmark::kMicrosecond);

// Every day of the year for ten groups of 100 members, the caches dropped
// first (as after every edit) or kept (as while the grid repaints).
void BM_IsFullyStaffedCold(benchmark::State& state) {
  World& w = TheWorld();
  for (auto _ : state) {
    // Inside the timed loop, so dropping the caches is part of the cold figure. The loops below
    // then ask 10 * 366 = 3660 questions per pass.
    InvalidateStaffing(*w.department);
    int staffed = 0;
    for (TGroup& group : w.department->Groups)
      for (int d = 1; d <= 366; ++d) staffed += IsFullyStaffed(group, w.plan, d);
    benchmark::DoNotOptimize(staffed);
  }
}
BENCHMARK(BM_IsFullyStaffedCold)->Unit(benchmark::kMicrosecond);

void BM_IsFullyStaffedWarm(benchmark::State& state) {
  World& w = TheWorld();
  // Nothing is dropped here. The first pass fills whatever is still missing, and its cost is
  // spread over all passes.
  for (auto _ : state) {
    int staffed = 0;
    for (TGroup& group : w.department->Groups)
      for (int d = 1; d <= 366; ++d) staffed += IsFullyStaffed(group, w.plan, d);
    benchmark::DoNotOptimize(staffed);
  }
}
BENCHMARK(BM_IsFullyStaffedWarm)->Unit(benchmark::kMicrosecond);

}  // namespace
