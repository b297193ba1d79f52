// The part of the tool with the commands that need Qt, the print commands and department sort
// (which sorts names by Qt's German collation): a library beside the tool that holds the whole
// tool together with them, loaded only for the calls that may run or list them.
#pragma once

namespace tool {

// The file name of the part, looked for in the tool's own directory, then in ../lib/zep/plugins.
constexpr const char* kPrintPartFile = "zep-print.so";
// The function the part offers: the whole tool's Main with the part's commands registered.
constexpr const char* kPrintPartEntry = "zep_print_main";
using PrintPartMain = int (*)(int argc, const char* const* argv);

// Whether the call may need the part: any word "print" or "sort" (a command of the part, or only
// a file of that name, which the part handles as well as the tool), and the help, which lists
// its commands.
bool MayNeedPrintPart(int argc, const char* const* argv);
// Runs the call in the part and gives its exit code. False when the part is not there or
// cannot be loaded; for a command of the part that is a message and exitCode is set, otherwise
// the tool goes on without the part.
bool RunInPrintPart(int argc, const char* const* argv, int& exitCode);

}  // namespace tool
