// The scripted host of the tests and the console host of the command-line tool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console_host.h"
#include "platform/scripted_host.h"

namespace platform {
namespace {

// The smallest dialog the hosts can run. Its name has to turn up in the complaint about an
// unscripted dialog, and the field gives a scripted dialog function something to change.
class NamedDialog : public ModalDialog {
 public:
  std::string DialogName() const override { return "300"; }
  int field = 0;
};

// A scripted host that collects its surprises instead of failing the test.
struct Collecting : ScriptedHost {
  Collecting() {
    // The callback holds a pointer to this object, so a copy of the host would go on reporting
    // into the original's list.
    OnUnexpected = [this](const std::string& what) { surprises.push_back(what); };
  }
  std::vector<std::string> surprises;
};

TEST(ScriptedHost, RecordsMessagesAndAnswersFromTheQueue) {
  Collecting host;
  host.QueueAnswer(Answer::Yes);
  host.QueueAnswer(Answer::Cancel);
  // A plain message needs no queued answer and leaves the queue alone.
  EXPECT_EQ(host.MessageBox("Zuwenig Speicherplatz!", "", Buttons::Ok, Icon::Exclamation,
                            Modality::Owner),
            Answer::Ok);
  // The literal is split after \xFC because the "b" that follows is a hex digit and would be read
  // as part of the escape.
  EXPECT_EQ(host.MessageBox("Datei BUERO.ABT \xFC"
                            "berschreiben?",
                            "", Buttons::YesNo, Icon::Question, Modality::Task),
            Answer::Yes);
  EXPECT_EQ(host.MessageBox("BUERO.ABT", "Fehler beim Lesen - Wiederholen?", Buttons::YesNoCancel,
                            Icon::Stop, Modality::Owner),
            Answer::Cancel);
  // Two answers were queued for three messages. An empty queue shows that both questions took
  // theirs, in the order they were queued.
  EXPECT_TRUE(host.QueuesEmpty());
  EXPECT_TRUE(host.surprises.empty());

  ASSERT_EQ(host.Messages().size(), 3u);
  EXPECT_EQ(host.Messages()[1].buttons, Buttons::YesNo);
  EXPECT_EQ(host.Messages()[1].icon, Icon::Question);
  EXPECT_EQ(host.Messages()[2].caption, "Fehler beim Lesen - Wiederholen?");
  // Messages are given in Windows-1252 and listed in UTF-8: the byte \xFC comes back as "ü".
  EXPECT_EQ(host.MessageTexts(),
            (std::vector<std::string>{"Zuwenig Speicherplatz!", "Datei BUERO.ABT überschreiben?",
                                      "BUERO.ABT"}));
  // Unlike Messages, TakeMessages also empties the record, so a test can check one stage at a
  // time.
  EXPECT_EQ(host.TakeMessages().size(), 3u);
  EXPECT_TRUE(host.Messages().empty());
}

TEST(ScriptedHost, AQuestionWithoutAnswerIsASurpriseAndGetsTheSafeAnswer) {
  const struct {
    Buttons buttons;
    Answer safe;
  } cases[] = {{Buttons::OkCancel, Answer::Cancel},
               {Buttons::YesNo, Answer::No},
               {Buttons::YesNoCancel, Answer::Cancel}};
  for (const auto& c : cases) {
    Collecting host;
    EXPECT_EQ(host.MessageBox("Frage?", "Achtung!", c.buttons, Icon::Question, Modality::Owner),
              c.safe);
    ASSERT_EQ(host.surprises.size(), 1u);
    // The complaint has to quote the question, or a failing test would not show which message
    // lacked its answer.
    EXPECT_NE(host.surprises[0].find("Frage?"), std::string::npos);
    EXPECT_EQ(host.Messages().size(), 1u);  // recorded all the same
  }
}

TEST(ScriptedHost, AnAnswerThatTheButtonsDoNotOfferIsASurprise) {
  Collecting host;
  host.QueueAnswer(Answer::Ok);
  // Ok is no button of a yes/no question, so the queued answer is not passed on. The caller gets
  // the same No as with an empty queue.
  EXPECT_EQ(host.MessageBox("Frage?", "", Buttons::YesNo, Icon::Question, Modality::Owner),
            Answer::No);
  EXPECT_EQ(host.surprises.size(), 1u);
}

TEST(ScriptedHost, OtherQueues) {
  Collecting host;
  host.QueueInput("1996");
  // An empty optional scripts a user who cancels, which differs from an empty queue: it is no
  // surprise.
  host.QueueInput(std::nullopt);
  host.QueueOpenFile("BUERO.ABT");
  host.QueueSaveFile(std::nullopt);
  LogFont chosen;
  chosen.FaceName = "Courier New";
  chosen.Height = -13;
  host.QueueFont(chosen);
  host.QueueFont(std::nullopt);
  // The function plays the user: it fills in the dialog's fields, and what it returns becomes the
  // result of RunModal.
  host.QueueDialog([](ModalDialog& dialog) {
    // The cast is valid only because the dialog run below really is a NamedDialog.
    static_cast<NamedDialog&>(dialog).field = 5;
    return 1;
  });

  EXPECT_EQ(host.InputLine("Jahr", "Jahr:", "", 4), "1996");
  EXPECT_EQ(host.InputLine("Jahr", "Jahr:", "", 4), std::nullopt);
  EXPECT_EQ(host.ChooseOpenFile("\xD6"
                                "ffnen",
                                "*.ABT"),
            "BUERO.ABT");
  EXPECT_EQ(host.ChooseSaveFile("Speichern", "*.ABT", "NEU.ABT"), std::nullopt);
  LogFont font;
  EXPECT_TRUE(host.ChooseFont(font));
  EXPECT_EQ(font, chosen);
  LogFont unchanged = font;
  EXPECT_FALSE(host.ChooseFont(unchanged));
  // Cancelling must leave the caller's font as it was, so a copy of the earlier choice is passed
  // in and compared.
  EXPECT_EQ(unchanged, chosen);
  NamedDialog dialog;
  EXPECT_EQ(host.RunModal(dialog), 1);
  EXPECT_EQ(dialog.field, 5);
  EXPECT_TRUE(host.QueuesEmpty());
  EXPECT_TRUE(host.surprises.empty());

  // With every queue empty, each call is a surprise and gives up.
  EXPECT_EQ(host.InputLine("Jahr", "Jahr:", "", 4), std::nullopt);
  EXPECT_EQ(host.ChooseOpenFile("", "*.ABT"), std::nullopt);
  EXPECT_EQ(host.ChooseSaveFile("", "*.ABT", ""), std::nullopt);
  EXPECT_FALSE(host.ChooseFont(font));
  EXPECT_EQ(host.RunModal(dialog), 2);
  // Five kinds of request were made on empty queues, one surprise for each.
  EXPECT_EQ(host.surprises.size(), 5u);
  EXPECT_NE(host.surprises.back().find("300"), std::string::npos);
}

TEST(ScriptedHost, CountsWaitsBeepsAndHelp) {
  Collecting host;
  const int outer = host.BeginWait();
  const int inner = host.BeginWait();
  EXPECT_EQ(host.WaitDepth(), 2);
  // Waits nest: the value BeginWait returned goes back to EndWait, the inner one first.
  host.EndWait(inner);
  host.EndWait(outer);
  EXPECT_EQ(host.WaitDepth(), 0);
  EXPECT_TRUE(host.surprises.empty());
  // The depth is already 0 here, so this call has no wait to end and must be reported.
  host.EndWait(0);
  EXPECT_EQ(host.surprises.size(), 1u);  // one EndWait too many

  host.Beep();
  host.ShowHelp(HelpRequest{HelpCommand::Context, 71, ""});
  EXPECT_EQ(host.Beeps(), 1);
  ASSERT_EQ(host.HelpRequests().size(), 1u);
  EXPECT_EQ(host.HelpRequests()[0].context, 71);
}

TEST(ScriptedHost, InstallMakesItCurrentUntilItEnds) {
  Host& before = CurrentHost();
  // dynamic_cast on a pointer gives null for another type, so this checks the actual class of the
  // host.
  EXPECT_NE(dynamic_cast<ConsoleHost*>(&before), nullptr);  // the default
  {
    ScriptedHost outer;
    outer.Install();
    EXPECT_EQ(&CurrentHost(), &outer);
    {
      // When a host ends, the one current before its Install takes over again: first outer, then
      // the default. The nested scopes make them end in reverse order.
      ScriptedHost inner;
      inner.Install();
      EXPECT_EQ(&CurrentHost(), &inner);
    }
    EXPECT_EQ(&CurrentHost(), &outer);
  }
  EXPECT_EQ(&CurrentHost(), &before);
}

TEST(ConsoleHost, WritesCaptionAndTextInUtf8) {
  ConsoleHost host;
  // Capturing has to begin before the first message, since the messages go straight to stderr.
  testing::internal::CaptureStderr();
  host.MessageBox("Datei nicht gefunden", "Fehler", Buttons::Ok, Icon::Stop, Modality::Owner);
  host.MessageBox("Zuwenig Speicherplatz!", "", Buttons::Ok, Icon::Exclamation, Modality::Owner);
  host.MessageBox(
      "Gr\xFC\xDF"
      "e",
      "", Buttons::Ok, Icon::Information, Modality::Owner);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Fehler: Datei nicht gefunden\nZuwenig Speicherplatz!\nGrüße\n");
  // Three messages were shown, but the one with the information icon does not count as a warning.
  EXPECT_EQ(host.Warnings(), 2);
}

TEST(ConsoleHost, RetryQuestionsAndExclaimingCaptionsReadAsOneLine) {
  struct Case {
    const char* text;
    const char* caption;
    Buttons buttons;
    Icon icon;
    const char* line;
  };
  const Case cases[] = {
      // A file error: the file's name first, the error without the question.
      {"/daten/BUERO.ABT", "Datei nicht gefunden - Wiederholen?", Buttons::YesNoCancel, Icon::Stop,
       "zep: /daten/BUERO.ABT: Datei nicht gefunden\n"},
      // Only a retry question loses the suffix; other questions keep their caption.
      {"X.996", "Datei nicht gefunden - Wiederholen?", Buttons::YesNo, Icon::Question,
       "zep: Datei nicht gefunden - Wiederholen? X.996\n"},
      {"Urlaub trotz Urlaubssperre!", "Achtung!", Buttons::Ok, Icon::Exclamation,
       "zep: Achtung! Urlaub trotz Urlaubssperre!\n"},
      {"Datei X ist ung\xFCltig!", "Fehler", Buttons::Ok, Icon::Stop,
       "zep: Fehler: Datei X ist ungültig!\n"},
  };
  ConsoleHost host(false, "zep: ");
  // The suffix is what the first case loses: its caption shrinks to "Datei nicht gefunden" and
  // moves behind the file name. In the output, a caption ending in "!" or "?" is followed by a
  // space, another one by a colon and a space.
  host.SetRetrySuffix(" - Wiederholen?");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Capturing starts anew for each case, so the comparison covers one message and its line end.
    testing::internal::CaptureStderr();
    host.MessageBox(c.text, c.caption, c.buttons, c.icon, Modality::Owner);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
  }
}

TEST(ConsoleHost, QuestionsGetTheSafeAnswerUnlessAskedToAnswerYes) {
  const struct {
    Buttons buttons;
    Answer safe;
    Answer yes;
  } cases[] = {{Buttons::Ok, Answer::Ok, Answer::Ok},
               {Buttons::OkCancel, Answer::Cancel, Answer::Ok},
               {Buttons::YesNo, Answer::No, Answer::Yes},
               {Buttons::YesNoCancel, Answer::Cancel, Answer::Yes}};
  ConsoleHost host;
  testing::internal::CaptureStderr();
  for (const auto& c : cases) {
    // One host serves the whole table, and the round before left it answering yes, so the setting
    // has to be taken back first.
    host.SetAnswerYes(false);
    EXPECT_EQ(host.MessageBox("?", "", c.buttons, Icon::Question, Modality::Owner), c.safe);
    host.SetAnswerYes(true);
    EXPECT_EQ(host.MessageBox("?", "", c.buttons, Icon::Question, Modality::Owner), c.yes);
  }
  // The captured text is dropped; capturing merely keeps the questions out of the test output.
  testing::internal::GetCapturedStderr();

  LogFont font;
  NamedDialog dialog;
  // The host is still set to answer yes from the last round. Even so it invents no text, file name
  // or font: these requests end as if cancelled.
  EXPECT_EQ(host.InputLine("", "", "", 10), std::nullopt);
  EXPECT_EQ(host.ChooseOpenFile("", "*.ABT"), std::nullopt);
  EXPECT_EQ(host.ChooseSaveFile("", "*.ABT", "X.ABT"), std::nullopt);
  EXPECT_FALSE(host.ChooseFont(font));
  EXPECT_EQ(host.RunModal(dialog), 2);
}

}  // namespace
}  // namespace platform
