// The print commands of a plan window: 134 prints the window's plan, 136 its employee plans.
#include <gtest/gtest.h>

#include <QListWidget>
#include <functional>

#include "plan_fixture.h"
#include "platform/text.h"
#include "print/print_commands.h"
#include "print/print_device.h"
#include "print/print_settings.h"
#include "print/qt_printer_system.h"
#include "print/recording_surface.h"
#include "support/skip.h"
#include "ui/plans/plan_print_commands.h"
#include "widgets/dialog.h"

namespace {

// Sends print commands to a plan window while a recording printer system stands in for the real
// one, and reads back what would have been printed. A test queues the dialog's answer with
// PrintFrom before the command, because the dialog runs inside it, and afterwards searches the
// recorded texts with Printed.
class PlanPrintCommandTest : public plan_testing::PlanWindowTest {
 protected:
  // The recorder is declared before previous_, so it is already built when its address is handed
  // over here.
  PlanPrintCommandTest() : previous_(zep::print::SetPrinterSystem(&system_)) {
    zep::RegisterPlanPrintCommands();
  }
  // The former system returns before system_ is destroyed, so the global pointer does not dangle.
  ~PlanPrintCommandTest() override { zep::print::SetPrinterSystem(previous_); }
  // The next dialog must be the one named; it ends with "&Druck".
  void PrintFrom(const std::string& name) {
    host.QueueDialog([name](platform::ModalDialog& modal) {
      EXPECT_EQ(modal.DialogName(), name);
      platform::THelpDialog* dialog = platform::AsHelpDialog(modal);
      // Only a dialog with list 146 has rows to select.
      if (auto* list = dialog->ControlAs<QListWidget>(146))
        for (int row = 0; row < list->count(); ++row) list->item(row)->setSelected(true);
      return dialog->Press(platform::kIdPrint);
    });
  }
  bool Printed(const std::string& text) const {
    for (const auto& call : system_.Recording->Texts())
      if (call.text.find(text) != std::string::npos) return true;
    return false;
  }

  zep::print::TRecordingPrinterSystem system_;
  zep::print::TPrinterSystem* previous_;
};

TEST_F(PlanPrintCommandTest, PlanAndEmployeePlansArePrintedForTheWindowsPlan) {
  SetUpPlan(2, 2024);
  zep::TPlanWindow* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  PrintFrom("115");
  EXPECT_TRUE(window->Command(platform::Id(platform::Command::PrintPlan)));
  EXPECT_TRUE(Printed("Name2"));
  EXPECT_EQ(system_.Recording->Calls.front().text, planFile);

  system_.Recording->Calls.clear();
  PrintFrom("147");
  EXPECT_TRUE(window->Command(platform::Id(platform::Command::PrintEmployeePlans)));
  EXPECT_EQ(system_.Recording->Pages(), 2);
  EXPECT_TRUE(Printed("Verbleiben 30.0 Urlaubstage"));
  CloseWindow(window);
}

// A printout to a PDF file proposes the name of the plan file with its year and what it shows,
// in the plan's folder, as the other exports do; closing the file dialog prints nothing.
TEST_F(PlanPrintCommandTest, APdfFileIsProposedUnderThePlansNameYearAndPrintout) {
  SetUpPlan(2, 2024);
  zep::TPlanWindow* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  zep::print::TQtPrinterSystem machine;
  zep::print::SetPrinterSystem(&machine);
  zep::print::TPlanPrintSettings plan;
  zep::print::TEvaluationPrintSettings evaluation;
  zep::print::TEmployeePlanPrintSettings employees;
  plan.Read();
  evaluation.Read();
  employees.Read();
  plan.Setup.Printer = evaluation.Setup.Printer = employees.Setup.Printer =
      zep::print::kPdfPrinterName;
  plan.Write();
  evaluation.Write();
  employees.Write();
  struct Case {
    const char* dialog;
    std::function<void()> print;
    const char* proposed;
  };
  const Case cases[] = {
      {"115", [&] { window->Command(platform::Id(platform::Command::PrintPlan)); },
       "X-2024-Plan.pdf"},
      {"117", [&] { zep::print::PrintEvaluation(window, *Plan(), 0, 0); }, "X-2024-Auswertung.pdf"},
      {"147", [&] { window->Command(platform::Id(platform::Command::PrintEmployeePlans)); },
       "X-2024-Mitarbeiterpläne.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    PrintFrom(c.dialog);
    host.QueueSaveFile(std::nullopt);
    c.print();
    ASSERT_FALSE(host.SaveDialogs().empty());
    EXPECT_EQ(platform::AnsiToUtf8(host.SaveDialogs().back().suggestion), dir.File(c.proposed));
  }
  EXPECT_EQ(host.SaveDialogs().size(), 3u);
  EXPECT_TRUE(host.Messages().empty());
  CloseWindow(window);
}

// The main window takes no input while a job runs; once the PDF file is written, the keys reach
// the grid of the window that printed again, as a person types them into the main window.
TEST_F(PlanPrintCommandTest, AfterPrintingToAFileTheKeysReachThePlanGridAgain) {
  SetUpPlan(3, 2024);
  zep::TPlanWindow* window = OpenWindow();
  ASSERT_NE(window, nullptr);
  zep::TPlanGrid* grid = window->PlanGrid();
  QApplication::setActiveWindow(&main);
  grid->setFocus();
  QApplication::processEvents();
  if (QApplication::focusWidget() != grid)
    ZEP_SKIP_OR_FAIL_UNDER_CI() << "no keyboard focus on this platform";

  zep::print::TQtPrinterSystem machine;
  zep::print::SetPrinterSystem(&machine);
  zep::print::TPlanPrintSettings settings;
  settings.Read();
  settings.Setup.Printer = zep::print::kPdfPrinterName;
  settings.Write();
  PrintFrom("115");
  host.QueueSaveFile(dir.File("plan.pdf"));
  ASSERT_TRUE(window->Command(platform::Id(platform::Command::PrintPlan)));
  QApplication::processEvents();
  ASSERT_TRUE(dir.Read("plan.pdf").starts_with("%PDF"));
  EXPECT_TRUE(main.isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), grid);

  // Right and Down move the cursor; Ctrl+U sets leave on its day.
  QTest::keyClick(main.windowHandle(), Qt::Key_Right);
  QTest::keyClick(main.windowHandle(), Qt::Key_Down);
  EXPECT_EQ(grid->CursorCell(), QPoint(1, 1));
  QTest::keyClick(main.windowHandle(), Qt::Key_U, Qt::ControlModifier);
  EXPECT_TRUE((Day(1, 2) & zep::dkLeave) != 0) << "Ctrl+U did not reach the grid";
  host.QueueAnswer(platform::Answer::No);  // the question whether to save the changed plan
  CloseWindow(window);
}

}  // namespace
