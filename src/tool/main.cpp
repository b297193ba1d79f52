// The command-line tool zep. The registered commands and the parser are in the other files of
// this folder; main hands them the command line.
#include "tool/tool.h"

int main(int argc, char** argv) {
  return tool::Main(argc, argv);
}
