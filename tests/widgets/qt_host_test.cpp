// The Qt host's message boxes: captions, icons, buttons and the answer of each way out.
#include "widgets/qt_host.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/log_font.h"
#include "platform/text.h"
#include "support/test_host.h"
#include "widgets/dialog.h"
#include "widgets/help.h"
#include "widgets/qt_text.h"

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// Shows a message box through the Qt host and lets act work it while it is open.
Answer ShowAndAct(Buttons buttons, Icon icon, const std::string& caption,
                  const std::function<void(QMessageBox*)>& act) {
  platform::QtHost host;
  QTimer::singleShot(0, [act] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    act(box);
    // A box that is still open after the action is left with its escape button.
    if (box->isVisible()) box->done(0);
  });
  return host.MessageBox("Text", caption, buttons, icon, platform::Modality::Owner);
}

QAbstractButton* ButtonWithText(QMessageBox* box, const char* text) {
  for (QAbstractButton* button : box->buttons()) {
    if (button->text() == QString::fromUtf8(text)) return button;
  }
  return nullptr;
}

TEST(QtHost, FileDialogsOpenInTheFolderChosenLast) {
  testing_support::ScratchDir dir;
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.File("daten"))));
  const QString folder = QString::fromStdString(dir.File("daten"));
  dir.Write("daten/VERKAUF.ABT", "x");
  platform::QtHost host;
  EXPECT_EQ(host.FileDialogFolder(), QDir::currentPath());
  // Each dialog is answered with a file in the folder; the next one opens there.
  QStringList openedIn;
  auto answer = [&](const QString& file) {
    QTimer::singleShot(0, [&openedIn, file] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      openedIn << dialog->directory().absolutePath();
      dialog->selectFile(file);
      static_cast<QDialog*>(dialog)->accept();  // as the Open button does
    });
  };
  answer(folder + QStringLiteral("/VERKAUF.ABT"));
  EXPECT_EQ(host.ChooseOpenFile("", "*.ABT"), dir.File("daten/VERKAUF.ABT"));
  EXPECT_EQ(host.FileDialogFolder(), folder);
  answer(folder + QStringLiteral("/NEU.ABT"));
  EXPECT_EQ(host.ChooseOpenOrNewFile("", "*.ABT"), dir.File("daten/NEU.ABT"));
  answer(folder + QStringLiteral("/Plan.ics"));
  EXPECT_EQ(host.ChooseSaveFile("", "*.ics", "Plan.ics"), dir.File("daten/Plan.ics"));
  ASSERT_EQ(openedIn.size(), 3);
  EXPECT_EQ(openedIn[1], folder);
  EXPECT_EQ(openedIn[2], folder);
}

// The save dialog shows the suggested name as it is, not with its extension
// replaced by the letter classes of the filter.
TEST(QtHost, TheSaveDialogShowsTheSuggestionAsGiven) {
  testing_support::ScratchDir dir;
  platform::QtHost host;
  QString shown;
  QTimer::singleShot(0, [&shown] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
      shown = edit->text();
    static_cast<QDialog*>(dialog)->accept();
  });
  EXPECT_EQ(host.ChooseSaveFile("", "*.xlsx", dir.File("VERKAUF-2027.xlsx")),
            dir.File("VERKAUF-2027.xlsx"));
  EXPECT_EQ(shown.toStdString(), "VERKAUF-2027.xlsx");
}

// A file name with a character the files cannot hold (a department "TEST😀") is refused
// with the message and the character marked, instead of making TEST?.ABT.
TEST(QtHost, FileDialogsRefuseANameTheFilesCannotHold) {
  testing_support::TestHost messages;
  testing_support::ScratchDir dir;
  platform::QtHost host;
  QString marked;
  bool stayed = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->setDirectory(QString::fromStdString(dir.Path()));
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(QString::fromUtf8("TEST😀.ABT"));
    static_cast<QDialog*>(dialog)->accept();
    stayed = dialog->isVisible();
    marked = edit->selectedText();
    edit->setText(QStringLiteral("TEST.ABT"));
    static_cast<QDialog*>(dialog)->accept();
  });
  const std::optional<std::string> name = host.ChooseOpenOrNewFile("", "*.ABT");
  EXPECT_TRUE(stayed);
  EXPECT_EQ(marked, QString::fromUtf8("😀"));
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(platform::AnsiToUtf8(messages.Messages()[0].text),
            "Das markierte Zeichen kann in den Dateien nicht gespeichert werden. Bitte ersetzen "
            "Sie es.");
  ASSERT_TRUE(name);
  EXPECT_EQ(*name, dir.File("TEST.ABT"));
}

// A save dialog proposes the name with its plain ending, whatever the case-insensitive
// pattern of the open dialogs looks like, and a name typed without the ending gets it.
TEST(QtHost, SaveDialogsProposeAndWriteThePlainEnding) {
  testing_support::ScratchDir dir;
  platform::QtHost host;
  const struct Case {
    const char* pattern;
    const char* suggestion;
    const char* proposed;  // the name in the dialog's name field
    const char* typed;     // what the user types instead; empty keeps the proposal
    const char* chosen;    // the name the host gives back
  } cases[] = {
      {"*.pdf", "Statistik.pdf", "Statistik.pdf", "", "Statistik.pdf"},
      {"*.ics", "VERKAUF-2027.ics", "VERKAUF-2027.ics", "", "VERKAUF-2027.ics"},
      {"*.pdf", "VERKAUF.027.pdf", "VERKAUF.027.pdf", "", "VERKAUF.027.pdf"},
      {"*.pdf", "Statistik.pdf", "Statistik.pdf", "Bericht", "Bericht.pdf"},
      {"*.pdf", "Statistik.pdf", "Statistik.pdf", "VERKAUF.027", "VERKAUF.027.pdf"},
      {"*.ics", "Plan.ics", "Plan.ics", "Urlaub.ICS", "Urlaub.ICS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " " + c.typed);
    QString proposed;
    QStringList filters;
    QTimer::singleShot(0, [&, c] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(edit, nullptr);
      proposed = edit->text();
      filters = dialog->nameFilters();
      if (*c.typed) edit->setText(QString::fromUtf8(c.typed));
      QTest::keyClick(edit, Qt::Key_Return);
      if (dialog->isVisible()) dialog->reject();
    });
    const std::optional<std::string> chosen =
        host.ChooseSaveFile("Speichern", c.pattern, dir.File(c.suggestion));
    EXPECT_EQ(proposed.toStdString(), c.proposed);
    for (const QString& filter : filters)
      EXPECT_FALSE(filter.contains(QLatin1Char('['))) << filter.toStdString();
    EXPECT_EQ(chosen, dir.File(c.chosen));
  }
  // The open dialogs keep listing the files in any case.
  QStringList openFilters;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    openFilters = dialog->nameFilters();
    dialog->reject();
  });
  EXPECT_EQ(host.ChooseOpenFile("", "*.ABT"), std::nullopt);
  EXPECT_EQ(openFilters, QStringList{QStringLiteral("*.ABT (*.[Aa][Bb][Tt])")});
}

TEST(QtHost, AFileErrorSaysTheErrorInTheBoxNotOnlyInItsTitle) {
  const Answer answer = ShowAndAct(
      Buttons::YesNoCancel, Icon::Stop, "Datei nicht gefunden - Wiederholen?",
      [](QMessageBox* box) {
        EXPECT_EQ(box->windowTitle().toStdString(), "Datei nicht gefunden - Wiederholen?");
        EXPECT_EQ(box->text().toStdString(), "Datei nicht gefunden - Wiederholen?");
        EXPECT_EQ(box->informativeText().toStdString(), "Text");  // the file's name
        ButtonWithText(box, "&Ja")->click();
      });
  EXPECT_EQ(answer, Answer::Yes);
  // Other boxes keep their text as it is, also the save question of the calendar at exit,
  // which asks with the stop icon and Yes, No and Cancel too.
  for (Icon icon : {Icon::Question, Icon::Stop}) {
    ShowAndAct(Buttons::YesNoCancel, icon, "Achtung!", [](QMessageBox* box) {
      EXPECT_EQ(box->windowTitle().toStdString(), "Achtung!");
      EXPECT_EQ(box->text().toStdString(), "Text");
      EXPECT_TRUE(box->informativeText().isEmpty());
    });
  }
}

TEST(QtHost, MessageBoxesAnswerByTheirButtons) {
  struct Case {
    const char* name;
    Buttons buttons;
    std::vector<const char*> texts;
    const char* press;  // a button's text, "Esc" or "Enter"
    Answer answer;
  };
  const Case cases[] = {
      {"ok by Esc", Buttons::Ok, {"O&k"}, "Esc", Answer::Ok},
      {"ok by Enter", Buttons::OkCancel, {"O&k", "&Abbruch"}, "Enter", Answer::Ok},
      {"yes", Buttons::YesNo, {"&Ja", "&Nein"}, "&Ja", Answer::Yes},
      {"yes/no by Enter", Buttons::YesNo, {"&Ja", "&Nein"}, "Enter", Answer::Yes},
      {"yes/no by Esc", Buttons::YesNo, {"&Ja", "&Nein"}, "Esc", Answer::No},
      {"no is the default", Buttons::YesNoDefaultNo, {"&Ja", "&Nein"}, "Enter", Answer::No},
      {"yes with no as default", Buttons::YesNoDefaultNo, {"&Ja", "&Nein"}, "&Ja", Answer::Yes},
      {"no", Buttons::YesNoCancel, {"&Ja", "&Nein", "&Abbruch"}, "&Nein", Answer::No},
      {"cancel by Esc", Buttons::YesNoCancel, {"&Ja", "&Nein", "&Abbruch"}, "Esc", Answer::Cancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Answer answer = ShowAndAct(c.buttons, Icon::Question, "Achtung!", [&c](QMessageBox* box) {
      EXPECT_EQ(box->windowTitle().toStdString(), "Achtung!");
      std::vector<std::string> texts;
      for (QAbstractButton* button : box->buttons()) texts.push_back(button->text().toStdString());
      EXPECT_EQ(texts.size(), c.texts.size());
      for (const char* text : c.texts) EXPECT_NE(ButtonWithText(box, text), nullptr) << text;
      const std::string press = c.press;
      if (press == "Esc") {
        QTest::keyClick(box, Qt::Key_Escape);
      } else if (press == "Enter") {
        QTest::keyClick(box, Qt::Key_Return);
      } else if (QAbstractButton* button = ButtonWithText(box, c.press)) {
        button->click();
      }
    });
    EXPECT_EQ(answer, c.answer);
  }
}

// Every one-line input (names of weekdays, months, holidays, groups and departments, the
// minimum staffing, the date) refuses a character the files cannot hold: the message, the
// character marked, the dialog open; and the dialog is wide enough for its caption.
TEST(QtHost, InputLineRefusesACharacterTheFilesCannotHoldAndShowsItsCaptionWhole) {
  platform::QtHost host;
  std::vector<std::string> messages;
  std::vector<QString> marked;
  bool wideEnough = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* edit = dialog->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
    wideEnough = dialog->width() > title.horizontalAdvance(dialog->windowTitle()) + 100;
    // Each refusal's box is answered as it comes up.
    auto answerTheBox = [&] {
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        messages.push_back(box->text().toStdString());
        box->done(0);
      });
    };
    for (const char* typed : {"Ayşe", "Müller 😀"}) {
      edit->setText(QString::fromUtf8(typed));
      answerTheBox();
      dialog->accept();
      EXPECT_TRUE(dialog->isVisible());
      marked.push_back(edit->selectedText());
    }
    edit->setText(QString::fromUtf8("Müller"));
    dialog->accept();
  });
  const std::optional<std::string> typed =
      host.InputLine("Bezeichnung der Gruppe eingeben", "Name:", "", 254);
  ASSERT_TRUE(typed);
  EXPECT_EQ(platform::AnsiToUtf8(*typed), "Müller");
  EXPECT_EQ(messages, std::vector<std::string>(2,
                                               "Das markierte Zeichen kann in den Dateien "
                                               "nicht gespeichert werden. Bitte ersetzen "
                                               "Sie es."));
  EXPECT_EQ(marked, (std::vector<QString>{QString::fromUtf8("ş"), QString::fromUtf8("😀")}));
  EXPECT_TRUE(wideEnough);
}

TEST(QtHost, MessageBoxWithoutCaptionIsTitledAfterTheProgram) {
  struct Case {
    Icon icon;
    QMessageBox::Icon shown;
  };
  for (const Case c :
       {Case{Icon::Exclamation, QMessageBox::Warning}, Case{Icon::Stop, QMessageBox::Critical},
        Case{Icon::Question, QMessageBox::Question},
        Case{Icon::Information, QMessageBox::Information}}) {
    SCOPED_TRACE(static_cast<int>(c.icon));
    ShowAndAct(Buttons::Ok, c.icon, "", [&c](QMessageBox* box) {
      EXPECT_EQ(box->windowTitle().toStdString(), "Ferienwerk");
      EXPECT_EQ(box->icon(), c.shown);
      EXPECT_EQ(box->text().toStdString(), "Text");
    });
  }
}

// The screen font dialog lists only families of fixed pitch, and what it gives back keeps the
// style and the size chosen: the grids draw one character per cell and would replace any other
// face. A font asked for whose family is not offered is shown in one that is, in its style and
// size.
TEST(QtHost, TheScreenFontDialogOffersOnlyFixedPitchFamilies) {
  platform::QtHost host;
  struct Case {
    const char* name;
    QFont asked;
    const char* family;  // the family the dialog gives back; "" for any of fixed pitch
  };
  QFont monoBold(QStringLiteral("DejaVu Sans Mono"), 12);
  monoBold.setBold(true);
  QFont serifItalic(QStringLiteral("DejaVu Serif"), 12);
  serifItalic.setItalic(true);
  const Case cases[] = {
      {"a fixed-pitch family in bold", monoBold, "DejaVu Sans Mono"},
      {"a proportional family in italics", serifItalic, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QStringList offered;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      // The family list is the one that holds the families the font database knows.
      for (const QListView* list : dialog->findChildren<QListView*>()) {
        QStringList entries;
        for (int row = 0; row < list->model()->rowCount(); ++row)
          entries << list->model()->index(row, 0).data().toString();
        if (entries.contains(QStringLiteral("DejaVu Sans Mono"))) offered = entries;
      }
      dialog->setCurrentFont(c.asked);
      dialog->accept();
    });
    platform::LogFont font;
    ASSERT_TRUE(host.ChooseFont(font));
    ASSERT_FALSE(offered.isEmpty());
    EXPECT_FALSE(offered.contains(QStringLiteral("DejaVu Serif")));
    EXPECT_FALSE(offered.contains(QStringLiteral("DejaVu Sans")));
    for (const QString& family : offered)
      EXPECT_TRUE(QFontDatabase::isFixedPitch(family)) << family.toStdString();
    const QFont chosen = platform::ToQFont(font);
    if (*c.family != 0) {
      EXPECT_EQ(font.FaceName, c.family);
    }
    EXPECT_TRUE(QFontDatabase::isFixedPitch(chosen.family())) << font.FaceName;
    EXPECT_EQ(chosen.bold(), c.asked.bold());
    EXPECT_EQ(chosen.italic(), c.asked.italic());
    EXPECT_EQ(QFontInfo(chosen).pointSize(), 12);
  }
}

// In the colour dialog Return takes the colour typed, also after Tab has taken the focus from
// the field on to "Keine Farbe"; that button gives no colour only when it is pressed itself.
TEST(QtHost, ReturnInTheColourDialogTakesTheColourTyped) {
  platform::QtHost host;
  struct Case {
    const char* name;
    bool pressNone;  // press "Keine Farbe" instead of Return
    uint32_t want;
  };
  for (const Case c :
       {Case{"Return", false, 0x123456}, Case{"Keine Farbe", true, platform::kNoColour}}) {
    SCOPED_TRACE(c.name);
    QTimer::singleShot(0, [&c] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      QPushButton* none = nullptr;
      for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("&Keine Farbe")) none = button;
      QLineEdit* hex = nullptr;
      for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
        if (edit->text().startsWith(QLatin1Char('#'))) hex = edit;
      if (!none || !hex) {
        ADD_FAILURE() << "no field for the colour's code or no \"Keine Farbe\"";
        dialog->reject();
        return;
      }
      if (c.pressNone) {
        none->click();
        return;
      }
      QApplication::setActiveWindow(dialog);
      hex->setFocus();
      hex->selectAll();
      QTest::keyClicks(hex, QStringLiteral("#123456"));
      // Tab leaves the field for the next control, the button row's "Keine Farbe".
      QTest::keyClick(hex, Qt::Key_Tab);
      QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : hex;
      QTest::keyClick(focus, Qt::Key_Return);
      if (dialog->isVisible()) dialog->reject();
    });
    uint32_t colour = 0xFFFFFF;
    EXPECT_TRUE(host.ChooseColour("Farbe für Urlaub", colour));
    EXPECT_EQ(colour, c.want);
  }
}

// A help window opened from a dialog's "&Hilfe" takes input while the dialog is open: the
// dialog blocks only the window it belongs to, as help is usable in every desktop program. A
// dialog made without a parent belongs to the active window.
TEST(QtHost, HelpWindowTakesInputWhileADialogIsOpen) {
  for (bool withParent : {true, false}) {
    SCOPED_TRACE(withParent);
    testing_support::ScratchDir dir(testing_support::ScratchDir::AsProgramDirectory::Yes);
    dir.Write("ZEPW.HLP",
              "<section id=\"index\"><h1>Inhalt</h1></section>"
              "<section id=\"plan\" data-context=\"106\"><h1>Plan</h1></section>");
    platform::QtHost host;
    platform::Host* previous = platform::SetHost(&host);
    QWidget frame;
    frame.resize(400, 300);
    frame.show();
    QApplication::setActiveWindow(&frame);
    platform::THelpDialog dialog(withParent ? &frame : nullptr, "900", "Dialog", 106);
    dialog.AddButtons(platform::ButtonRow::OkCancelHelp);
    std::string shownBefore;
    std::string shownAfter;
    bool frameBlocked = false;
    QTimer::singleShot(0, &dialog, [&] {
      platform::HelpRequest request;
      request.command = platform::HelpCommand::Context;
      request.context = 106;
      host.ShowHelp(request);
      platform::THelpViewer* viewer = host.HelpViewer();
      ASSERT_NE(viewer, nullptr);
      ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
      shownBefore = viewer->ShownTopic();
      QPushButton* index = nullptr;
      for (QPushButton* b : viewer->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("&Inhalt")) index = b;
      ASSERT_NE(index, nullptr);
      // A click as the window system delivers it, which a window blocked by a modal dialog never
      // receives.
      QTest::mouseClick(viewer->windowHandle(), Qt::LeftButton, {},
                        index->mapTo(viewer, index->rect().center()));
      shownAfter = viewer->ShownTopic();
      // The window the dialog belongs to stays blocked.
      int clicks = 0;
      QPushButton* button = new QPushButton(QStringLiteral("x"), &frame);
      button->setGeometry(0, 0, 100, 30);
      button->show();
      QObject::connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });
      QTest::mouseClick(frame.windowHandle(), Qt::LeftButton, {}, QPoint(50, 15));
      frameBlocked = clicks == 0;
      dialog.End(platform::kIdCancel);
    });
    dialog.Execute();
    platform::SetHost(previous);
    EXPECT_EQ(shownBefore, "plan");
    EXPECT_EQ(shownAfter, "index");
    EXPECT_TRUE(frameBlocked);
    if (host.HelpViewer()) host.HelpViewer()->close();
  }
}

}  // namespace
