// The print commands: the plan (134), the evaluation (135), the employee plans (136), and the
// statistics dialog's "Druck" and "Schrift", each with its dialog, preview and job.
#include "print/print_commands.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTimer>
#include <optional>

#include "core/plans/plan.h"
#include "core/plans/statistics.h"
#include "platform/host.h"
#include "print/employee_printout.h"
#include "print/evaluation_printout.h"
#include "print/plan_printout.h"
#include "print/print_dialogs.h"
#include "print/qt_printer_system.h"
#include "print/statistics_printout.h"
#include "widgets/dialog_help.h"
#include "widgets/qt_host.h"

namespace zep::print {

namespace {

// An empty runner converts to false, which makes RunPreview fall back to ShowPrintPreview. The
// function-local static is created at first use.
PreviewRunner& InstalledPreview() {
  static PreviewRunner runner;
  return runner;
}

void RunPreview(QWidget* parent, const TPrinterSetup& setup, const PrintJob& job) {
  if (InstalledPreview())
    InstalledPreview()(parent, setup, job);
  else
    ShowPrintPreview(parent, setup, job);
}

// Runs a print dialog until it ends with anything but "&Vorschau"; each
// "&Vorschau" shows the preview of the entries taken and opens the dialog again.
template <class Dialog>
int RunPrintDialog(Dialog& dialog, QWidget* parent, const TPrinterSetup& setup,
                   const std::function<void()>& takeFont, const PrintJob& job) {
  for (;;) {
    const int ended = dialog.Execute();
    if (ended != kIdPreview) return ended;
    // The job reads the settings and sets up its own device from them, so the dialog's choices
    // must be copied out of the command's device first; otherwise the preview would show the
    // previous font. setup refers to that device's Setup and so already holds a newly chosen
    // printer.
    takeFont();
    RunPreview(parent, setup, job);
  }
}

// OK keeps the settings without printing, Print keeps them and prints; any other ending leaves the
// stored settings untouched.
bool Confirmed(int ended) {
  return ended == platform::kIdOk || ended == platform::kIdPrint;
}

// Whether a print dialog chooses the font of its settings' font field, which then goes back
// from the device into the settings; the employee plans' dialog keeps its fonts itself.
enum class DeviceFont { Taken, Kept };

// The course every print command takes: the printout's settings read and their setup and font
// given to the device, the dialog that makeDialog makes run with its previews until it ends, and
// on OK or "Drucken" the device's setup (and font) taken back and the settings stored. Returns
// how the dialog ended, or nothing when it was left otherwise.
template <class Settings, class MakeDialog>
std::optional<int> RunPrintCommand(QWidget* window, TFontPrintDevice& device, Settings& settings,
                                   platform::LogFont Settings::*font, DeviceFont deviceFont,
                                   MakeDialog makeDialog, const PrintJob& preview) {
  settings.Read();
  device.Setup = settings.Setup;
  device.SetLogFont(settings.*font);
  auto dialog = makeDialog();
  auto takeBack = [&] {
    if (deviceFont == DeviceFont::Taken) settings.*font = device.Font();
    settings.Setup = device.Setup;
  };
  const int ended = RunPrintDialog(dialog, window, device.Setup, takeBack, preview);
  if (!Confirmed(ended)) return std::nullopt;
  takeBack();
  settings.Write();
  return ended;
}

}  // namespace

void SetPreviewRunner(PreviewRunner runner) {
  InstalledPreview() = std::move(runner);
}

void ShowPrintPreview(QWidget* parent, const TPrinterSetup& setup, const PrintJob& job) {
  std::unique_ptr<QPrinter> printer = MakePreviewPrinter(setup);
  const platform::GiveBackFocus focus(parent);
  QPrintPreviewDialog preview(printer.get(), parent);
  preview.setWindowTitle(QStringLiteral("Vorschau"));
  platform::AddHelpKey(&preview,
                       platform::StandardDialogHelpContext(platform::StandardDialog::Preview, {}));
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested,
                   [&job, &preview](QPrinter* target) {
                     TGivenPrinterSystem system(target);
                     TFontPrintDevice device(nullptr, &system);
                     if (!job(device))
                       QTimer::singleShot(0, &preview, [&preview] { preview.reject(); });
                   });
  preview.exec();
}

void PrintPlan(QWidget* window, const TPlan& plan, PlanChart chart) {
  if (!IsPrinterDefined()) return;
  TFontPrintDevice device(window);
  TPlanPrintSettings settings;
  const std::optional<int> ended = RunPrintCommand(
      window, device, settings, &TPlanPrintSettings::Font, DeviceFont::Taken,
      [&] { return TPlanPrintDialog(window, device, settings); },
      [&](TFontPrintDevice& d) { return RunPlanPrintout(d, plan, settings, nullptr, chart); });
  if (ended == platform::kIdPrint) RunPlanPrintout(device, plan, settings, window, chart);
}

void PrintEvaluation(QWidget* window, const TPlan& plan, int firstDay, int lastDay) {
  if (!IsPrinterDefined()) return;
  TFontPrintDevice device(window);
  TEvaluationPrintSettings settings;
  const std::optional<int> ended = RunPrintCommand(
      window, device, settings, &TEvaluationPrintSettings::Font, DeviceFont::Taken,
      [&] { return TEvaluationPrintDialog(window, device, settings); },
      [&](TFontPrintDevice& d) {
        return RunEvaluationPrintout(d, plan, settings, firstDay, lastDay, nullptr);
      });
  if (ended == platform::kIdPrint)
    RunEvaluationPrintout(device, plan, settings, firstDay, lastDay, window);
}

void PrintEmployeePlans(QWidget* window, const TPlan& plan) {
  if (!IsPrinterDefined()) return;
  TFontPrintDevice device(window);
  TEmployeePlanPrintSettings settings;
  const std::optional<int> ended = RunPrintCommand(
      window, device, settings, &TEmployeePlanPrintSettings::PlanFont, DeviceFont::Kept,
      [&] { return TEmployeePlanPrintDialog(window, device, settings, plan); },
      [&](TFontPrintDevice& d) {
        return settings.Selection.empty() || RunEmployeePlanPrintout(d, plan, settings, nullptr);
      });
  if (ended != platform::kIdPrint) return;
  if (settings.Selection.empty()) {
    platform::CurrentHost().Beep();
    return;
  }
  device.Setup = settings.Setup;
  device.SetLogFont(settings.PlanFont);
  device.SuggestFileName(EmployeePlansFileName(plan));
  if (!device.StartPrint(plan.FileName, window)) {
    platform::CurrentHost().Beep();
    return;
  }
  LayOutEmployeePlans(device, plan, settings);
  device.EndDocument();
}

// The totals are computed from the plan at each call; there is no settings dialog or preview.
void PrintStatistics(QWidget* owner, const TPlan& plan) {
  if (!IsPrinterDefined()) return;
  TFontPrintDevice device(owner);
  RunStatisticsPrintout(device, ComputeStatistics(plan), owner);
}

bool ChooseStatisticsPrintFont(QWidget* owner) {
  TFontPrintDevice device(owner);
  return ChooseStatisticsFont(device);
}

}  // namespace zep::print
