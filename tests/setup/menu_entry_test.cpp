// The desktop menu entry and the state list of the calendar dialog.
#include "setup/menu_entry.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <set>

#include "setup/calendar_choice.h"
#include "setup_fixture.h"
#include "support/skip.h"

namespace setup_test {
namespace {

// A program directory with a space, a dollar, a percent sign and a quote still starts the
// planner: the Exec key quotes and escapes it as the desktop entry rules ask.
TEST(MenuEntry, QuotesTheProgramPathAndPassesTheValidator) {
  QTemporaryDir home;
  const QString dir = home.filePath("Mein \"ZEP\" $HOME 100%");
  const QString text = setup::DesktopEntryText(dir);
  EXPECT_NE(text.indexOf("Name=Ferienwerk\n"), -1);
  EXPECT_NE(text.indexOf("Categories=Office;\n"), -1);
  const QString exec = text.section("Exec=", 1).section('\n', 0, 0);
  EXPECT_EQ(exec, "sh -c \"exec \\\\\"\\\\$0\\\\\" \\\\\"\\\\$@\\\\\"\" \"" + home.path() +
                      "/Mein \\\\\"ZEP\\\\\" \\\\$HOME 100%%/zepw\" %F");
  EXPECT_EQ(setup::DesktopEntryText("/opt/ZEP").section("Exec=", 1).section('\n', 0, 0),
            "\"/opt/ZEP/zepw\" %F");

  const auto result = setup::InstallMenuEntry(dir, home.filePath("share"));
  ASSERT_TRUE(result.ok);
  EXPECT_EQ(ReadBytes(result.desktopFile), text.toUtf8());
  const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
  if (validator.isEmpty()) ZEP_SKIP_OR_FAIL_UNDER_CI() << "desktop-file-validate is not installed";
  QProcess process;
  process.start(validator, {result.desktopFile});
  ASSERT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
}

// The entry starts the planner of such a directory, with the files it is given, as the
// desktop's own launcher reads it.
TEST(MenuEntry, StartsThePlannerOfAnyProgramDirectoryWithTheFilesGiven) {
  const QString gio = QStandardPaths::findExecutable("gio");
  if (gio.isEmpty())
    ZEP_SKIP_OR_FAIL_UNDER_CI() << "gio (libglib2.0-bin) is not installed: cannot launch";
  QTemporaryDir home;
  for (const QString name :
       {"Mein \"ZEP\" $HOME 100%", "a'b `c` \\d %f", "Eigene Dateien \"x\" $y"}) {
    SCOPED_TRACE(name.toStdString());
    const QString dir = home.filePath(name);
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString log = home.filePath("started");
    QFile::remove(log);
    WriteBytes(dir + "/zepw",
               ("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + log + "'\n").toUtf8());
    QFile::setPermissions(dir + "/zepw", QFile::permissions(dir + "/zepw") | QFile::ExeOwner);
    const auto result = setup::InstallMenuEntry(dir, home.filePath("share"));
    ASSERT_TRUE(result.ok);
    QProcess process;
    process.start(gio, {"launch", result.desktopFile, home.filePath("BÜRO 1.027")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    for (int i = 0; i < 100 && !QFileInfo::exists(log); ++i) QThread::msleep(50);
    QThread::msleep(50);
    EXPECT_EQ(QString::fromUtf8(ReadBytes(log)),
              dir + "/zepw\n" + home.filePath("BÜRO 1.027") + "\n");
  }
}

TEST(MenuEntry, NamesTheFolderItCannotWrite) {
  QTemporaryDir home;
  WriteBytes(home.filePath("share"), "a file");
  const auto result = setup::InstallMenuEntry(home.filePath("ZEP"), home.filePath("share"));
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.folder, home.filePath("share/applications"));
}

// The dialog's list and the unattended mode offer exactly the states that the calendar
// sources declare, so every choice has its file and every file can be chosen.
TEST(StateList, MatchesTheCalendarSources) {
  const struct {
    setup::Country country;
    const char* source;
  } countries[] = {{setup::Country::Germany, "germany.txt"},
                   {setup::Country::Austria, "austria.txt"},
                   {setup::Country::Switzerland, "switzerland.txt"}};
  for (const auto& c : countries) {
    QFile file(QStringLiteral(ZEP_SOURCE_DIR "/data/calendars/") + c.source);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << c.source;
    std::set<std::pair<QString, QString>> declared, offered;
    const QRegularExpression line("^state:\\s*(\\S+)\\s*\\|\\s*(.+?)\\s*$");
    for (const QString& text : QString::fromUtf8(file.readAll()).split('\n')) {
      const auto m = line.match(text);
      if (m.hasMatch()) declared.insert({m.captured(1), m.captured(2)});
    }
    for (const setup::StateCalendar& s : setup::StatesOf(c.country))
      offered.insert({QString::fromLatin1(s.code), QString::fromUtf8(s.name)});
    EXPECT_EQ(offered, declared) << c.source;
    EXPECT_FALSE(declared.empty());
  }
}

}  // namespace
}  // namespace setup_test
