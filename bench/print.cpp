// Printing: the year plan of 200 employees to a PDF file on A3 landscape, and the time per page.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>

#include "core/calendar/calendar.h"
#include "core/departments/department.h"
#include "core/plans/plan.h"
#include "print/plan_printout.h"
#include "print/qt_printer_system.h"

namespace {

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

// The pages of a PDF file: its page objects.
int PdfPages(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int pages = 0;
  // The search text also matches "/Type /Pages", the nodes of the page tree, so twelve characters
  // are compared to leave those out. A file that cannot be opened gives 0.
  for (size_t at = bytes.find("/Type /Page"); at != std::string::npos;
       at = bytes.find("/Type /Page", at + 1))
    if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
  return pages;
}

void BM_YearPlanOf200ToPdfOnA3Landscape(benchmark::State& state) {
  EnsureApplication();
  auto calendar = std::make_unique<zep::TCalendar>();
  calendar->SetMonthNames({"Januar", "Februar", "M\xE4rz", "April", "Mai", "Juni", "Juli", "August",
                           "September", "Oktober", "November", "Dezember"});
  zep::CurrentCalendar = std::move(calendar);
  zep::TDepartment department("/tmp/BENCH.ABT");
  for (int k = 0; k < 200; ++k) {
    zep::TEmployee e(k + 1);
    e.Name = "Mitarbeiter" + std::to_string(k + 1);
    e.FirstName = "Vorname";
    e.LeaveDays = 30;
    department.Employees.push_back(e);
  }
  zep::TPlan plan;
  plan.Init("/tmp/BENCH.024", "", 200, 2024, &department);
  // Some leave for everybody, so that the symbols vary as in a real plan.
  std::mt19937 random(7);
  // The generator has a fixed seed, so every run prints the same plan. About one workday in ten
  // gets leave; days that are not workdays stay as they are.
  for (zep::TPlanRow& row : plan.Rows)
    for (int n = 1; n <= row.DaysInYear; ++n)
      if (random() % 10 == 0 && (row.Days[static_cast<size_t>(n)] & zep::dkWorkday))
        row.Days[static_cast<size_t>(n)] |= zep::dkLeave;

  zep::print::TPlanPrintSettings settings;
  settings.WholeYear = true;
  settings.Setup = {"", "A3", true};
  const std::string path = (std::filesystem::temp_directory_path() / "zep-bench-plan.pdf").string();
  for (auto _ : state) {
    // Both are made anew in each pass, so opening and finishing the file is timed too. The device
    // holds a pointer to the system and, declared second, is destroyed first.
    zep::print::TPdfPrinterSystem system(path);
    zep::print::TFontPrintDevice device(nullptr, &system);
    if (!zep::print::RunPlanPrintout(device, plan, settings, nullptr))
      state.SkipWithError("failed");
  }
  // Counted after the loop, when the last printer system is gone, and before the file is removed.
  const int pages = PdfPages(path);
  state.counters["pages"] = pages;
  // The flags multiply the pages by the passes, divide by the time and invert the result: 12 pages
  // in 10 passes over 60 s are 2 pages per second, shown as 0.5 s per page.
  state.counters["s/page"] = benchmark::Counter(
      pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  std::filesystem::remove(path);
  zep::CurrentCalendar.reset();
}
BENCHMARK(BM_YearPlanOf200ToPdfOnA3Landscape)->Unit(benchmark::kMillisecond);

}  // namespace
