// The targets of the tool's exports: files of the system and locked files are refused, pipes,
// devices and standard output are written into, other files replaced.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <string>

#include "core/calendar/calendar.h"
#include "core/common/settings.h"
#include "core/departments/department.h"
#include "core/departments/user_file.h"
#include "core/departments/user_kinds.h"
#include "core/plans/plan.h"
#include "platform/files.h"
#include "support/run_tool.h"
#include "support/test_host.h"

namespace {

using testing_support::RunTool;
using testing_support::ScratchDir;

// Reads a FIFO to its end on another thread, as a program at its other end would.
std::future<std::string> ReadFifo(const std::string& path) {
  // The tool's open of a FIFO for writing waits until a reader has it open, so the reader needs a
  // thread of its own. The path is captured by copy because the thread can outlive this call, and
  // get() on the future waits until the writer has closed its end.
  return std::async(std::launch::async, [path] {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
}

bool IsFifo(const std::string& path) {
  // lstat looks at the name itself, so a link that leads to a FIFO does not count as one.
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// SetUp makes a department and a 2024 plan with the tool itself; the tests then run the same four
// exports against different targets.
class ExportTargetTool : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string csv = dir_.Write(
        "team.csv", "Nummer;Name;Vorname;Urlaubstage;Freie Tage\n1;Meier;Eva;30;Sa,So\n");
    ASSERT_EQ(Zep("department import " + dir_.File("VERKAUF.ABT") + " " + csv).exitCode, 0);
    ASSERT_EQ(Zep("plan new " + dir_.File("VERKAUF.ABT") + " 2024").exitCode, 0);
    // Gives the plan a period of leave, Monday to Friday, for the exports to show.
    ASSERT_EQ(
        Zep("plan mark " + dir_.File("VERKAUF.024") + " urlaub 1 1 2024-03-04 2024-03-08").exitCode,
        0);
    plan_ = dir_.File("VERKAUF.024");
  }
  // The program directory is a scratch folder the fixture puts nothing into, so the calendar is
  // named explicitly. That option goes last, so args has to begin with the command.
  testing_support::ToolResult Zep(const std::string& args) {
    return RunTool("--program-dir " + program_.Path() + " " + args + " --calendar " +
                   std::string(ZEP_PROGRAM_DIR) + "Z_KAL.KDF");
  }
  // The exports to target, each with the first bytes of what it writes.
  struct Export {
    std::string command;
    std::string start;
  };
  // Uses plan_, so it is only of use after SetUp. Only the first bytes are given, since they are
  // enough to tell the formats apart: an xlsx file is a ZIP archive and starts with PK.
  std::vector<Export> Exports(const std::string& target) const {
    return {{"print plan " + plan_ + " --pdf " + target, "%PDF"},
            {"plan ical " + plan_ + " " + target, "BEGIN:VCALENDAR"},
            {"calendar ical 2024 " + target, "BEGIN:VCALENDAR"},
            {"plan xlsx " + plan_ + " " + target, "PK"}};
  }

  ScratchDir dir_;
  ScratchDir program_;
  std::string plan_;
};

TEST_F(ExportTargetTool, FilesOfTheSystemAndLockedFilesAreRefused) {
  // Some of these files can be known only by their name, as the ones holding just "x", others only
  // by their content: arten.dat, benutzer.dat and fenster.dat carry a telling header under a
  // neutral name, and abteilung.pdf holds the bytes of a department.
  dir_.Write("KAL.KDF", zep::TCalendar().FileImage());
  dir_.Write("ZEPW.INI", "[Einstellungen]\n");
  dir_.Write("PASSWORT.ZEP", "x");
  dir_.Write("userdata.zep", "x");
  dir_.Write("arten.dat", zep::kUserKindHeader + "\n");
  dir_.Write("benutzer.dat", zep::kUserFileHeader);
  dir_.Write("ZEPW.DSK", "x");
  dir_.Write("fenster.dat", zep::kDesktopHeader);
  dir_.Write("VERKAUF.~BT", "x");
  dir_.Write("abteilung.pdf", dir_.Read("VERKAUF.ABT"));
  dir_.Write("gehalten.pdf", "%PDF-1.4 alt");
  // The lock stands beside the file under its name plus ".~LK"; its first two lines are the user
  // and the host that the refusal below names.
  dir_.Write("gehalten.pdf.~LK", "maria\n" + platform::HostName() + "\n1\n");
  ::mkdir(dir_.File("ordner").c_str(), 0755);
  // The reason is a std::string because one of them takes in the host name at run time.
  const struct Case {
    const char* name;
    std::string why;
  } cases[] = {
      {"VERKAUF.ABT", "ist eine Abteilungsdatei und wird nicht überschrieben!"},
      {"verkauf.abt", "ist eine Abteilungsdatei und wird nicht überschrieben!"},
      {"abteilung.pdf", "ist eine Abteilungsdatei und wird nicht überschrieben!"},
      {"VERKAUF.024", "ist eine Plandatei und wird nicht überschrieben!"},
      {"KAL.KDF", "ist eine Kalenderdatei und wird nicht überschrieben!"},
      {"userdata.zep",
       "ist die Datei der anwenderdefinierten Urlaubstage und wird nicht überschrieben!"},
      {"arten.dat",
       "ist die Datei der anwenderdefinierten Urlaubstage und wird nicht überschrieben!"},
      {"PASSWORT.ZEP", "ist die Benutzerdatei und wird nicht überschrieben!"},
      {"benutzer.dat", "ist die Benutzerdatei und wird nicht überschrieben!"},
      {"ZEPW.INI", "ist die Einstellungsdatei und wird nicht überschrieben!"},
      {"ZEPW.DSK", "ist die Desktop-Datei und wird nicht überschrieben!"},
      {"fenster.dat", "ist die Desktop-Datei und wird nicht überschrieben!"},
      {"VERKAUF.~BT",
       "ist eine Sicherungs-, Journal- oder Sperrdatei und wird nicht überschrieben!"},
      {"gehalten.pdf",
       "wird von maria auf " + platform::HostName() + " bearbeitet und wird nicht überschrieben!"},
      {"ordner", "ist ein Ordner, keine Datei!"},
  };
  for (const Case& c : cases) {
    const std::string target = dir_.File(c.name);
    // Stays empty where there is no such file, as for verkauf.abt on a file system that tells case
    // apart; the comparison of the bytes is then left out.
    const std::string before = platform::FileExists(target) ? dir_.Read(c.name) : "";
    for (const Export& e : Exports(target)) {
      SCOPED_TRACE(e.command);
      const auto r = Zep(e.command);
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_EQ(r.err, "zep: " + target + " " + c.why + "\n");
      if (!before.empty()) {
        // Compared after each export, so that the trace names the command that changed the file.
        EXPECT_EQ(dir_.Read(c.name), before);
      }
    }
  }
}

TEST_F(ExportTargetTool, PipesDevicesAndStandardOutputAreWrittenInto) {
  const std::string fifo = dir_.File("rohr");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const Export& e : Exports(fifo)) {
    SCOPED_TRACE(e.command);
    // Started before the tool, and anew for each export, because a reader is done once the writer
    // closes the FIFO.
    std::future<std::string> read = ReadFifo(fifo);
    const auto r = Zep(e.command);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(read.get().starts_with(e.start));
    // An export that put a new file in the target's place would leave a regular file under this
    // name.
    EXPECT_TRUE(IsFifo(fifo));
  }
  for (const Export& e : Exports("/dev/null")) {
    SCOPED_TRACE(e.command);
    EXPECT_EQ(Zep(e.command).exitCode, 0);
    struct stat st;
    ASSERT_EQ(::lstat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
  }
  for (const Export& e : Exports("-")) {
    SCOPED_TRACE(e.command);
    const auto r = Zep(e.command);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The export has to come first in the output, with no message ahead of it.
    EXPECT_TRUE(r.out.starts_with(e.start));
    EXPECT_FALSE(platform::FileExists(dir_.File("-")));
  }
}

TEST_F(ExportTargetTool, AnotherProgramsFileIsReplacedAndANewOneMade) {
  for (const Export& e : Exports(dir_.File("alt.pdf"))) {
    SCOPED_TRACE(e.command);
    // Written again each time, so that every export meets the foreign file and not the result of
    // the one before.
    dir_.Write("alt.pdf", "%PDF-1.4 alt");
    ASSERT_EQ(Zep(e.command).exitCode, 0);
    EXPECT_TRUE(dir_.Read("alt.pdf").starts_with(e.start));
  }
  // The file is removed before each export, so each has to create it; on the first round there is
  // nothing to remove. The name has no extension, so the format follows from the command alone.
  for (const Export& e : Exports(dir_.File("neu"))) {
    SCOPED_TRACE(e.command);
    ::unlink(dir_.File("neu").c_str());
    ASSERT_EQ(Zep(e.command).exitCode, 0);
    EXPECT_TRUE(dir_.Read("neu").starts_with(e.start));
  }
}

}  // namespace
