// Message boxes and the report of input/output errors.
#include "core/common/messages.h"

#include <gtest/gtest.h>

#include "core/common/wait.h"
#include "platform/text.h"
#include "support/test_host.h"

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using zep::RetryAnswer;

TEST(IOErrorText, CodesGiveTheirTexts) {
  struct Case {
    int code;
    const char* caption;
  };
  // The codes 155, 157, 158 and 161 share one text. A code without a text of its own is shown with
  // its number, and that includes 153, which lies between known codes, and 0, which is not treated
  // as success.
  const Case cases[] = {
      {2, "Datei nicht gefunden - Wiederholen?"},
      {3, "Pfad nicht gefunden - Wiederholen?"},
      {4, "Zuviele Dateien geöffnet - Wiederholen?"},
      {5, "Dateizugriff verweigert - Wiederholen?"},
      {6, "Dateihandle zerstört - Wiederholen?"},
      {17, "Kann nur auf dem gleichen Laufwerk umbenennen - Wiederholen?"},
      {39, "Datenträger ist voll - Wiederholen?"},
      {100, "Fehler beim Lesen - Wiederholen?"},
      {101, "Fehler beim Schreiben - Wiederholen?"},
      {150, "Datenträger ist schreibgeschützt - Wiederholen?"},
      {151, "Ungültige Laufwerksangabe - Wiederholen?"},
      {152, "Laufwerk nicht bereit - Wiederholen?"},
      {154, "Prüfsummenfehler (Datenfehler) - Wiederholen?"},
      {155, "Diskettenfehler - Wiederholen?"},
      {157, "Diskettenfehler - Wiederholen?"},
      {158, "Diskettenfehler - Wiederholen?"},
      {161, "Diskettenfehler - Wiederholen?"},
      {156, "Kopf-Positionierungsfehler - Wiederholen?"},
      {160, "Schreibfehler - Wiederholen?"},
      {162, "Hardwarefehler - Wiederholen?"},
      {999, "Unbekannter Fehler (999) - Wiederholen?"},
      {153, "Unbekannter Fehler (153) - Wiederholen?"},
      {1028, "Unbekannter Fehler (1028) - Wiederholen?"},
      {0, "Unbekannter Fehler (0) - Wiederholen?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // The caption comes in the ANSI code page, while the literals above are UTF-8; without the
    // conversion the umlauts would not match.
    EXPECT_EQ(platform::AnsiToUtf8(zep::IOErrorText(c.code)), c.caption);
  }
}

TEST(IOErrorRetry, ShowsFileNameAndErrorAndMapsTheAnswer) {
  struct Case {
    Answer answer;
    RetryAnswer expected;
  };
  const Case cases[] = {
      {Answer::Yes, RetryAnswer::Retry},
      {Answer::No, RetryAnswer::No},
      {Answer::Cancel, RetryAnswer::Cancel},
  };
  for (const Case& c : cases) {
    // A new host for each case keeps the message count at one and leaves no answer over from the
    // case before.
    testing_support::TestHost host;
    host.QueueAnswer(c.answer);
    // The code 999 has no text of its own, so the caption must carry the number. The file name
    // goes into the message text and the error into the caption. No and Cancel stay apart in the
    // result, so a caller can tell them from each other.
    EXPECT_EQ(zep::IOErrorRetry(999, "/daten/BUERO.ABT"), c.expected);
    ASSERT_EQ(host.Messages().size(), 1u);
    const platform::RecordedMessage& m = host.Messages()[0];
    EXPECT_EQ(m.text, "/daten/BUERO.ABT");
    EXPECT_EQ(m.caption, "Unbekannter Fehler (999) - Wiederholen?");
    EXPECT_EQ(m.buttons, Buttons::YesNoCancel);
    EXPECT_EQ(m.icon, Icon::Stop);
  }
}

TEST(Messages, OutOfMemoryHasNoCaption) {
  testing_support::TestHost host;
  // The box takes no answer from the test and returns none; its text alone tells the user what
  // happened.
  zep::OutOfMemoryMessage();
  ASSERT_EQ(host.Messages().size(), 1u);
  EXPECT_EQ(host.Messages()[0].text, "Zuwenig Speicherplatz!");
  EXPECT_EQ(host.Messages()[0].caption, "");
  EXPECT_EQ(host.Messages()[0].icon, Icon::Exclamation);
}

TEST(Messages, ShowMessageLoadsTextAndCaption) {
  testing_support::TestHost host;
  // This answer is used up by the first message. The second finds the queue empty and returns Ok.
  host.QueueAnswer(Answer::No);
  EXPECT_EQ(zep::ShowMessage(zep::Text::SaveChanges, zep::Text::Attention, Icon::Question,
                             Buttons::YesNo),
            Answer::No);
  // Here the icon and buttons are left to their defaults, and std::nullopt stands for a message
  // without a caption.
  EXPECT_EQ(zep::ShowMessage(zep::Text::NumberInUse, std::nullopt), Answer::Ok);
  ASSERT_EQ(host.Messages().size(), 2u);
  // Texts with umlauts are compared through MessageTexts(), whereas the captions here are plain
  // ASCII and can be read directly from the record.
  EXPECT_EQ(host.MessageTexts()[0], "Änderungen speichern?");
  EXPECT_EQ(host.Messages()[0].caption, "Achtung!");
  EXPECT_EQ(host.Messages()[0].icon, Icon::Question);
  EXPECT_EQ(host.Messages()[0].buttons, Buttons::YesNo);
  // Without an icon of its own a message is a warning, and no caption means none.
  EXPECT_EQ(host.MessageTexts()[1], "Mitarbeiternummer ist bereits vergeben!");
  EXPECT_EQ(host.Messages()[1].caption, "");
  EXPECT_EQ(host.Messages()[1].icon, Icon::Exclamation);
}

// The cursor is tied to scope: the constructor adds one level and the destructor takes it back.
TEST(WaitCursor, RestoresTheCursorItReplaced) {
  testing_support::TestHost host;
  {
    zep::WaitCursor outer;
    EXPECT_EQ(host.WaitDepth(), 1);
    {
      zep::WaitCursor inner;
      EXPECT_EQ(host.WaitDepth(), 2);
    }
    // The end of the inner scope must remove its own level and no more. The outer operation is
    // still running, so the depth goes 1, 2, 1 and reaches 0 when the outer object is gone.
    EXPECT_EQ(host.WaitDepth(), 1);
  }
  EXPECT_EQ(host.WaitDepth(), 0);
}

}  // namespace
