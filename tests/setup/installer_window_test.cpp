// The windowed installation, driven through its real dialogs with a scripted host.
#include "setup/installer_window.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "setup/setup_dialogs.h"
#include "setup_fixture.h"

namespace setup_test {
namespace {

using setup::Control;
using setup::PresetDialog;

// Presses the button with the given id the way a click does and returns the dialog's result.
int Press(QDialog& dialog, int id) {
  // A missing button is reported as a failure and then skipped, so the null pointer is not
  // clicked.
  QPushButton* button = Control<QPushButton>(dialog, id);
  EXPECT_TRUE(button) << id;
  if (button) QTest::mouseClick(button, Qt::LeftButton);
  // The result comes from the dialog and not from the id: a press on OK that the dialog doesn't
  // accept gives 2, the same as Cancel.
  return dialog.result() == QDialog::Accepted ? 1 : 2;
}

// A test first queues its dialog handlers and message answers on the host, in the order the
// installation will ask for them, and then calls Run. The usual order is directory, calendar,
// closing dialog. The host lives as long as the test, so a test that runs the installation several
// times clears the recorded messages in between.
class WindowedInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    // One intact archive is enough for a complete installation here; tests of broken distributions
    // replace it or put a second one beside it.
    WriteArchive(source_.filePath("zep1.tar.gz"), DistributionEntries());
    options_.sourceDir = source_.path();
    options_.dataHome = dataHome_.path();
  }

  // The directory dialog: checks the proposal, enters text and presses OK.
  void EnterDirectory(const QString& text) {
    // The text is captured by value because the handler runs later, inside Run, when the caller's
    // temporary string is gone.
    host_.Dialog([text](QDialog& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "Programmverzeichnis");
      auto* edit = Control<QLineEdit>(dialog, setup::DirectoryDialog::kEdit);
      // The proposal lies in the real home directory. It is only compared and then overwritten, so
      // the installation goes to the temporary target.
      EXPECT_EQ(edit->text(), QDir::homePath() + "/ZEP");
      EXPECT_EQ(edit->maxLength(), 255);
      edit->setText(text);
      return Press(dialog, 1);
    });
  }
  // Dialog 101: clicks a country, picks a row of the state list, presses OK.
  void ChooseCalendar(int countryId, const QString& state = QString()) {
    host_.Dialog([countryId, state](QDialog& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "Voreinstellung");
      EXPECT_TRUE(Control<QRadioButton>(dialog, PresetDialog::kGermany)->isChecked());
      QTest::mouseClick(Control<QRadioButton>(dialog, countryId), Qt::LeftButton);
      auto* list = Control<QListWidget>(dialog, PresetDialog::kStateList);
      EXPECT_EQ(list->item(0)->text(), "(alle – nur bundesweite Feiertage)");
      // Row 0 stands for the whole country. With no state given it stays selected, and the
      // country's own calendar is used, such as Z_AKAL.KDF for Austria.
      EXPECT_EQ(list->currentRow(), 0);
      if (!state.isEmpty()) {
        const auto found = list->findItems(state, Qt::MatchExactly);
        // Exactly one match is wanted: none means a missing state, two an ambiguous name. The
        // lambda returns a value, so an ASSERT can't be used and the empty case is guarded
        // separately.
        EXPECT_EQ(found.size(), 1) << state.toStdString();
        if (!found.isEmpty()) list->setCurrentItem(found.front());
      }
      return Press(dialog, 1);
    });
  }
  void ExpectClosingDialog() {
    // The label is found by its object name, the text form of its control number.
    host_.Dialog([](QDialog& dialog) {
      EXPECT_NE(dialog.findChild<QLabel*>("104")->text().indexOf("HTML"), -1);
      return Press(dialog, 1);
    });
  }
  int Run() {
    // Each call builds a new window over the same options and host, so a second run meets the
    // directory as the first one left it.
    setup::TInstallerWindow window(options_, &host_);
    return window.Install();
  }
  QString Dir(const QString& name = QString()) const {
    // Without a name this is the directory itself with no slash at the end, the form in which the
    // installer is expected to use it.
    return name.isEmpty() ? target_.filePath("ZEP") : target_.filePath("ZEP/" + name);
  }

  QTemporaryDir source_, target_, dataHome_;
  setup::InstallOptions options_;
  ScriptedHost host_;
};

TEST_F(WindowedInstall, AustriaBecomesTheDefaultCalendarAndEverythingIsSetUp) {
  EnterDirectory(Dir() + "/");  // the trailing slash is taken off
  ChooseCalendar(PresetDialog::kAustria);
  ExpectClosingDialog();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadBytes(Dir("Z_KAL.KDF")), ReadBytes(Dir("Z_AKAL.KDF")));
  // Two empty results would also be equal, so the comparison above counts only together with this
  // line.
  EXPECT_FALSE(ReadBytes(Dir("Z_KAL.KDF")).isEmpty());
  EXPECT_TRUE(QFileInfo(Dir("zepw")).isExecutable());
  EXPECT_TRUE(QFileInfo::exists(dataHome_.filePath("applications/zepw.desktop")));
  EXPECT_TRUE(QFileInfo::exists(dataHome_.filePath("icons/hicolor/scalable/apps/zepw.svg")));
  // Comparing the whole list also shows that the manual was opened only once.
  EXPECT_EQ(host_.opened, (std::vector<QString>{Dir("HANDBUCH.HTML")}));
  EXPECT_TRUE(host_.messages.empty());
  // Back at zero, the waiting state has been ended as often as it was begun.
  EXPECT_EQ(host_.waitDepth, 0);
}

TEST_F(WindowedInstall, AStateOfTheChosenCountryBecomesTheDefaultCalendar) {
  EnterDirectory(Dir());
  ChooseCalendar(PresetDialog::kAustria, "Wien");
  ExpectClosingDialog();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadBytes(Dir("Z_KAL.KDF")), ReadBytes(Dir("Z_AT_9.KDF")));
}

TEST_F(WindowedInstall, AnExistingDirectoryIsUsedAsItIs) {
  ASSERT_TRUE(QDir().mkpath(Dir()));
  // A file the distribution doesn't contain has to survive the unpacking.
  WriteBytes(Dir("VERKAUF.ABT"), "department");
  EnterDirectory(Dir());
  ChooseCalendar(PresetDialog::kGermany);
  ExpectClosingDialog();
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(ReadBytes(Dir("VERKAUF.ABT")), "department");
  EXPECT_EQ(ReadBytes(Dir("Z_KAL.KDF")), ReadBytes(Dir("Z_BRDKAL.KDF")));
}

TEST_F(WindowedInstall, ADirectoryThatCannotBeMadeEndsTheInstallation) {
  WriteBytes(target_.filePath("file"), "a file, no folder");
  // Two ways to fail: the path itself is a file, or its parent is one.
  for (const QString& entry : {target_.filePath("file"), target_.filePath("file/ZEP")}) {
    host_.Dialog([entry](QDialog& dialog) {
      Control<QLineEdit>(dialog, setup::DirectoryDialog::kEdit)->setText(entry);
      return Press(dialog, 1);
    });
    host_.Answer(setup::MessageAnswer::Ok);
    // Here the installation ends with 0 although nothing was installed; a damaged archive ends
    // with 1.
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].text, "Verzeichnis kann nicht erzeugt werden!");
    EXPECT_EQ(host_.messages[0].icon, setup::MessageIcon::Stop);
    EXPECT_EQ(host_.beeps, 1);
    // Without this reset the second pass would count two messages and two beeps.
    host_.messages.clear();
    host_.beeps = 0;
  }
}

TEST_F(WindowedInstall, CancellingEndsWithExitCodeZeroAndKeepsWhatWasUnpacked) {
  // Cancelled in the directory dialog, before the target directory is made.
  host_.Dialog([](QDialog& dialog) { return Press(dialog, 2); });
  EXPECT_EQ(Run(), 0);
  EXPECT_FALSE(QFileInfo::exists(Dir()));

  EnterDirectory(Dir());
  // Cancelled in the calendar dialog, which comes after unpacking: the program files and the
  // marker are there, but no default calendar has been made and no manual opened.
  host_.Dialog([](QDialog& dialog) { return Press(dialog, 2); });
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(QFileInfo::exists(Dir("zepw")));
  EXPECT_TRUE(QFileInfo::exists(Dir("ZEPW.VER")));
  EXPECT_FALSE(QFileInfo::exists(Dir("Z_KAL.KDF")));
  EXPECT_TRUE(host_.opened.empty());
}

TEST_F(WindowedInstall, ADamagedArchiveIsNamedAndEndsWithExitCodeOne) {
  // The first archive is still intact. That the directory stays empty shows that its files are not
  // written either when the second can't be read.
  WriteBytes(source_.filePath("zep2.tar.gz"), QByteArray(4000, 'z'));
  EnterDirectory(Dir());
  host_.Answer(setup::MessageAnswer::Ok);
  EXPECT_EQ(Run(), 1);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_TRUE(host_.messages[0].text.startsWith("Fehler beim Entpacken!"));
  EXPECT_NE(host_.messages[0].text.indexOf("zep2.tar.gz"), -1);
  EXPECT_TRUE(FilesBelow(Dir()).isEmpty());
  EXPECT_EQ(host_.waitDepth, 0);
}

// Archives without the marker are incomplete and write nothing, also over an earlier
// installation whose marker is still in the directory.
TEST_F(WindowedInstall, ArchivesWithoutTheMarkerAreIncomplete) {
  std::vector<Entry> entries = DistributionEntries();
  // Relies on the marker being the last entry of the list.
  entries.pop_back();
  WriteArchive(source_.filePath("zep1.tar.gz"), entries);
  // The new directory has to come first, because the marker written for the second pass stays
  // there.
  for (const bool earlierInstallation : {false, true}) {
    SCOPED_TRACE(earlierInstallation ? "over an earlier installation" : "into a new directory");
    // The old marker is in lower case, so a search that ignores case would find it; it must not
    // stand in for the one missing from the archive.
    if (earlierInstallation) WriteBytes(Dir("zepw.ver"), "ZEP 0.9\n");
    EnterDirectory(Dir());
    host_.Answer(setup::MessageAnswer::Ok);
    EXPECT_EQ(Run(), 1);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_TRUE(host_.messages[0].text.startsWith("Fehler beim Entpacken!"));
    EXPECT_NE(host_.messages[0].text.indexOf("ZEPW.VER"), -1);
    EXPECT_NE(host_.messages[0].text.indexOf("zep1.tar.gz"), -1);
    EXPECT_EQ(FilesBelow(Dir()), earlierInstallation ? QStringList{"zepw.ver"} : QStringList{});
    host_.messages.clear();
  }
}

// A changed default calendar is replaced only when the user says yes; the default answer
// keeps it, and a replaced one stays as the backup.
TEST_F(WindowedInstall, AnExistingDefaultCalendarIsReplacedOnlyAfterAsking) {
  ASSERT_TRUE(QDir().mkpath(Dir()));
  WriteBytes(Dir("Z_KAL.KDF"), "own calendar");
  // The order matters: No leaves the user's calendar in place, so the second pass starts from the
  // same state and is asked again. After Yes the files would be equal and no question would come.
  for (const auto answer : {setup::MessageAnswer::No, setup::MessageAnswer::Yes}) {
    EnterDirectory(Dir());
    ChooseCalendar(PresetDialog::kSwitzerland, "Zürich");
    host_.Answer(answer);
    ExpectClosingDialog();
    EXPECT_EQ(Run(), 0);
    ASSERT_EQ(host_.messages.size(), 1u);
    EXPECT_EQ(host_.messages[0].buttons, setup::MessageButtons::YesNo);
    // The question has to name the backup file, so that the user knows where the old calendar
    // goes.
    EXPECT_NE(host_.messages[0].text.indexOf("Z_KAL.~DF"), -1);
    host_.messages.clear();
  }
  EXPECT_EQ(ReadBytes(Dir("Z_KAL.KDF")), ReadBytes(Dir("Z_CH_ZH.KDF")));
  EXPECT_EQ(ReadBytes(Dir("Z_KAL.~DF")), "own calendar");

  // The same calendar once more: nothing to ask.
  EnterDirectory(Dir());
  // No answer is queued for this run, as no message is expected.
  ChooseCalendar(PresetDialog::kSwitzerland, "Zürich");
  ExpectClosingDialog();
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(host_.messages.empty());
}

TEST_F(WindowedInstall, AMenuFolderThatCannotBeWrittenIsNamedAndTheInstallationGoesOn) {
  // A plain file under this name keeps the folder from being made.
  WriteBytes(dataHome_.filePath("applications"), "a file where the folder should be");
  EnterDirectory(Dir());
  ChooseCalendar(PresetDialog::kGermany, "Bayern");
  host_.Answer(setup::MessageAnswer::Ok);
  ExpectClosingDialog();
  EXPECT_EQ(Run(), 0);
  ASSERT_EQ(host_.messages.size(), 1u);
  EXPECT_NE(host_.messages[0].text.indexOf(dataHome_.filePath("applications")), -1);
  // A warning, not the Stop icon of a failure that ends the installation: the calendar is still
  // set and the manual still opened.
  EXPECT_EQ(host_.messages[0].icon, setup::MessageIcon::Exclamation);
  EXPECT_EQ(ReadBytes(Dir("Z_KAL.KDF")), ReadBytes(Dir("Z_DE_BY.KDF")));
  EXPECT_EQ(host_.opened.size(), 1u);
}

// When the desktop cannot open the manual, the closing dialog says where it lies instead of
// promising a browser window.
TEST_F(WindowedInstall, TheClosingDialogNamesTheManualThatDidNotOpen) {
  host_.openSucceeds = false;
  EnterDirectory(Dir());
  ChooseCalendar(PresetDialog::kGermany);
  // Filled through the reference while the dialog is open and checked after Run, when the dialog
  // is no longer needed.
  QString text;
  host_.Dialog([&text](QDialog& dialog) {
    text = dialog.findChild<QLabel*>("104")->text();
    return Press(dialog, 1);
  });
  EXPECT_EQ(Run(), 0);
  EXPECT_NE(text.indexOf(Dir("HANDBUCH.HTML")), -1) << text.toStdString();
  EXPECT_EQ(text.indexOf("öffnet sich"), -1) << text.toStdString();
}

TEST(PresetDialog, ListsTheStatesOfTheCheckedCountry) {
  setup::PresetDialog dialog;
  auto* list = Control<QListWidget>(dialog, PresetDialog::kStateList);
  // The 16 German states and the row for the whole country; in the same way Austria gives 9 + 1 =
  // 10 and Switzerland 26 + 1 = 27.
  EXPECT_EQ(list->count(), 17);
  EXPECT_EQ(dialog.Choice().FileName(), "Z_BRDKAL.KDF");
  auto* austria = Control<QRadioButton>(dialog, PresetDialog::kAustria);
  // The ampersand marks the letter of the keyboard shortcut and is part of the text.
  EXPECT_EQ(austria->text(), "Ös&terreich");
  QTest::mouseClick(austria, Qt::LeftButton);
  EXPECT_TRUE(Control<QRadioButton>(dialog, PresetDialog::kAustria)->isChecked());
  EXPECT_EQ(list->count(), 10);
  EXPECT_EQ(dialog.Choice().FileName(), "Z_AKAL.KDF");
  // Only Austria's list says that the states' own days stand switched off.
  auto* note = Control<QLabel>(dialog, PresetDialog::kStateNote);
  EXPECT_FALSE(note->isHidden());
  EXPECT_NE(note->text().indexOf("einschalten"), -1);
  // With the country in row 0, row 9 is the ninth state, Vienna, whose file carries the same
  // number.
  list->setCurrentRow(9);
  EXPECT_EQ(dialog.Choice().FileName(), "Z_AT_9.KDF");
  EXPECT_EQ(dialog.Choice().DisplayName(), "Wien");
  QTest::mouseClick(Control<QRadioButton>(dialog, PresetDialog::kSwitzerland), Qt::LeftButton);
  EXPECT_EQ(list->count(), 27);
  // Changing the country drops the selected row 9: the choice is the whole country again, not the
  // ninth canton.
  EXPECT_EQ(dialog.Choice().FileName(), "Z_CHKAL.KDF");
  EXPECT_TRUE(note->isHidden());
}

}  // namespace
}  // namespace setup_test
