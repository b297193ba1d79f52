// The print commands of a plan window: 134 prints the window's plan, 136 its employee plans.
#include <gtest/gtest.h>

#include <QListWidget>

#include "plan_fixture.h"
#include "print/print_device.h"
#include "print/recording_surface.h"
#include "ui/plans/plan_print_commands.h"
#include "widgets/dialog.h"

namespace {

class PlanPrintCommandTest : public plan_testing::PlanWindowTest {
 protected:
  PlanPrintCommandTest() : previous_(zep::print::SetPrinterSystem(&system_)) {
    zep::RegisterPlanPrintCommands();
  }
  ~PlanPrintCommandTest() override { zep::print::SetPrinterSystem(previous_); }
  // The next dialog must be the one named; it ends with "&Druck".
  void PrintFrom(const std::string& name) {
    host.QueueDialog([name](platform::ModalDialog& modal) {
      EXPECT_EQ(modal.DialogName(), name);
      platform::THelpDialog* dialog = platform::AsHelpDialog(modal);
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

}  // namespace
