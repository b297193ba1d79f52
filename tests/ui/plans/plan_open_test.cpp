// The commands that make and open plans: the department file, the year entry and the plan file.
#include <gtest/gtest.h>

#include "plan_fixture.h"
#include "platform/files.h"

namespace {

using plan_testing::PlanWindowTest;
using platform::Answer;

class OpenPlanTest : public PlanWindowTest {
 protected:
  OpenPlanTest() {
    SetUpPlan(2, 1995);
    main.show();
  }
  // The plan windows in the workspace, by their plan files.
  std::vector<std::string> OpenedPlans() {
    std::vector<std::string> files;
    for (QWidget* child : platform::FrameChildren()) {
      if (auto* window = dynamic_cast<zep::TPlanWindow*>(child))
        files.push_back(window->WindowName());
    }
    return files;
  }
};

TEST_F(OpenPlanTest, TheYearEntryCompletesTwoDigitsAndAsksAgainForAnInvalidYear) {
  struct Case {
    std::vector<std::string> typed;
    int year;
    size_t invalidMessages;
  };
  const Case cases[] = {
      {{"98"}, 1998, 0},
      {{"5"}, 2005, 0},
      {{"2001"}, 2001, 0},
      {{"0", "x9", "1996"}, 1996, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    host.QueueOpenFile(dir.File("x"));  // no extension: ".ABT" is added, the case is the file's
    for (const std::string& text : c.typed) host.QueueInput(text);
    // A year without a plan file: Neu... makes it without asking.
    zep::OpenPlanDialog(&main, zep::NewPlanCommand::Yes);
    const std::string expected = zep::PlanFileName(*department, c.year);
    EXPECT_TRUE(platform::FileExists(expected));
    ASSERT_FALSE(OpenedPlans().empty());
    EXPECT_EQ(OpenedPlans().back(), expected);
    std::vector<std::string> texts = host.MessageTexts();
    EXPECT_EQ(texts.size(), c.invalidMessages);
    for (const std::string& text : texts) EXPECT_EQ(text, "Datum ungültig!");
    host.TakeMessages();
  }
}

TEST_F(OpenPlanTest, NewOnAnExistingPlanSaysSoAndOpensIt) {
  // Through the menu command, as the frame runs it.
  zep::RegisterPlanWindows();
  host.QueueOpenFile(dir.File("X.ABT"));
  host.QueueInput("1995");
  main.DispatchCommand(platform::Id(platform::Command::NewPlan));
  EXPECT_EQ(host.MessageTexts(), (std::vector<std::string>{"Datei existiert bereits!"}));
  EXPECT_EQ(OpenedPlans(), (std::vector<std::string>{planFile}));
}

TEST_F(OpenPlanTest, OpenAsksBeforeMakingAPlanFile) {
  const std::string file1997 = zep::PlanFileName(*department, 1997);
  host.QueueOpenFile(dir.File("X.ABT"));
  host.QueueInput("1997");
  host.QueueAnswer(Answer::No);
  zep::OpenPlanDialog(&main, zep::NewPlanCommand::No);
  EXPECT_EQ(host.MessageTexts(),
            (std::vector<std::string>{"Neue Datei " + file1997 + " anlegen?"}));
  EXPECT_FALSE(platform::FileExists(file1997));
  EXPECT_TRUE(OpenedPlans().empty());

  // Yes makes it and opens its window; an existing plan opens without a question.
  host.QueueOpenFile(dir.File("X.ABT"));
  host.QueueInput("1997");
  host.QueueAnswer(Answer::Yes);
  zep::OpenPlanDialog(&main, zep::NewPlanCommand::No);
  host.QueueOpenFile(dir.File("X.ABT"));
  host.QueueInput("95");
  zep::OpenPlanDialog(&main, zep::NewPlanCommand::No);
  EXPECT_EQ(OpenedPlans(), (std::vector<std::string>{file1997, planFile}));
  EXPECT_EQ(host.Messages().size(), 2u);
}

TEST_F(OpenPlanTest, AMissingDepartmentFileOrACancelEndsTheCommand) {
  host.QueueOpenFile(dir.File("FEHLT.ABT"));
  zep::OpenPlanDialog(&main, zep::NewPlanCommand::Yes);
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.MessageTexts()[0], "Datei " + dir.File("FEHLT.ABT") + " nicht gefunden!");
  EXPECT_EQ(host.Messages()[0].icon, platform::Icon::Stop);
  host.QueueOpenFile(std::nullopt);
  zep::OpenPlanDialog(&main, zep::NewPlanCommand::Yes);
  host.QueueOpenFile(dir.File("X.ABT"));
  host.QueueInput(std::nullopt);
  zep::OpenPlanDialog(&main, zep::NewPlanCommand::Yes);
  EXPECT_EQ(host.Messages().size(), 1u);
  EXPECT_TRUE(OpenedPlans().empty());
}

}  // namespace
