// The entry of the part of the tool with the commands that need Qt (see print_part.h): the tool's
// Main, run with every command of the tool and those of cmd_print.cpp and cmd_department_sort.cpp
// registered.
#include "tool/print_part.h"
#include "tool/tool.h"

extern "C" __attribute__((visibility("default"))) int zep_print_main(int argc,
                                                                     const char* const* argv) {
  return tool::Main(argc, argv);
}
