// The distribution as the dist target makes it, installed without windows: the installed
// program directory works, and the archives end with the marker.
#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <map>

#include "setup_fixture.h"

namespace setup_test {
namespace {

// The code stays -1 unless a process ran and ended normally. The field order matters, because
// Execute fills the struct by position.
struct Result {
  int exitCode = -1;
  QString out, err;
};

// Runs a program to its end without a display and collects what it printed. A crash is returned as
// -1, so it can't pass for the 0 or the 1 that the tests expect. The two display variables are
// taken out because a desktop session would otherwise hand them on to the child.
Result Execute(const QString& program, const QStringList& args, const QString& dataHome = {}) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove("DISPLAY");
  env.remove("WAYLAND_DISPLAY");
  // Without a data home the child keeps the inherited XDG_DATA_HOME; passing one sends the menu
  // files into the test's temporary directory.
  if (!dataHome.isEmpty()) env.insert("XDG_DATA_HOME", dataHome);
  process.setProcessEnvironment(env);
  process.start(program, args);
  EXPECT_TRUE(process.waitForFinished(120000)) << program.toStdString();
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

// Lists the entry names in stored order, which the check for the last entry relies on. An archive
// that can't be opened gives an empty list.
QStringList EntriesOf(const QString& path) {
  QStringList names;
  archive* a = archive_read_new();
  archive_read_support_filter_all(a);
  archive_read_support_format_all(a);
  if (archive_read_open_filename(a, QFile::encodeName(path).constData(), 65536) == ARCHIVE_OK) {
    archive_entry* entry = nullptr;
    // Only headers are read; libarchive skips the data in between. The end of the archive and a
    // read error both end the loop, so a broken archive gives a shorter list.
    while (archive_read_next_header(a, &entry) == ARCHIVE_OK)
      names.push_back(QString::fromUtf8(archive_entry_pathname(entry)));
  }
  archive_read_free(a);
  return names;
}

TEST(Distribution, InstallsUnattendedIntoAWorkingProgramDirectory) {
  QTemporaryDir work;
  const QString dist = work.filePath("dist");
  // CMake's script mode needs the definitions in front of -P. The program directory is joined to
  // its option as adjacent string literals.
  const Result made = Execute(ZEP_CMAKE, {"-DPROGRAM_DIR=" ZEP_PROGRAM_DIR, "-DOUT=" + dist,
                                          "-DVERSION=1.0", "-P", ZEP_MAKE_DIST});
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
  // entryList sorts by name, so the expected list is alphabetical, and one extra file fails the
  // comparison.
  EXPECT_EQ(QDir(dist).entryList(QDir::Files),
            (QStringList{"zep1.tar.gz", "zep2.tar.gz", "zepw-setup"}));
  EXPECT_EQ(EntriesOf(dist + "/zep1.tar.gz"), (QStringList{"zepw", "zep", "zep-print.so"}));
  const QStringList data = EntriesOf(dist + "/zep2.tar.gz");
  // back() on an empty list is undefined, so the test has to stop here.
  ASSERT_FALSE(data.isEmpty());
  EXPECT_EQ(data.back(), "ZEPW.VER");
  for (const char* name :
       {"Z_BRDKAL.KDF", "Z_AKAL.KDF", "Z_CHKAL.KDF", "Z_DE_BY.KDF", "Z_AT_9.KDF", "Z_CH_ZH.KDF",
        "userdata.zep", "PASSWORT.ZEP", "ZEPW.HLP", "HANDBUCH.HTML", "zepw.svg", "BEISPIEL.CSV",
        "handbuch-hauptfenster.png", "handbuch-vorschau.png"}) {
    EXPECT_TRUE(data.contains(name)) << name;
  }
  // The default calendar is made during installation from the chosen one, so the archive must not
  // bring its own.
  EXPECT_FALSE(data.contains("Z_KAL.KDF"));

  // Neither folder of this path exists yet, so the installer has to make the parent as well.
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
  // Corpus Christi is no nationwide holiday, so its active state shows that the Bavarian calendar
  // was read. Easter 2027 falls on 28 March, and 60 days later is 27 May.
  EXPECT_NE(holidays.out.indexOf("Fronleichnam\t2027-05-27\taktiv"), -1)
      << holidays.out.toStdString();
  EXPECT_NE(holidays.out.indexOf("Tag der Deutschen Einheit\t2027-10-03\taktiv"), -1);
  // Its print commands come from the part installed beside it: a missing plan is reported as
  // such, not as commands that are not there.
  const Result print =
      Execute(dir + "/zep", {"print", "plan", dir + "/FEHLT.027", "--pdf", work.filePath("x.pdf")});
  EXPECT_EQ(print.exitCode, 1);
  EXPECT_NE(print.err.indexOf("nicht gefunden"), -1) << print.err.toStdString();
  EXPECT_EQ(print.err.indexOf("nicht verfügbar"), -1) << print.err.toStdString();
}

// Every file below dir with its bytes.
std::map<QString, QByteArray> Snapshot(const QString& dir) {
  // The keys are paths relative to dir, so comparing two snapshots finds added, removed and
  // changed files alike.
  std::map<QString, QByteArray> files;
  for (const QString& name : FilesBelow(dir)) files[name] = ReadBytes(dir + "/" + name);
  return files;
}

// A damaged distribution over a working installation: four bytes changed in the middle of an
// archive, or the archive cut short. Each is refused with exit code 1 and the archive named,
// and the installation stays byte for byte as it was.
TEST(Distribution, ADamagedArchiveLeavesTheInstallationAsItWas) {
  QTemporaryDir work;
  const QString dist = work.filePath("dist");
  const Result made = Execute(ZEP_CMAKE, {"-DPROGRAM_DIR=" ZEP_PROGRAM_DIR, "-DOUT=" + dist,
                                          "-DVERSION=1.0", "-P", ZEP_MAKE_DIST});
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
  const QString dir = work.filePath("ZEP");
  const QStringList install = {"--unattended", "--target", dir, "--no-menu"};
  ASSERT_EQ(Execute(dist + "/zepw-setup", install).exitCode, 0);
  const std::map<QString, QByteArray> before = Snapshot(dir);
  // An empty snapshot would equal another empty one and prove nothing.
  ASSERT_GT(before.size(), 10u);

  enum class Damage { ChangedBytes, Truncated };
  for (const QString archive : {"zep1.tar.gz", "zep2.tar.gz"}) {
    for (const Damage damage : {Damage::ChangedBytes, Damage::Truncated}) {
      SCOPED_TRACE(archive.toStdString() +
                   (damage == Damage::ChangedBytes ? ": changed bytes" : ": truncated"));
      const QString copy = work.filePath("damaged");
      // QFile::copy refuses to overwrite, so each of the four cases starts with a fresh folder,
      // which also drops the previous damage.
      QDir(copy).removeRecursively();
      ASSERT_TRUE(QDir().mkpath(copy));
      for (const QString name : {"zepw-setup", "zep1.tar.gz", "zep2.tar.gz"})
        ASSERT_TRUE(QFile::copy(dist + "/" + name, copy + "/" + name));
      QByteArray bytes = ReadBytes(copy + "/" + archive);
      if (damage == Damage::ChangedBytes) {
        // XOR with a nonzero value changes each byte whatever it was: 0x00 becomes 0x55, 0xFF
        // becomes 0xAA. In an archive of 1000 bytes these are bytes 500 to 503; the size stays the
        // same.
        for (int i = 0; i < 4; ++i)
          bytes[bytes.size() / 2 + i] = char(bytes[bytes.size() / 2 + i] ^ 0x55);
      } else {
        // An archive of 3000 bytes keeps its first 2000.
        bytes.truncate(bytes.size() * 2 / 3);
      }
      WriteBytes(copy + "/" + archive, bytes);
      const Result result = Execute(copy + "/zepw-setup", install);
      EXPECT_EQ(result.exitCode, 1) << result.out.toStdString();
      EXPECT_NE(result.err.indexOf(archive), -1) << result.err.toStdString();
      EXPECT_EQ(result.out.indexOf("abgeschlossen"), -1);
      // Compared as a plain truth value, so a failure doesn't print the contents of the files.
      EXPECT_TRUE(Snapshot(dir) == before);
    }
  }
}

}  // namespace
}  // namespace setup_test
