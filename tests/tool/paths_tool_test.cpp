// zep paths, and the tool reading a user's own files in the same places as the planner.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/calendar/calendar.h"
#include "platform/files.h"
#include "support/run_tool.h"
#include "support/test_host.h"

namespace {

using testing_support::OutputLines;
using testing_support::RunTool;
using testing_support::ScratchDir;

TEST(PathsTool, NamesTheFilesInUseForAWritableAndAReadOnlyProgramDirectory) {
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  dir.Write("Z_KAL.KDF", zep::TCalendar().FileImage());
  dir.Write("userdata.zep", "");
  const std::string args = "--program-dir " + dir.Path() + " paths";

  const auto own = RunTool(args);
  ASSERT_EQ(own.exitCode, 0) << own.err;
  const std::vector<std::string> ownLines = OutputLines(own.out);
  ASSERT_EQ(ownLines.size(), 7u) << own.out;
  EXPECT_EQ(ownLines[0], "Programmverzeichnis: " + dir.Path());
  EXPECT_EQ(ownLines[1], "Benutzerdateien:     im Programmverzeichnis");
  EXPECT_EQ(ownLines[2], "Einstellungen:       " + dir.File("ZEPW.INI") + " (fehlt)");
  EXPECT_EQ(ownLines[4], "Kalender:            " + dir.File("Z_KAL.KDF"));

  // Read-only, with a calendar and settings of the user's own: those are the ones in use.
  const std::string config = dir.UserRoot() + "config/zep/";
  const std::string data = dir.UserRoot() + "data/zep/";
  ASSERT_EQ(::mkdir(config.c_str(), 0700), 0);
  ASSERT_EQ(::mkdir(data.c_str(), 0700), 0);
  std::ofstream(config + "ZEPW.INI") << "[Anzeige]\n";
  std::ofstream(data + "Z_KAL.KDF") << zep::TCalendar().FileImage();
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0555), 0);
  const auto shared = RunTool(args);
  ::chmod(dir.Path().c_str(), 0755);
  ASSERT_EQ(shared.exitCode, 0) << shared.err;
  EXPECT_EQ(OutputLines(shared.out),
            (std::vector<std::string>{
                "Programmverzeichnis: " + dir.Path(),
                "Benutzerdateien:     in " + config + " und " + data,
                "Einstellungen:       " + config + "ZEPW.INI",
                "Oberfläche:          " + config + "ZEPW.DSK (fehlt)",
                "Kalender:            " + data + "Z_KAL.KDF",
                "Abwesenheitsarten:   " + dir.File("userdata.zep"),
                "Benutzerdatei:       " + dir.File("PASSWORT.ZEP") + " (fehlt)",
            }));
}

// A folder named on the command line is shown after the files; one on this machine's own disk
// gives no warning of a network mount.
TEST(PathsTool, NamesTheFolderAskedAboutAndWarnsOfNoLocalDisk) {
  ScratchDir dir(ScratchDir::AsProgramDirectory::Yes);
  ScratchDir shared;
  const auto result = RunTool("--program-dir " + dir.Path() + " paths " + shared.Path());
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<std::string> lines = OutputLines(result.out);
  ASSERT_EQ(lines.size(), 8u) << result.out;
  EXPECT_EQ(lines[7], "Ordner:              " + shared.Path());
  EXPECT_EQ(result.out.find("Warnung"), std::string::npos);
  EXPECT_EQ(result.out.find("Hinweis"), std::string::npos);
}

// A system installation keeps the programs in .../bin and the shipped data in .../share/zep;
// the tool finds that folder from its own place, as the planner does.
TEST(PathsTool, AProgramInBinBesideShareZepUsesThatFolder) {
  ScratchDir root;
  std::filesystem::create_directories(root.File("usr/bin"));
  std::filesystem::create_directories(root.File("usr/share/zep"));
  std::filesystem::copy_file(ZEP_TOOL, root.File("usr/bin/zep"));
  const std::string command = root.File("usr/bin/zep") + " paths";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[4096] = {};
  const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
  ::pclose(pipe);
  ASSERT_TRUE(read);
  EXPECT_EQ(std::string(line), "Programmverzeichnis: " + root.File("usr/share/zep/") + "\n");
}

}  // namespace
