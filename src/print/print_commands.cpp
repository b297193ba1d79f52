// The print commands: the plan (134), the evaluation (135), the employee plans (136), and the
// statistics dialog's "Druck" and "Schrift", each with its dialog, preview and job.
#include "print/print_commands.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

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
    takeFont();
    RunPreview(parent, setup, job);
  }
}

bool Confirmed(int ended) {
  return ended == platform::kIdOk || ended == platform::kIdPrint;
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
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&job](QPrinter* target) {
    TGivenPrinterSystem system(target);
    TFontPrintDevice device(nullptr, &system);
    job(device);
  });
  preview.exec();
}

void PrintPlan(QWidget* window, const TPlan& plan, PlanChart chart) {
  if (!IsPrinterDefined()) return;
  TFontPrintDevice device(window);
  TPlanPrintSettings settings;
  settings.Read();
  device.Setup = settings.Setup;
  device.SetLogFont(settings.Font);
  TPlanPrintDialog dialog(window, device, settings);
  auto takeFont = [&] {
    settings.Font = device.Font();
    settings.Setup = device.Setup;
  };
  const int ended = RunPrintDialog(
      dialog, window, device.Setup, takeFont,
      [&](TFontPrintDevice& d) { RunPlanPrintout(d, plan, settings, nullptr, chart); });
  if (!Confirmed(ended)) return;
  takeFont();
  settings.Write();
  if (ended == platform::kIdPrint) RunPlanPrintout(device, plan, settings, window, chart);
}

void PrintEvaluation(QWidget* window, const TPlan& plan, int firstDay, int lastDay) {
  if (!IsPrinterDefined()) return;
  TFontPrintDevice device(window);
  TEvaluationPrintSettings settings;
  settings.Read();
  device.Setup = settings.Setup;
  device.SetLogFont(settings.Font);
  TEvaluationPrintDialog dialog(window, device, settings);
  auto takeFont = [&] {
    settings.Font = device.Font();
    settings.Setup = device.Setup;
  };
  const int ended =
      RunPrintDialog(dialog, window, device.Setup, takeFont, [&](TFontPrintDevice& d) {
        RunEvaluationPrintout(d, plan, settings, firstDay, lastDay, nullptr);
      });
  if (!Confirmed(ended)) return;
  takeFont();
  settings.Write();
  if (ended == platform::kIdPrint)
    RunEvaluationPrintout(device, plan, settings, firstDay, lastDay, window);
}

void PrintEmployeePlans(QWidget* window, const TPlan& plan) {
  if (!IsPrinterDefined()) return;
  TFontPrintDevice device(window);
  TEmployeePlanPrintSettings settings;
  settings.Read();
  device.Setup = settings.Setup;
  device.SetLogFont(settings.PlanFont);
  TEmployeePlanPrintDialog dialog(window, device, settings, plan);
  auto takeSetup = [&] { settings.Setup = device.Setup; };
  const int ended =
      RunPrintDialog(dialog, window, device.Setup, takeSetup, [&](TFontPrintDevice& d) {
        if (!settings.Selection.empty()) RunEmployeePlanPrintout(d, plan, settings, nullptr);
      });
  if (!Confirmed(ended)) return;
  takeSetup();
  settings.Write();
  if (ended != platform::kIdPrint) return;
  if (settings.Selection.empty()) {
    platform::CurrentHost().Beep();
    return;
  }
  device.Setup = settings.Setup;
  device.SetLogFont(settings.PlanFont);
  if (!device.StartPrint(plan.FileName, window)) {
    platform::CurrentHost().Beep();
    return;
  }
  LayOutEmployeePlans(device, plan, settings);
  device.EndDocument();
}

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
