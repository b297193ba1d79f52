// The print subcommands of zep: the plan, the evaluation, the employee plans and the statistics
// as PDF files, laid out as the planner prints them, without a display.
#include <unistd.h>

#include <QGuiApplication>
#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/calendar/calendar.h"
#include "core/common/messages.h"
#include "core/departments/department.h"
#include "core/departments/display_settings.h"
#include "core/departments/user_kinds.h"
#include "core/exports/export_target.h"
#include "core/plans/evaluation.h"
#include "core/plans/plan.h"
#include "core/plans/statistics.h"
#include "platform/files.h"
#include "platform/text.h"
#include "print/employee_printout.h"
#include "print/evaluation_printout.h"
#include "print/plan_printout.h"
#include "print/print_settings.h"
#include "print/qt_printer_system.h"
#include "print/statistics_printout.h"
#include "tool/plan_tool.h"
#include "tool/tool.h"

namespace tool {
namespace {

using zep::TPlan;

// Qt's fonts and PDF writer need an application object. The tool makes one
// on the offscreen platform, so that printing needs no display.
void EnsureApplication() {
  if (QCoreApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt's notes about its environment (such as a missing runtime directory)
  // are no concern of the tool's user; its errors still reach standard error.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
      std::fprintf(stderr, "zep: %s\n", message.toLocal8Bit().constData());
  });
  static int argc = 1;
  static char name[] = "zep";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  // Qt has taken the desktop's locale for the C library; the figures of the printouts keep
  // their point, as in the planner.
  std::setlocale(LC_NUMERIC, "C");
}

enum class Printout { Plan, Evaluation, Employees, Statistics };

// Why the PDF file cannot be written where it is to go (its folder missing or
// closed to writing, or the file itself read-only), as the text of the file
// error; empty when it can. Found before printing, the fault is named as what
// it is rather than as a printer that cannot be started.
std::string PdfTargetFault(const std::string& pdf) {
  const size_t slash = pdf.rfind('/');
  const std::string folder =
      slash == std::string::npos ? "." : pdf.substr(0, std::max<size_t>(slash, 1));
  int code = platform::dos::kOk;
  if (::access(folder.c_str(), W_OK | X_OK) != 0) {
    // A folder that is not there is a path not found, not a file.
    code = errno == ENOENT || errno == ENOTDIR ? platform::dos::kPathNotFound
                                               : platform::DosErrorFromErrno(errno);
  } else if (::access(pdf.c_str(), F_OK) == 0 && ::access(pdf.c_str(), W_OK) != 0) {
    code = platform::DosErrorFromErrno(errno);
  }
  if (code == platform::dos::kOk) return std::string();
  return platform::AnsiToUtf8(zep::IOErrorMessage(code));
}

int RunPrint(const Arguments& args, const std::string& words, Printout printout) {
  ToolPlan plan(args, words);
  if (!plan) return plan.ExitCode();
  const std::string pdf = args.Text("--pdf");
  // A file of the system or a locked file is refused; a pipe, a device and "-" are written into.
  const zep::TExportTarget target = zep::ExamineExportTarget(pdf);
  if (!target.Writable()) return Fail(platform::AnsiToUtf8(target.Reason));
  const bool file = target.What == zep::TExportTarget::Kind::NewFile ||
                    target.What == zep::TExportTarget::Kind::ExistingFile;
  if (const std::string fault = file ? PdfTargetFault(pdf) : std::string(); !fault.empty()) {
    return Fail(pdf + " kann nicht geschrieben werden: " + fault);
  }

  std::vector<int> selection;
  if (printout == Printout::Employees) {
    const zep::TDepartment* department = (*plan).Department;
    for (const std::string& word : args.Values("--employee")) {
      int number = 0;
      const int position =
          ParseInt(word, number) && department ? zep::EmployeePosition(*department, number) : -1;
      if (position < 0) return Fail("kein Mitarbeiter mit der Nummer " + word + " in diesem Plan");
      selection.push_back(position);
    }
    if (selection.empty())
      for (int r = 0; r < (*plan).Rows.Count(); ++r) selection.push_back(r);
  }

  EnsureApplication();
  zep::print::TPdfPrinterSystem system(pdf);
  zep::print::TFontPrintDevice device(nullptr, &system);
  bool printed = false;
  switch (printout) {
    case Printout::Plan: {
      zep::print::TPlanPrintSettings settings;
      settings.Read();
      settings.WholeYear = !args.Has("--month");
      if (args.Has("--month")) settings.Month = static_cast<int16_t>(args.Number("--month"));
      if (args.Has("--no-colour")) settings.Colour = false;
      printed = zep::print::RunPlanPrintout(device, *plan, settings, nullptr);
      break;
    }
    case Printout::Evaluation: {
      zep::print::TEvaluationPrintSettings settings;
      settings.Read();
      const zep::TDayRange days =
          zep::MonthDays(args.Has("--month") ? args.Number("--month") : 0, (*plan).Year);
      printed = zep::print::RunEvaluationPrintout(device, *plan, settings, days.FirstDay,
                                                  days.LastDay, nullptr);
      break;
    }
    case Printout::Employees: {
      zep::print::TEmployeePlanPrintSettings settings;
      settings.Read();
      settings.Selection = selection;
      printed = zep::print::RunEmployeePlanPrintout(device, *plan, settings, nullptr);
      break;
    }
    case Printout::Statistics:
      printed = zep::print::RunStatisticsPrintout(device, zep::ComputeStatistics(*plan), nullptr);
      break;
  }
  if (!printed) return Fail("die PDF-Datei " + pdf + " wurde nicht vollständig geschrieben");
  return kExitOk;
}

Command PrintCommand(const std::string& words, const std::string& summary) {
  return PlanCommand(words, summary)
      .RequiredOption("--pdf", "DATEI", "die PDF-Datei, die geschrieben wird")
      .Note("Ränder, Schriften, Hervorhebungen, Papier und Querformat kommen aus den")
      .Note("Einstellungen (ZEPW.INI) des Programmverzeichnisses, wie beim Drucken im Planer.");
}

const Registrar kPrintPlan(
    PrintCommand("print plan", "druckt den Plan in eine PDF-Datei, das ganze Jahr oder einen Monat")
        .Option("--month", "M", "nur den Monat M (1 bis 12) statt des ganzen Jahres",
                ValueKind::Number(1, 12, "Monat"))
        .Flag("--no-colour",
              "ohne die Farben der Tagesarten (sonst wie im Druckdialog eingestellt)")
        .CalendarOption()
        .Example("zep print plan VERKAUF.027 --pdf plan-august.pdf --month 8")
        .Run([](const Arguments& args) { return RunPrint(args, "print plan", Printout::Plan); }));
const Registrar kPrintEvaluation(
    PrintCommand("print evaluation", "druckt die Jahres- oder Monatsauswertung in eine PDF-Datei")
        .Option("--month", "M", "die Auswertung des Monats M (1 bis 12) statt des Jahres",
                ValueKind::Number(1, 12, "Monat"))
        .CalendarOption()
        .Example("zep print evaluation VERKAUF.027 --pdf auswertung.pdf")
        .Run([](const Arguments& args) {
          return RunPrint(args, "print evaluation", Printout::Evaluation);
        }));
const Registrar kPrintEmployees(
    PrintCommand("print employees",
                 "druckt die Mitarbeiterpläne (eine Seite je Mitarbeiter) in eine PDF-Datei")
        .RepeatableOption("--employee", "NUMMER",
                          "nur dieser Mitarbeiter (mehrfach möglich; sonst alle)",
                          ValueKind::Number(-32768, 32767, "Mitarbeiternummer"))
        .CalendarOption()
        .Example("zep print employees VERKAUF.027 --pdf berger.pdf --employee 1")
        .Run([](const Arguments& args) {
          return RunPrint(args, "print employees", Printout::Employees);
        }));
const Registrar kPrintStatistics(
    PrintCommand("print statistics", "druckt die Statistik des Plans in eine PDF-Datei")
        .CalendarOption()
        .Example("zep print statistics VERKAUF.027 --pdf statistik.pdf")
        .Run([](const Arguments& args) {
          return RunPrint(args, "print statistics", Printout::Statistics);
        }));

}  // namespace
}  // namespace tool
