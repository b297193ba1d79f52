// Benchmarks of the plans: making a plan, reading and writing its file, the figures, the staffing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/calendar/calendar.h"
#include "core/common/named_stream.h"
#include "core/departments/department.h"
#include "core/plans/absence_import.h"
#include "core/plans/plan.h"
#include "core/plans/staffing.h"
#include "platform/files.h"

namespace {

using namespace zep;

constexpr int kYear = 2024;
constexpr int kEmployees = 1000;
// The plan sizes of the file benchmarks: an ordinary large department and the largest one.
constexpr int kLargeEmployees = 10000;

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

// A department of n employees in ten groups and the plan of the year with some leave and
// absence, in a folder of its own.
struct World {
  explicit World(int employees) {
    if (!CurrentCalendar()) CurrentCalendar() = GermanLikeCalendar();
    dir = (std::filesystem::temp_directory_path() /
           ("zep-bench-plans-" + std::to_string(::getpid()) + "-" + std::to_string(employees)))
              .string() +
          "/";
    std::filesystem::create_directories(dir);
    department = std::make_unique<TDepartment>(dir + "BENCH.ABT");
    for (int i = 0; i < employees; ++i) {
      TEmployee e(i + 1);
      e.Name = "Mitarbeiter " + std::to_string(i + 1);
      e.LeaveDays = 30;
      department->Employees.push_back(e);
    }
    const int perGroup = employees / 10;
    for (int g = 0; g < 10; ++g) {
      TGroup group("Gruppe " + std::to_string(g));
      group.MinStaff = static_cast<int16_t>(perGroup * 6 / 10);
      for (int m = 0; m < perGroup; ++m)
        group.AddMember(static_cast<uint16_t>(g * perGroup + m + 1));
      department->Groups.push_back(group);
    }
    platform::ByteWriter out;
    department->Write(out);
    platform::AtomicWriteFile(department->FileName, out.Data());
    plan.Init(dir + "BENCH.024", "", employees, kYear, department.get());
    // Some leave and absence, so that the figures have something to count.
    for (int r = 0; r < plan.Rows.Count(); ++r) {
      for (int d = 1 + r % 7; d <= 366; d += 17)
        plan.Rows[r].Days[static_cast<size_t>(d)] |= dkLeave;
      for (int d = 3 + r % 5; d <= 366; d += 41)
        plan.Rows[r].Days[static_cast<size_t>(d)] |= dkAbsence;
    }
    plan.Modified = true;
    platform::ByteWriter bytes;
    plan.Write(bytes);
    image = bytes.Take();
    platform::AtomicWriteFile(plan.FileName, image);
  }
  ~World() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
  std::string dir;
  std::unique_ptr<TDepartment> department;
  TPlan plan;
  std::string image;
};

World& TheWorld(int employees = kEmployees) {
  static std::map<int, std::unique_ptr<World>> worlds;
  auto& world = worlds[employees];
  if (!world) world = std::make_unique<World>(employees);
  return *world;
}

// The bytes written with the plain system calls: open, one write, close; with durable, as a
// careful save does it: into a temporary file, fsync, rename over the file, fsync of the folder.
bool WriteBytes(const std::string& path, const std::string& bytes, bool durable) {
  const std::string temp = durable ? path + ".tmp" : path;
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  if (durable) ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!durable) return ok;
  ok = ::rename(temp.c_str(), path.c_str()) == 0 && ok;
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return false;
  ok = ::fsync(dirFd) == 0 && ok;
  ::close(dirFd);
  return ok;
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

// Each file figure beside its anchor in the same run, for plans of 1 000 and 10 000 rows.
void PlanSizes(benchmark::internal::Benchmark* b) {
  b->Arg(kEmployees)->Arg(kLargeEmployees);
}

// Reading: the plan file opened and parsed, beside read() of the whole file into a buffer of its
// size (open, fstat, read, close).
void BM_ReadPlanFile(benchmark::State& state) {
  World& w = TheWorld(static_cast<int>(state.range(0)));
  LoadedDepartments().clear();
  OpenDepartment(w.department->FileName);  // loaded once, as in the running program
  for (auto _ : state) {
    TPlan plan;
    plan.LoadFile(w.plan.FileName);
    benchmark::DoNotOptimize(plan.Rows.Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.image.size()));
}
BENCHMARK(BM_ReadPlanFile)->Apply(PlanSizes)->Unit(benchmark::kMillisecond);

void BM_ReadSystemCall(benchmark::State& state) {
  World& w = TheWorld(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    const int fd = ::open(w.plan.FileName.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    ::fstat(fd, &st);
    const size_t size = static_cast<size_t>(st.st_size);
    std::unique_ptr<char[]> buffer(new char[size]);
    benchmark::DoNotOptimize(::read(fd, buffer.get(), size));
    ::close(fd);
    benchmark::DoNotOptimize(buffer.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.image.size()));
}
BENCHMARK(BM_ReadSystemCall)->Apply(PlanSizes)->Unit(benchmark::kMillisecond);

// Saving: the plan encoded and saved as the planner saves it, beside the same bytes written
// durably (write, fsync, rename, fsync of the folder) and plainly (open, write, close).
void BM_SavePlan(benchmark::State& state) {
  World& w = TheWorld(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    w.plan.Modified = true;
    w.plan.DiskStamp = platform::StampOfFile(w.plan.FileName);
    benchmark::DoNotOptimize(SavePlan(w.plan));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.image.size()));
}
BENCHMARK(BM_SavePlan)->Apply(PlanSizes)->Unit(benchmark::kMillisecond);

void BM_DurableWrite(benchmark::State& state) {
  World& w = TheWorld(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(WriteBytes(w.plan.FileName, w.image, true));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.image.size()));
}
BENCHMARK(BM_DurableWrite)->Apply(PlanSizes)->Unit(benchmark::kMillisecond);

// The save and the durable write of the same bytes in turn, one after the other in each round,
// so that both meet the same state of the disk; the ratio of their times is the figure.
void BM_SaveBesideDurableWrite(benchmark::State& state) {
  World& w = TheWorld(static_cast<int>(state.range(0)));
  const std::string other = w.dir + "ANCHOR.024";
  using Clock = std::chrono::steady_clock;
  Clock::duration save{};
  Clock::duration durable{};
  for (auto _ : state) {
    w.plan.Modified = true;
    w.plan.DiskStamp = platform::StampOfFile(w.plan.FileName);
    const auto start = Clock::now();
    benchmark::DoNotOptimize(SavePlan(w.plan));
    const auto saved = Clock::now();
    benchmark::DoNotOptimize(WriteBytes(other, w.image, true));
    const auto written = Clock::now();
    save += saved - start;
    durable += written - saved;
  }
  state.counters["save_per_durable_write"] =
      std::chrono::duration<double>(save).count() / std::chrono::duration<double>(durable).count();
}
BENCHMARK(BM_SaveBesideDurableWrite)->Apply(PlanSizes)->Unit(benchmark::kMillisecond);

void BM_PlainWrite(benchmark::State& state) {
  World& w = TheWorld(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(WriteBytes(w.plan.FileName, w.image, false));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.image.size()));
}
BENCHMARK(BM_PlainWrite)->Apply(PlanSizes)->Unit(benchmark::kMillisecond);

// Without the disk: parsing and encoding against a copy of the same bytes.
void BM_ParsePlanBytes(benchmark::State& state) {
  World& w = TheWorld(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    platform::ByteReader in(w.image);
    in.Skip(12);
    in.ShortString();
    in.ShortString();
    in.Skip(6);
    platform::ListHeader header;
    platform::ReadListHeader(in, header, 786);
    TPlanRowList rows;
    rows.AppendEntries(in, header.Count);
    benchmark::DoNotOptimize(rows.Count());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.image.size()));
}
BENCHMARK(BM_ParsePlanBytes)->Apply(PlanSizes)->Unit(benchmark::kMicrosecond);

void BM_EncodePlanBytes(benchmark::State& state) {
  World& w = TheWorld(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    platform::ByteWriter out;
    w.plan.Write(out);
    benchmark::DoNotOptimize(out.Data().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.image.size()));
}
BENCHMARK(BM_EncodePlanBytes)->Apply(PlanSizes)->Unit(benchmark::kMicrosecond);

void BM_CopyPlainBytes(benchmark::State& state) {
  World& w = TheWorld(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string copy = w.image;
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * w.image.size()));
}
BENCHMARK(BM_CopyPlainBytes)->Apply(PlanSizes)->Unit(benchmark::kMicrosecond);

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

// The absence import of the largest department: three lines for each of its 16 380 employees,
// naming every employee in turn (0) or all naming employee 1 (1). The time must not depend on
// which employees the lines name. Beside it, the plain parse of the same bytes into lines and
// fields with the numbers read, as the least an import must do.
constexpr int kImportEmployees = 16380;

std::string AbsenceLines(bool allFirst) {
  std::string text = "Nummer;Art;Von;Bis\n";
  for (int i = 0; i < kImportEmployees * 3; ++i) {
    const int number = allFirst ? 1 : i % kImportEmployees + 1;
    const int month = 1 + i % 12;
    const int day = 1 + i % 28;
    char line[64];
    std::snprintf(line, sizeof line, "%d;urlaub;2024-%02d-%02d;2024-%02d-%02d\n", number, month,
                  day, month, day);
    text += line;
  }
  return text;
}

void BM_ReadAbsenceList(benchmark::State& state) {
  World& w = TheWorld(kImportEmployees);
  const std::string bytes = AbsenceLines(state.range(0) == 1);
  for (auto _ : state) {
    const TAbsenceList list = ReadAbsenceList(bytes, w.plan);
    if (!list.Error.empty()) state.SkipWithError(list.Error.c_str());
    benchmark::DoNotOptimize(list.Lines.data());
  }
  state.SetItemsProcessed(state.iterations() * kImportEmployees * 3);
}
BENCHMARK(BM_ReadAbsenceList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PlainParseOfAbsenceLines(benchmark::State& state) {
  const std::string bytes = AbsenceLines(false);
  for (auto _ : state) {
    long sum = 0;
    size_t fields = 0;
    size_t pos = 0;
    while (pos < bytes.size()) {
      size_t end = bytes.find('\n', pos);
      if (end == std::string::npos) end = bytes.size();
      size_t start = pos;
      while (start <= end) {
        size_t semi = bytes.find(';', start);
        if (semi == std::string::npos || semi > end) semi = end;
        sum += std::strtol(bytes.c_str() + start, nullptr, 10);
        ++fields;
        start = semi + 1;
      }
      pos = end + 1;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(fields);
  }
  state.SetItemsProcessed(state.iterations() * kImportEmployees * 3);
}
BENCHMARK(BM_PlainParseOfAbsenceLines)->Unit(benchmark::kMillisecond);

}  // namespace
