// The help file's topics and the help viewer; the shipped help file covers every context of the
// program.
#include "widgets/help.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTextBrowser>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "support/test_host.h"

namespace {

using platform::HelpCommand;
using platform::HelpRequest;
using platform::THelpFile;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string here and no error
// of its own.
std::string ShippedHelp() {
  std::ifstream in(std::string(ZEP_SOURCE_DIR) + "/data/help/zepw_help.html", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Commands such as Index or Quit need neither number nor keyword and leave both at their defaults.
HelpRequest Request(HelpCommand command, int32_t context = 0, std::string keyword = {}) {
  HelpRequest r;
  r.command = command;
  r.context = context;
  r.keyword = std::move(keyword);
  return r;
}

TEST(HelpFile, FindsTopicsByIdContextAndKeyword) {
  THelpFile file;
  // The second topic varies the form on purpose: the tag in capitals, two context numbers
  // separated by a blank, keywords separated by a semicolon and a blank, and an h2 heading with
  // markup inside.
  ASSERT_TRUE(
      file.Parse("<section id=\"index\"><h1>Inhalt</h1></section>"
                 "<SECTION id=\"plan\" data-context=\"106 1006\" data-keywords=\"Planung; Plan\">"
                 "<h2>Das <b>Planfenster</b></h2><p>Text</p></SECTION>"));
  ASSERT_EQ(file.Topics().size(), 2u);
  const THelpFile::Topic* plan = file.ByContext(1006);
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->Id, "plan");
  // The title is the heading's text with the inner tags removed.
  EXPECT_EQ(plan->Title, "Das Planfenster");
  // Keywords match in any case. Comparing pointers shows that each way of searching ends at the
  // same Topic object, not at an equal copy.
  EXPECT_EQ(file.ByKeyword("plan"), plan);
  EXPECT_EQ(file.Find(Request(HelpCommand::Keyword, 0, "PLANUNG")), plan);
  EXPECT_EQ(file.Find(Request(HelpCommand::Index))->Id, "index");
  EXPECT_EQ(file.ByContext(107), nullptr);
  // Finding nothing gives null. This small file has no topic for help on help, whereas the shipped
  // one has "hilfe".
  EXPECT_EQ(file.Find(Request(HelpCommand::HelpOnHelp)), nullptr);
  EXPECT_FALSE(file.Parse("<p>no topics</p>"));
}

TEST(HelpFile, ShippedFileHasATopicForEveryContextAndKeyword) {
  THelpFile file;
  ASSERT_TRUE(file.Parse(ShippedHelp()));
  // A set, because some numbers, such as 126 and 137, are added again with the menu commands
  // below.
  std::set<int32_t> contexts = {0,    10,   11,   12,    13,    14,    15,    60,   70,
                                71,   72,   73,   74,    120,   126,   127,   128,  137,
                                138,  139,  150,  151,   1001,  1002,  1003,  1004, 1005,
                                1006, 1007, 1008, 24335, 24336, 24337, 24338, 24340};
  // Every command of the menu.
  for (int c = 101; c <= 115; ++c) contexts.insert(c);
  for (int c :
       {117, 118, 119, 120, 121, 122, 124, 126, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136,
        137, 138, 139, 140, 152, 153, 160, 170, 171, 172, 200, 201, 203, 204, 205, 206, 207, 208}) {
    contexts.insert(c);
  }
  for (int c = 141; c <= 148; ++c) contexts.insert(c);
  for (int32_t c : contexts) EXPECT_NE(file.ByContext(c), nullptr) << "context " << c;

  // A number belongs to one topic only, and every link leads to a topic.
  std::map<int32_t, std::string> owner;
  for (const THelpFile::Topic& t : file.Topics()) {
    EXPECT_FALSE(t.Title.empty()) << t.Id;
    for (int32_t c : t.Contexts) {
      // emplace fails if the number already has an owner; the entry then still names the first
      // topic, which the failure text prints beside the second.
      EXPECT_TRUE(owner.emplace(c, t.Id).second)
          << "context " << c << " in " << t.Id << " and " << owner[c];
    }
    for (size_t at = t.Html.find("href=\"#"); at != std::string::npos;
         at = t.Html.find("href=\"#", at + 1)) {
      // 7 is the length of the searched text href="#. With a match at 10 in href="#plan", the id
      // starts at 17, the closing quote is at 21, and 21 - 10 - 7 gives 4 characters.
      const std::string id = t.Html.substr(at + 7, t.Html.find('"', at + 7) - at - 7);
      EXPECT_NE(file.ById(id), nullptr) << "link to " << id << " in " << t.Id;
    }
  }
  for (const char* keyword :
       {"Schnelleinstieg", "Kalendarium", "Abteilungen", "Gruppen", "Planung"}) {
    EXPECT_NE(file.ByKeyword(keyword), nullptr) << keyword;
  }
  // The viewer opens these two ids for the Index and HelpOnHelp commands, so they must exist under
  // exactly these names.
  EXPECT_NE(file.ById("index"), nullptr);
  EXPECT_NE(file.ById("hilfe"), nullptr);
}

TEST(HelpViewer, OpensAtTheRequestedTopicAndFollowsLinks) {
  // The scratch directory stands in for the program directory, where the viewer looks for
  // ZEPW.HLP. The file has to be there before the first Show.
  testing_support::ScratchDir dir(testing_support::ScratchDir::AsProgramDirectory::Yes);
  dir.Write("ZEPW.HLP", ShippedHelp());
  platform::THelpViewer viewer;
  viewer.Show(Request(HelpCommand::Index));
  EXPECT_EQ(viewer.ShownTopic(), "index");
  EXPECT_TRUE(viewer.isVisible());
  viewer.Show(Request(HelpCommand::Context, 1006));
  EXPECT_EQ(viewer.ShownTopic(), "plan-fenster");
  EXPECT_TRUE(viewer.Browser()->toPlainText().contains(QStringLiteral("Planfenster")));
  viewer.Show(Request(HelpCommand::Keyword, 0, "Kalendarium"));
  EXPECT_EQ(viewer.ShownTopic(), "kalendarium");
  viewer.Show(Request(HelpCommand::HelpOnHelp));
  EXPECT_EQ(viewer.ShownTopic(), "hilfe");
  // An unknown number falls back to the index.
  viewer.Show(Request(HelpCommand::Context, 4711));
  EXPECT_EQ(viewer.ShownTopic(), "index");
  // Emits the browser's signal directly, which tests the link handling without having to find the
  // link's place on the screen.
  emit viewer.Browser()->anchorClicked(QUrl(QStringLiteral("#planung")));
  EXPECT_EQ(viewer.ShownTopic(), "planung");
  // Quit hides the window, but the viewer object lives on until the end of the test.
  viewer.Show(Request(HelpCommand::Quit));
  EXPECT_FALSE(viewer.isVisible());
}

TEST(HelpViewer, EscClosesItAndTheWindowItWasCalledFromGetsTheKeyboardBack) {
  testing_support::ScratchDir dir(testing_support::ScratchDir::AsProgramDirectory::Yes);
  dir.Write("ZEPW.HLP", ShippedHelp());
  QWidget caller;
  caller.show();
  caller.activateWindow();
  // The caller must really be active before the viewer opens, otherwise the check at the end would
  // prove nothing about the keyboard coming back.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&caller));
  platform::THelpViewer viewer;
  viewer.Show(Request(HelpCommand::Context, 1006));
  ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
  // The key goes to the text browser inside the viewer, so Esc has to work from the child widget
  // too.
  QTest::keyClick(viewer.Browser(), Qt::Key_Escape);
  EXPECT_FALSE(viewer.isVisible());
  // Window activation arrives as an event after the close, so this waits up to 2000 ms for it
  // while events are processed.
  EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &caller; }, 2000));
}

TEST(HelpViewer, MissingFileSaysSo) {
  // The program directory is left empty. Show must still put a text in the browser that names the
  // file, with no topic counted as shown.
  testing_support::ScratchDir dir(testing_support::ScratchDir::AsProgramDirectory::Yes);
  platform::THelpViewer viewer;
  viewer.Show(Request(HelpCommand::Index));
  EXPECT_EQ(viewer.ShownTopic(), "");
  EXPECT_TRUE(viewer.Browser()->toPlainText().contains(QStringLiteral("ZEPW.HLP")));
}

TEST(HelpMode, ShowHelpTopicEndsHelpMode) {
  testing_support::TestHost host;
  platform::SetHelpMode(true);
  platform::ShowHelpTopic(74);
  EXPECT_FALSE(platform::HelpMode());
  // Stops the test if no request was recorded, since the next line reads the first element.
  ASSERT_EQ(host.HelpRequests().size(), 1u);
  EXPECT_EQ(host.HelpRequests()[0].context, 74);
}

}  // namespace
