// Benchmark of the evaluation window: painting a full frame of a month evaluation of 1 000
// employees with eight active user-defined kinds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <filesystem>
#include <memory>
#include <string>

#include "core/calendar/calendar.h"
#include "core/departments/department.h"
#include "core/departments/display_settings.h"
#include "core/departments/user_kinds.h"
#include "core/plans/day_marks.h"
#include "core/plans/plan.h"
#include "platform/files.h"
#include "platform/scripted_host.h"
#include "ui/plans/evaluation_window.h"

namespace {

using namespace zep;

constexpr int kYear = 2024;
constexpr int kEmployees = 1000;
const QSize kFrame(1920, 1080);

// Everything before the state loop is untimed setup that sends a department and a plan through
// real files; one iteration is a single render of the finished window.
void BM_PaintMonthEvaluationFrame(benchmark::State& state) {
  platform::ScriptedHost host;
  host.Install();
  // The process id keeps runs side by side out of each other's directory, which is removed at the
  // end.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zep-bench-eval-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  platform::SetProgramDirectory(dir.string() + "/");
  CurrentCalendar() = std::make_unique<TCalendar>();
  CurrentCalendar()->SetFileName(dir.string() + "/Z_KAL.KDF");
  ForgetLoadedDepartments();
  for (size_t k = 0; k < UserKinds().size(); ++k) {
    UserKinds()[k].Active = 1;
    UserKinds()[k].SetName("Art Nummer " + std::to_string(k + 1));
  }
  TDepartment made(dir.string() + "/BENCH.ABT");
  for (int k = 0; k < kEmployees; ++k) {
    TEmployee e(k + 1);
    e.Name = "Mitarbeiterin" + std::to_string(k + 1);
    e.FirstName = "Vorname";
    e.LeaveDays = 30;
    made.Employees.push_back(e);
  }
  // The department is written out and opened again, so that the plan is created for the loaded
  // object and not for the local one.
  platform::ByteWriter out;
  made.Write(out);
  platform::AtomicWriteFile(made.FileName, out.Take());
  TDepartment* department = OpenDepartment(made.FileName);
  std::string planFile;
  CreatePlanFile(*department, kYear, NewPlan::Yes, &planFile);
  {
    // Leave in March for every third employee, so that the figures differ.
    TPlan* plan = OpenPlan(planFile);
    for (int k = 0; k < kEmployees; k += 3) {
      // Each range covers one row, k to k, and shifts with k % 20: k = 0 gets days 65 to 70, k =
      // 21 days 66 to 71, and the latest is 84 to 89.
      SetDayMark(*plan, TMarkedRange{k, k, 65 + k % 20, 70 + k % 20, false}, dkLeave);
    }
    // Saved before closing, since the window below is given only the file name.
    SavePlan(*plan);
    ClosePlan(plan);
  }
  {
    // The inner block destroys the window before the departments are forgotten and the directory
    // is removed.
    std::unique_ptr<TEvaluationWindow> window(TEvaluationWindow::Create(planFile, 3));
    TEvaluationGrid& grid = *window->EvaluationGrid();
    const QSize bars(grid.verticalScrollBar()->sizeHint().width(),
                     grid.horizontalScrollBar()->sizeHint().height());
    // The name column, two lines and the scroll bars are added on top, leaving about kFrame for
    // the figures.
    window->resize(kFrame.width() + window->NameColumnWidth() + bars.width(),
                   kFrame.height() + 2 * window->LineHeight() + bars.height());
    window->show();
    // Delivers the pending show and layout events now, so that the first timed render does not pay
    // for them.
    QApplication::processEvents();
    QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
      window->render(&image);
      benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["lines"] = grid.PageHeight();
  }
  ForgetLoadedDepartments();
  // With an error code, a failed removal does not throw.
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}
BENCHMARK(BM_PaintMonthEvaluationFrame)->Unit(benchmark::kMillisecond);

}  // namespace
