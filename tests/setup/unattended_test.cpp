// The unattended mode, run as the program itself without a display.
#include "setup/unattended.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include "setup_fixture.h"

namespace setup_test {
namespace {

struct SetupRun {
  int exitCode = -1;
  QString out, err;
};

class Unattended : public ::testing::Test {
 protected:
  void SetUp() override { WriteArchive(source_.filePath("zep1.tar.gz"), DistributionEntries()); }

  SetupRun RunSetup(QStringList args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    env.insert("XDG_DATA_HOME", dataHome_.path());
    process.setProcessEnvironment(env);
    args << "--source" << source_.path();
    process.start(QStringLiteral(ZEP_PROGRAM_DIR "zepw-setup"), args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
  }
  QString Dir(const QString& name = QString()) const {
    return name.isEmpty() ? target_.filePath("ZEP") : target_.filePath("ZEP/" + name);
  }

  QTemporaryDir source_, target_, dataHome_;
};

TEST_F(Unattended, InstallsWithoutADisplayAndPrintsEachStep) {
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
  EXPECT_EQ(ReadBytes(Dir("Z_KAL.KDF")), ReadBytes(Dir("Z_AT_9.KDF")));
  EXPECT_TRUE(QFileInfo::exists(dataHome_.filePath("applications/zepw.desktop")));
}

// The second installation over a directory in use, as an administrator runs it: the user's
// files stay byte for byte, and the default calendar only goes with --replace-calendar.
TEST_F(Unattended, ASecondInstallationKeepsTheUsersFiles) {
  ASSERT_EQ(RunSetup({"--unattended", "--target", Dir(), "--no-menu"}).exitCode, 0);
  EXPECT_FALSE(QFileInfo::exists(dataHome_.filePath("applications")));
  WriteBytes(Dir("PASSWORT.ZEP"), "changed users");
  WriteBytes(Dir("userdata.zep"), "changed kinds");
  WriteBytes(Dir("VERKAUF.ABT"), "department");
  WriteBytes(Dir("Z_KAL.KDF"), "own calendar");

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
  EXPECT_EQ(ReadBytes(Dir("Z_KAL.~DF")), "own calendar");
  EXPECT_EQ(ReadBytes(Dir("PASSWORT.ZEP")), "changed users");
}

TEST_F(Unattended, FailuresEndWithExitCodeOneAndAGermanMessage) {
  WriteArchive(source_.filePath("zep2.tar.gz"), {{"ZEPW.HLP", "help"}, {"../evil", "x"}});
  SetupRun run = RunSetup({"--unattended", "--target", Dir(), "--no-menu"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.indexOf("Fehler beim Entpacken!"), -1) << run.err.toStdString();
  EXPECT_NE(run.err.indexOf("zep2.tar.gz"), -1) << run.err.toStdString();
  EXPECT_TRUE(FilesBelow(Dir()).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(target_.filePath("evil")));
  QFile::remove(source_.filePath("zep2.tar.gz"));

  WriteBytes(target_.filePath("file"), "no folder");
  run = RunSetup({"--unattended", "--target", target_.filePath("file/ZEP")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.indexOf("Verzeichnis kann nicht erzeugt werden!"), -1);

  // The windowed installer without a display says how to install without one.
  run = RunSetup({});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.indexOf("Keine grafische Oberfläche gefunden"), -1) << run.err.toStdString();
  EXPECT_NE(run.err.indexOf("--unattended --target"), -1) << run.err.toStdString();

  for (const QStringList& args :
       {QStringList{"--unattended"},
        QStringList{"--unattended", "--target", Dir(), "--calendar", "de-xx"},
        QStringList{"--target", Dir()}, QStringList{"--frobnicate"}}) {
    run = RunSetup(args);
    EXPECT_EQ(run.exitCode, 1) << args.join(' ').toStdString();
    EXPECT_NE(run.err.indexOf("Aufruf:"), -1) << args.join(' ').toStdString();
  }
}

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
      ASSERT_TRUE(choice) << c.text;
      EXPECT_EQ(choice->FileName(), c.file);
    } else {
      EXPECT_FALSE(choice) << c.text;
    }
  }
}

}  // namespace
}  // namespace setup_test
