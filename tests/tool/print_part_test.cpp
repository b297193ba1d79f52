// The commands that need Qt as a part of their own: the tool starts without Qt, and without the
// part only the print commands and department sort are missing, with a message that says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/run_tool.h"
#include "support/test_host.h"

namespace {

using testing_support::RunProgram;
using testing_support::RunTool;

TEST(ToolPrintPart, TheToolLinksNoQtLibrary) {
  // The dynamic loader lists the libraries the tool needs instead of running it.
  const auto r = RunProgram("env", "LD_TRACE_LOADED_OBJECTS=1 " + std::string(ZEP_TOOL));
  ASSERT_NE(r.out.find("libc.so"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("libQt6"), std::string::npos) << r.out;
}

TEST(ToolPrintPart, WithoutThePartOnlyItsCommandsAreMissing) {
  testing_support::ScratchDir dir;
  const std::string tool = dir.File("zep");
  std::filesystem::copy_file(ZEP_TOOL, tool);
  const std::string programDir = std::filesystem::path(ZEP_TOOL).parent_path().string();

  for (const std::string& args : {"print plan X.024 --pdf " + dir.File("x.pdf"),
                                  std::string("--yes department sort X.ABT")}) {
    SCOPED_TRACE(args);
    const auto r = RunProgram(tool, args);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.rfind("zep: die Befehle print und department sort sind nicht verfügbar: ", 0),
              0u)
        << r.err;
    EXPECT_NE(r.err.find("zep-print.so"), std::string::npos) << r.err;
  }

  const auto holidays = RunProgram(tool, "--program-dir " + programDir + " calendar holidays 2027");
  EXPECT_EQ(holidays.exitCode, 0) << holidays.err;
  EXPECT_EQ(holidays.out, RunTool("--program-dir " + programDir + " calendar holidays 2027").out);

  // The help lists every other command.
  const auto help = RunProgram(tool, "--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("zep calendar holidays"), std::string::npos);
  EXPECT_EQ(help.out.find("zep print plan"), std::string::npos);
  EXPECT_EQ(help.out.find("zep department sort"), std::string::npos);
  const auto full = RunTool("--help");
  EXPECT_NE(full.out.find("zep print plan"), std::string::npos);
  EXPECT_NE(full.out.find("zep department sort"), std::string::npos);
}

}  // namespace
