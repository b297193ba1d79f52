// Printing: the year plan of 200 and of 1 000 employees to a PDF file on A3 landscape, in colour
// and without, beside LibreOffice converting a table of the same names and symbols to PDF.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "core/calendar/calendar.h"
#include "core/departments/department.h"
#include "core/departments/display_settings.h"
#include "core/plans/day_kind.h"
#include "core/plans/plan.h"
#include "print/plan_printout.h"
#include "print/qt_printer_system.h"

namespace {

namespace fs = std::filesystem;

// Prints a year plan to a PDF file again and again and derives the time per page from the pages
// counted in the last file. Qt needs an application object for this, so one is created on the
// offscreen platform unless one exists already. It is static, as are argc and argv, because Qt
// keeps referring to them for as long as the application lives.
void EnsureApplication() {
  if (QCoreApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_print";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
}

// The pages of a PDF file: its page objects, written with or without a blank after /Type.
int PdfPages(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int pages = 0;
  for (const std::string key : {"/Type /Page", "/Type/Page"}) {
    for (size_t at = bytes.find(key); at != std::string::npos; at = bytes.find(key, at + 1))
      if (bytes.compare(at + key.size(), 1, "s") != 0) ++pages;
  }
  return pages;
}

// A plan of a year with some leave for everybody, so that the symbols vary as in a real plan.
struct BenchPlan {
  explicit BenchPlan(int employees) : department("/tmp/BENCH.ABT") {
    auto calendar = std::make_unique<zep::TCalendar>();
    calendar->SetMonthNames({"Januar", "Februar", "M\xE4rz", "April", "Mai", "Juni", "Juli",
                             "August", "September", "Oktober", "November", "Dezember"});
    zep::CurrentCalendar() = std::move(calendar);
    for (int k = 0; k < employees; ++k) {
      zep::TEmployee e(k + 1);
      e.Name = "Mitarbeiter" + std::to_string(k + 1);
      e.FirstName = "Vorname";
      e.LeaveDays = 30;
      department.Employees.push_back(e);
    }
    plan.Init("/tmp/BENCH.024", "", employees, 2024, &department);
    std::mt19937 random(7);
    for (zep::TPlanRow& row : plan.Rows)
      for (int n = 1; n <= row.DaysInYear; ++n)
        if (random() % 10 == 0 && (row.Days[static_cast<size_t>(n)] & zep::dkWorkday))
          row.Days[static_cast<size_t>(n)] |= zep::dkLeave;
  }
  ~BenchPlan() { zep::CurrentCalendar().reset(); }

  zep::TDepartment department;
  zep::TPlan plan;
};

void PrintYearPlan(benchmark::State& state, bool colour) {
  EnsureApplication();
  const BenchPlan bench(static_cast<int>(state.range(0)));
  zep::print::TPlanPrintSettings settings;
  settings.WholeYear = true;
  settings.Colour = colour;
  settings.Setup = {"", "A3", true};
  const std::string path = (fs::temp_directory_path() / "zep-bench-plan.pdf").string();
  for (auto _ : state) {
    zep::print::TPdfPrinterSystem system(path);
    zep::print::TFontPrintDevice device(nullptr, &system);
    if (!zep::print::RunPlanPrintout(device, bench.plan, settings, nullptr))
      state.SkipWithError("failed");
  }
  const int pages = PdfPages(path);
  state.counters["pages"] = pages;
  state.counters["s/page"] = benchmark::Counter(
      pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  fs::remove(path);
}

void BM_YearPlanToPdfOnA3Landscape(benchmark::State& state) {
  PrintYearPlan(state, false);
}
BENCHMARK(BM_YearPlanToPdfOnA3Landscape)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_YearPlanInColourToPdfOnA3Landscape(benchmark::State& state) {
  PrintYearPlan(state, true);
}
BENCHMARK(BM_YearPlanInColourToPdfOnA3Landscape)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

// The anchor: LibreOffice converts a CSV table of the same rows (the name and the 365 symbols of
// each employee, one per cell) to PDF, the whole process timed. It runs only where LibreOffice
// is installed; the figure to compare is the plan printout's time over this one.
void BM_LibreOfficeConvertsTheSameTableToPdf(benchmark::State& state) {
  if (std::system("command -v soffice >/dev/null 2>&1") != 0) {
    state.SkipWithError("LibreOffice (soffice) is not installed");
    return;
  }
  const BenchPlan bench(static_cast<int>(state.range(0)));
  const fs::path dir = fs::temp_directory_path() / "zep-bench-office";
  fs::create_directories(dir);
  const fs::path csv = dir / "plan.csv";
  {
    std::ofstream out(csv, std::ios::binary);
    for (int r = 0; r < bench.plan.Rows.Count(); ++r) {
      out << bench.department.Employees[static_cast<size_t>(r)].Name;
      const zep::TPlanRow& row = bench.plan.Rows[r];
      for (int n = 1; n <= row.DaysInYear; ++n) {
        const char symbol = static_cast<char>(zep::SymbolOf(row.Day(n), zep::Symbols()));
        out << ';' << (symbol == '\\' || static_cast<uint8_t>(symbol) > 127 ? '-' : symbol);
      }
      out << '\n';
    }
  }
  // A profile of its own, made by a first run outside the measurement.
  const std::string command = "soffice -env:UserInstallation=file://" + (dir / "profile").string() +
                              " --headless --infilter=CSV:59,34,76 --convert-to pdf --outdir " +
                              dir.string() + " " + csv.string() + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    state.SkipWithError("soffice failed");
    return;
  }
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("soffice failed");
  }
  state.counters["pages"] = PdfPages((dir / "plan.pdf").string());
  fs::remove_all(dir);
}
BENCHMARK(BM_LibreOfficeConvertsTheSameTableToPdf)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
