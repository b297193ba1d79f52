// The unattended mode, run as the program itself without a display.
#include "setup/unattended.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include "setup_fixture.h"

namespace setup_test {
namespace {

// What one run left behind. An exit code of -1 stands for a crash, so it cannot be taken for the 0
// or 1 that the tests expect.
struct SetupRun {
  int exitCode = -1;
  QString out, err;
};

// Gives each test its own source folder with one complete archive, an empty target and a private
// data folder, and runs the real program on them.
class Unattended : public ::testing::Test {
 protected:
  void SetUp() override { WriteArchive(source_.filePath("zep1.tar.gz"), DistributionEntries()); }

  SetupRun RunSetup(QStringList args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Without these variables a display of the tester's session cannot reach the program, which
    // the case of the windowed installer without a screen depends on.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    // The menu entry is written below this folder, so the tester's own menu stays untouched and
    // the tests can look for the entry.
    env.insert("XDG_DATA_HOME", dataHome_.path());
    process.setProcessEnvironment(env);
    // Added to each run, so even an empty argument list reaches the program as --source and the
    // folder.
    args << "--source" << source_.path();
    process.start(QStringLiteral(ZEP_PROGRAM_DIR "zepw-setup"), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }
  // Dir() is the ZEP folder inside the target and Dir("ZEPW.HLP") a file in it. The folder is not
  // made here; the installer has to create it.
  QString Dir(const QString& name = QString()) const {
    return name.isEmpty() ? target_.filePath("ZEP") : target_.filePath("ZEP/" + name);
  }

  QTemporaryDir source_, target_, dataHome_;
};

TEST_F(Unattended, InstallsWithoutADisplayAndPrintsEachStep) {
  // The target is given with a trailing slash, while the expected output below names the directory
  // without one.
  const SetupRun run = RunSetup({"--unattended", "--target", Dir() + "/", "--calendar", "AT-9"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
  for (const QString& line :
       {"Programmverzeichnis: " + Dir(), QString("Die Archive werden entpackt …"),
        QString("Standardkalender Z_KAL.KDF: Kalender „Wien“ (Z_AT_9.KDF)."),
        "Handbuch: " + Dir("HANDBUCH.HTML"),
        QString("Die Installation von ZEP ist abgeschlossen!")}) {
    EXPECT_NE(run.out.indexOf(line), -1) << line.toStdString() << "\n" << run.out.toStdString();
  }
  // The default calendar is a plain copy of the chosen one, here AT-9 and so Z_AT_9.KDF.
  EXPECT_EQ(ReadBytes(Dir("Z_KAL.KDF")), ReadBytes(Dir("Z_AT_9.KDF")));
  EXPECT_TRUE(QFileInfo::exists(dataHome_.filePath("applications/zepw.desktop")));
}

// The second installation over a directory in use, as an administrator runs it: the user's
// files stay byte for byte, and the default calendar only goes with --replace-calendar.
TEST_F(Unattended, ASecondInstallationKeepsTheUsersFiles) {
  ASSERT_EQ(RunSetup({"--unattended", "--target", Dir(), "--no-menu"}).exitCode, 0);
  EXPECT_FALSE(QFileInfo::exists(dataHome_.filePath("applications")));
  // Two shipped files are changed and two files are added that the archive lacks, so both kinds of
  // user data meet the second run.
  WriteBytes(Dir("PASSWORT.ZEP"), "changed users");
  WriteBytes(Dir("userdata.zep"), "changed kinds");
  WriteBytes(Dir("VERKAUF.ABT"), "department");
  WriteBytes(Dir("Z_KAL.KDF"), "own calendar");

  // Asking for a calendar while one exists is no error: the run succeeds, keeps the file and names
  // the option that would replace it.
  SetupRun run = RunSetup({"--unattended", "--target", Dir(), "--calendar", "ch", "--no-menu"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_NE(run.out.indexOf("--replace-calendar"), -1);
  EXPECT_EQ(ReadBytes(Dir("PASSWORT.ZEP")), "changed users");
  EXPECT_EQ(ReadBytes(Dir("userdata.zep")), "changed kinds");
  EXPECT_EQ(ReadBytes(Dir("VERKAUF.ABT")), "department");
  EXPECT_EQ(ReadBytes(Dir("Z_KAL.KDF")), "own calendar");

  run = RunSetup(
      {"--unattended", "--target", Dir(), "--calendar", "ch", "--replace-calendar", "--no-menu"});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(ReadBytes(Dir("Z_KAL.KDF")), ReadBytes(Dir("Z_CHKAL.KDF")));
  // The replaced calendar is not lost but kept under this backup name.
  EXPECT_EQ(ReadBytes(Dir("Z_KAL.~DF")), "own calendar");
  EXPECT_EQ(ReadBytes(Dir("PASSWORT.ZEP")), "changed users");
}

TEST_F(Unattended, FailuresEndWithExitCodeOneAndAGermanMessage) {
  // The first archive is good and the second has an entry that climbs out of the target. Nothing
  // may be written from either, and the message must name the second.
  WriteArchive(source_.filePath("zep2.tar.gz"), {{"ZEPW.HLP", "help"}, {"../evil", "x"}});
  SetupRun run = RunSetup({"--unattended", "--target", Dir(), "--no-menu"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.indexOf("Fehler beim Entpacken!"), -1) << run.err.toStdString();
  EXPECT_NE(run.err.indexOf("zep2.tar.gz"), -1) << run.err.toStdString();
  EXPECT_TRUE(FilesBelow(Dir()).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(target_.filePath("evil")));
  // Removed so that the runs below fail for their own reasons and not because of this archive.
  QFile::remove(source_.filePath("zep2.tar.gz"));

  // A plain file stands where the parent folder would have to be, so the target cannot be created.
  WriteBytes(target_.filePath("file"), "no folder");
  run = RunSetup({"--unattended", "--target", target_.filePath("file/ZEP")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.indexOf("Verzeichnis kann nicht erzeugt werden!"), -1);

  // The windowed installer without a display says how to install without one.
  run = RunSetup({});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.indexOf("Keine grafische Oberfläche gefunden"), -1) << run.err.toStdString();
  EXPECT_NE(run.err.indexOf("--unattended --target"), -1) << run.err.toStdString();

  // Four wrong command lines, each answered with the usage text: no target, an unknown state, a
  // target without --unattended and an unknown option.
  for (const QStringList& args :
       {QStringList{"--unattended"},
        QStringList{"--unattended", "--target", Dir(), "--calendar", "de-xx"},
        QStringList{"--target", Dir()}, QStringList{"--frobnicate"}}) {
    run = RunSetup(args);
    EXPECT_EQ(run.exitCode, 1) << args.join(' ').toStdString();
    EXPECT_NE(run.err.indexOf("Aufruf:"), -1) << args.join(' ').toStdString();
  }
}

// On a desktop the unattended mode opens the manual only when asked, and then detached, its
// viewer's output going nowhere: a pipe from the installer ends when the installer does, even
// while the viewer stays open.
TEST_F(Unattended, OnADisplayNoViewerUnlessAskedAndThenOneThatHoldsNoPipe) {
  QTemporaryDir bin;
  const QString log = bin.filePath("viewer.log");
  WriteBytes(
      bin.filePath("xdg-open"),
      ("#!/bin/sh\necho \"$(readlink /proc/$$/fd/1) $1\" > '" + log + "'\nsleep 20\n").toUtf8());
  QFile::setPermissions(bin.filePath("xdg-open"), QFile::ReadOwner | QFile::ExeOwner);
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "--open-manual" : "without --open-manual");
    QFile::remove(log);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", ":13");
    // Placed first in the search path, the folder makes this xdg-open win over one installed on
    // the system.
    env.insert("PATH", bin.path() + ":" + env.value("PATH"));
    env.insert("XDG_DATA_HOME", dataHome_.path());
    process.setProcessEnvironment(env);
    // cat ends only when the last holder of the pipe's writing end closes it, so a viewer that
    // inherited the pipe would keep the whole command waiting. The shell reports cat's exit code,
    // so the installer's success is read from its closing line.
    const QString command = QStringLiteral("'" ZEP_PROGRAM_DIR
                                           "zepw-setup' --unattended --target '%1' "
                                           "--source '%2' %3 | cat")
                                .arg(Dir(), source_.path(), asked ? "--open-manual" : "");
    QElapsedTimer timer;
    timer.start();
    process.start("sh", {"-c", command});
    ASSERT_TRUE(process.waitForFinished(60000));
    // The limit lies below the viewer's 20 seconds, so a pipe held by it shows here, and the 60
    // seconds above leave room to measure that.
    EXPECT_LT(timer.elapsed(), 15000) << "the pipe stayed open";
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_NE(out.indexOf("Die Installation von ZEP ist abgeschlossen!"), -1);
    if (!asked) {
      EXPECT_NE(out.indexOf("Handbuch: " + Dir("HANDBUCH.HTML")), -1) << out.toStdString();
      // Leaves a viewer started by mistake some time to write its log before its absence is
      // checked.
      QThread::msleep(300);
      EXPECT_FALSE(QFileInfo::exists(log));
    } else {
      // The detached viewer may write after the installer has ended, so this waits up to 100 times
      // 50 ms, or 5 seconds. It waits for content, since the shell creates the log empty before
      // echo fills it.
      for (int i = 0; i < 100 && ReadBytes(log).isEmpty(); ++i) QThread::msleep(50);
      EXPECT_EQ(QString::fromUtf8(ReadBytes(log)), "/dev/null " + Dir("HANDBUCH.HTML") + "\n");
    }
  }
}

// Upper and lower case are equal, and a state counts only within its own country: "CH-zh" is
// accepted but "de-zh" refused. An empty state as in "de-" and a surplus part as in "de-by-x" are
// refused too, not cut down to the country or state before them.
TEST(CalendarOption, NamesACountryOrOneOfItsStates) {
  const struct {
    const char* text;
    const char* file;  // nullptr: refused
  } cases[] = {{"de", "Z_BRDKAL.KDF"},   {"AT", "Z_AKAL.KDF"},   {"ch", "Z_CHKAL.KDF"},
               {"de-by", "Z_DE_BY.KDF"}, {"at-9", "Z_AT_9.KDF"}, {"CH-zh", "Z_CH_ZH.KDF"},
               {"de-", nullptr},         {"de-zh", nullptr},     {"at-10", nullptr},
               {"fr", nullptr},          {"", nullptr},          {"de-by-x", nullptr}};
  for (const auto& c : cases) {
    const auto choice = setup::ParseCalendarOption(c.text);
    if (c.file) {
      // Must stop the test on failure, as the next line dereferences the choice.
      ASSERT_TRUE(choice) << c.text;
      EXPECT_EQ(choice->FileName(), c.file);
    } else {
      EXPECT_FALSE(choice) << c.text;
    }
  }
}

}  // namespace
}  // namespace setup_test
