// Benchmarks of the plan window: painting a frame of the grid, a day-kind command with its
// repaint, and opening a large plan up to its first painted frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <filesystem>
#include <memory>
#include <string>

#include "core/calendar/calendar.h"
#include "core/departments/department.h"
#include "core/departments/display_settings.h"
#include "core/plans/day_marks.h"
#include "core/plans/plan.h"
#include "platform/files.h"
#include "platform/scripted_host.h"
#include "ui/plans/plan_grid.h"
#include "ui/plans/plan_window.h"

namespace {

using namespace zep;

constexpr int kYear = 2024;
const QSize kFrame(1920, 1080);

// A scratch program directory with a calendar and the department file of n
// employees in two groups, and the plan file of the year with some leave.
class PlanFixture {
 public:
  explicit PlanFixture(int employees) {
    dir_ = std::filesystem::temp_directory_path() /
           ("zep-bench-ui-" + std::to_string(::getpid()) + "-" + std::to_string(employees));
    std::filesystem::create_directories(dir_);
    platform::SetProgramDirectory(dir_.string() + "/");
    CurrentCalendar() = std::make_unique<TCalendar>();
    CurrentCalendar()->SetFileName(dir_.string() + "/Z_KAL.KDF");
    ForgetLoadedDepartments();
    TDepartment made(dir_.string() + "/BENCH.ABT");
    TGroup front("Vorne"), back("Hinten");
    front.MinStaff = static_cast<int16_t>(employees / 3);
    back.MinStaff = static_cast<int16_t>(employees / 3);
    for (int k = 0; k < employees; ++k) {
      TEmployee e(k + 1);
      e.Name = "Mitarbeiterin" + std::to_string(k + 1);
      e.FirstName = "Vorname";
      e.LeaveDays = 30;
      made.Employees.push_back(e);
      (k % 2 ? front : back).Members.push_back(static_cast<uint16_t>(k + 1));
    }
    made.Groups = {front, back};
    platform::ByteWriter out;
    made.Write(out);
    platform::AtomicWriteFile(made.FileName, out.Take());
    department_ = OpenDepartment(made.FileName);
    CreatePlanFile(*department_, kYear, NewPlan::Yes, &planFile_);
    // Leave in summer for every third employee, so that the cells mix fonts.
    TPlan* plan = OpenPlan(planFile_);
    for (int k = 0; k < employees; k += 3) {
      TMarkedRange range{k, k, 150 + k % 40, 165 + k % 40, false};
      SetDayMark(*plan, range, dkLeave);
    }
    SavePlan(*plan);
    ClosePlan(plan);
  }
  ~PlanFixture() {
    ForgetLoadedDepartments();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // A shown plan window whose grid is a full frame.
  std::unique_ptr<TPlanWindow> Window() const {
    std::unique_ptr<TPlanWindow> window(TPlanWindow::Create(planFile_, department_, kYear));
    const int left = (MaxNameLength() + 1) * window->CharWidth();
    const int top = 3 * window->LineHeight();
    TPlanGrid* grid = window->PlanGrid();
    const QSize bars(grid->verticalScrollBar()->sizeHint().width(),
                     grid->horizontalScrollBar()->sizeHint().height());
    window->resize(kFrame.width() + left + bars.width(), kFrame.height() + top + bars.height());
    window->show();
    QApplication::processEvents();
    return window;
  }

  const std::string& PlanFile() const { return planFile_; }
  TDepartment* Department() const { return department_; }

 private:
  std::filesystem::path dir_;
  TDepartment* department_ = nullptr;
  std::string planFile_;
};

void RenderGrid(TPlanGrid& grid, QImage& image) {
  grid.viewport()->render(&image);
}

void BM_PaintPlanGridFrame(benchmark::State& state) {
  platform::ScriptedHost host;
  host.Install();
  PlanFixture fixture(200);
  auto window = fixture.Window();
  TPlanGrid& grid = *window->PlanGrid();
  // A marked range, so that the inverted runs are part of the frame.
  grid.Restore(140, 0, QPoint(30, 20), QPoint(150, 5));
  // The format of an opaque window's backing store on X11 (argument 0) or
  // of a translucent one (argument 1).
  const QImage::Format format =
      state.range(0) == 0 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
  QImage image(grid.viewport()->size(), format);
  for (auto _ : state) {
    RenderGrid(grid, image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["width"] = grid.viewport()->width();
  state.counters["height"] = grid.viewport()->height();
}
BENCHMARK(BM_PaintPlanGridFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PaintPlanWindow(benchmark::State& state) {
  platform::ScriptedHost host;
  host.Install();
  PlanFixture fixture(200);
  auto window = fixture.Window();
  QImage image(window->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    window->render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_PaintPlanWindow)->Unit(benchmark::kMillisecond);

// Leave and then Arbeitstag over 100 employees and 31 days, each with its
// figures, checks, undo record, the plan-changed message and the repaint
// of the changed days.
void BM_DayKindCommand100x31(benchmark::State& state) {
  platform::ScriptedHost host;
  host.Install();
  PlanFixture fixture(200);
  auto window = fixture.Window();
  TPlanGrid& grid = *window->PlanGrid();
  grid.Restore(0, 0, QPoint(30, 99), QPoint(0, 0));
  const QRect changed(0, 0, 31 * grid.CellWidth(), grid.viewport()->height());
  bool leave = true;
  for (auto _ : state) {
    grid.Command(leave ? 108 : 110);
    leave = !leave;
    // The plan-changed message, and the painting of the changed days at once.
    QApplication::sendPostedEvents();
    grid.viewport()->repaint(changed);
  }
}
BENCHMARK(BM_DayKindCommand100x31)->Unit(benchmark::kMillisecond);

// Opening a plan of 1 000 or 10 000 employees up to its first painted frame.
void BM_OpenPlan(benchmark::State& state) {
  platform::ScriptedHost host;
  host.Install();
  PlanFixture fixture(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto window = fixture.Window();
    window->PlanGrid()->viewport()->repaint();
    benchmark::DoNotOptimize(window.get());
  }
}
BENCHMARK(BM_OpenPlan)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
