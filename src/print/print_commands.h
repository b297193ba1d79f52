// The print commands: the plan (134), the evaluation (135), the employee plans (136), and the
// statistics dialog's "Druck" and "Schrift", each with its dialog, preview and job.
#pragma once

#include <QWidget>
#include <functional>

#include "print/plan_printout.h"
#include "print/print_device.h"
#include "print/print_surface.h"

namespace zep {
class TPlan;
}

namespace zep::print {

// Command 134 of a plan window: dialog 115, then the chart when it ends with "&Druck". The
// group window prints its chart of the groups with the same options.
void PrintPlan(QWidget* window, const TPlan& plan, PlanChart chart = PlanChart::Employees);
// Command 135 of an evaluation window over days firstDay..lastDay (both 0: the year).
void PrintEvaluation(QWidget* window, const TPlan& plan, int firstDay, int lastDay);
// Command 136 of a plan or evaluation window: dialog 147, then a page per chosen employee.
void PrintEmployeePlans(QWidget* window, const TPlan& plan);
// "Druck" of the statistics dialog: the plan's totals as the job "Statistik".
void PrintStatistics(QWidget* owner, const TPlan& plan);
// "Schrift" of the statistics dialog: the printer font dialog over the kept font.
bool ChooseStatisticsPrintFont(QWidget* owner);

// A job that draws the printout on a device; the preview runs it for its pages. False when the
// printout could not be laid out (it has said why, as a page too small for the font).
using PrintJob = std::function<bool(TFontPrintDevice& device)>;
// Qt's print preview of the pages the job prints with the setup's printer and paper;
// the user can print from it. A job that cannot lay its printout out closes the preview at
// once, instead of leaving an empty page after its message.
void ShowPrintPreview(QWidget* parent, const TPrinterSetup& setup, const PrintJob& job);
// What "&Vorschau" runs instead of Qt's preview, for tests; nullptr restores it.
using PreviewRunner =
    std::function<void(QWidget* parent, const TPrinterSetup& setup, const PrintJob& job)>;
void SetPreviewRunner(PreviewRunner runner);

}  // namespace zep::print
