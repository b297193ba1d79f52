// The command-line tool zep. The registered commands and the parser are in the other files of
// this folder; main hands them the command line. The print commands need Qt's fonts and PDF
// writer, department sort Qt's collation; Qt's libraries take longer to load than most commands
// take to run, so these commands live in a part of their own beside the tool, which main loads
// only for a call that may need them.
#include "tool/print_part.h"
#include "tool/tool.h"

int main(int argc, char** argv) {
  if (tool::MayNeedPrintPart(argc, argv)) {
    int exitCode = 0;
    if (tool::RunInPrintPart(argc, argv, exitCode)) return exitCode;
  }
  return tool::Main(argc, argv);
}
