// The distribution as the dist target makes it, installed without windows: the installed
// program directory works, and the archives end with the marker.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "setup_fixture.h"

namespace setup_test {
namespace {

struct Result {
  // Stays at -1 for a program that did not end normally, which keeps a crash apart from real exit
  // codes.
  int exitCode = -1;
  QString out, err;
};

Result Execute(const QString& program, const QStringList& args, const QString& dataHome = {}) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Without a display the program cannot fall back on a window, so the run has to work unattended.
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  if (!dataHome.isEmpty()) env.insert("XDG_DATA_HOME", dataHome);
  process.setProcessEnvironment(env);
  process.start(program, args);
  // Waits up to two minutes; running out of time marks the test as failed but does not stop it
  // here.
  EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// Lists the names in the order they are stored, which the check for the marker at the end relies
// on. An archive that cannot be opened gives an empty list, and a read error ends the list early.
QStringList EntriesOf(const QString& path) {
  QStringList names;
  archive* a = archive_read_new();
  archive_read_support_filter_all(a);
  archive_read_support_format_all(a);
  if (archive_read_open_filename(a, QFile::encodeName(path).constData(), 65536) == ARCHIVE_OK) {
    archive_entry* entry = nullptr;
    while (archive_read_next_header(a, &entry) == ARCHIVE_OK)
      names.push_back(QString::fromUtf8(archive_entry_pathname(entry)));
  }
  archive_read_free(a);
  return names;
}

TEST(Distribution, InstallsUnattendedIntoAWorkingProgramDirectory) {
  QTemporaryDir work;
  const QString dist = work.filePath("dist");
  // CMake needs the -D definitions in front of -P for the script to see them.
  const Result made = Execute(ZEP_CMAKE, {"-DPROGRAM_DIR=" ZEP_PROGRAM_DIR, "-DOUT=" + dist,
                                          "-DVERSION=1.0", "-P", ZEP_MAKE_DIST});
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
  // entryList sorts by name, so this demands exactly these three files.
  EXPECT_EQ(QDir(dist).entryList(QDir::Files),
            (QStringList{"zep1.tar.gz", "zep2.tar.gz", "zepw-setup"}));
  EXPECT_EQ(EntriesOf(dist + "/zep1.tar.gz"), (QStringList{"zepw", "zep"}));
  const QStringList data = EntriesOf(dist + "/zep2.tar.gz");
  // back() needs at least one entry.
  ASSERT_FALSE(data.isEmpty());
  EXPECT_EQ(data.back(), "ZEPW.VER");
  for (const char* name :
       {"Z_BRDKAL.KDF", "Z_AKAL.KDF", "Z_CHKAL.KDF", "Z_DE_BY.KDF", "Z_AT_9.KDF", "Z_CH_ZH.KDF",
        "userdata.zep", "PASSWORT.ZEP", "ZEPW.HLP", "HANDBUCH.HTML", "zepw.svg"}) {
    EXPECT_TRUE(data.contains(name)) << name;
  }
  // The default calendar is not delivered; the installation makes it from the calendar chosen.
  EXPECT_FALSE(data.contains("Z_KAL.KDF"));

  // Neither "Programme" nor "ZEP" exists yet, so the installation has to create both levels.
  const QString dir = work.filePath("Programme/ZEP");
  const Result installed =
      Execute(dist + "/zepw-setup", {"--unattended", "--target", dir, "--calendar", "de-by"},
              work.filePath("share"));
  ASSERT_EQ(installed.exitCode, 0) << installed.out.toStdString() << installed.err.toStdString();
  EXPECT_TRUE(QFileInfo(dir + "/zepw").isExecutable());
  EXPECT_TRUE(QFileInfo::exists(work.filePath("share/applications/zepw.desktop")));

  // The installed tool reads the default calendar of its own directory: Bavaria's.
  const Result holidays = Execute(dir + "/zep", {"calendar", "holidays", "2027"});
  ASSERT_EQ(holidays.exitCode, 0) << holidays.err.toStdString();
  // Corpus Christi falls 60 days after Easter: 28 March 2027 + 60 days is 27 May. It is a holiday
  // in Bavaria but not in all of Germany, so it tells the two calendars apart.
  EXPECT_NE(holidays.out.indexOf("Fronleichnam\t2027-05-27\taktiv"), -1)
      << holidays.out.toStdString();
  EXPECT_NE(holidays.out.indexOf("Tag der Deutschen Einheit\t2027-10-03\taktiv"), -1);
}

}  // namespace
}  // namespace setup_test
