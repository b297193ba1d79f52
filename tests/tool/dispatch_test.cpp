// The command-line tool's dispatcher: help, unknown commands and exit codes.
#include <gtest/gtest.h>

#include <string>

#include "support/run_tool.h"

namespace {

using testing_support::RunTool;

TEST(ToolDispatch, HelpUsageErrorsAndExitCodes) {
  struct Case {
    const char* args;
    int exitCode;
    const char* mustContain;  // in standard output or standard error
  } cases[] = {
      {"--help", 0, "Aufruf: zep"},
      {"", 2, "Befehle:"},
      {"no-such-command", 2, "unbekannter Befehl \"no-such-command\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = RunTool(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_NE((r.out + r.err).find(c.mustContain), std::string::npos) << r.out << r.err;
  }
}

}  // namespace
