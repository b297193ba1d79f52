// Finding, loading and running the part of the tool with the print commands.
#include "tool/print_part.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "tool/tool.h"

namespace tool {

namespace {

// The directory of the running tool, with a closing slash; empty when it cannot be told.
std::string ToolDirectory() {
  std::string path(4096, '\0');
  const ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
  if (n <= 0 || static_cast<size_t>(n) >= path.size()) return std::string();
  path.resize(static_cast<size_t>(n));
  return path.substr(0, path.rfind('/') + 1);
}

// The words of the call that are neither options nor an option's value: the command's words.
std::vector<std::string> CommandWords(int argc, const char* const* argv) {
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--program-dir") == 0) {
      ++i;
      continue;
    }
    if (argv[i][0] != '-') words.emplace_back(argv[i]);
  }
  return words;
}

// Whether the call names one of the part's commands: print ..., department sort.
bool NamesPartCommand(int argc, const char* const* argv) {
  const std::vector<std::string> words = CommandWords(argc, argv);
  return (!words.empty() && words[0] == "print") ||
         (words.size() >= 2 && words[0] == "department" && words[1] == "sort");
}

}  // namespace

bool MayNeedPrintPart(int argc, const char* const* argv) {
  if (argc <= 1) return true;  // the help
  for (int i = 1; i < argc; ++i) {
    for (const char* word : {"print", "sort", "help", "--help", "-h"}) {
      if (std::strcmp(argv[i], word) == 0) return true;
    }
  }
  return false;
}

bool RunInPrintPart(int argc, const char* const* argv, int& exitCode) {
  const std::string dir = ToolDirectory();
  // Beside the tool in a program directory; in a system installation, where the tool lies in
  // bin, in lib/zep/plugins beside it. The part's own copy of the tool is kept apart from this
  // one: nothing of it is shared.
  const std::string file = dir + kPrintPartFile;
  void* part = nullptr;
  std::string why = file + " fehlt";
  for (const std::string& candidate : {file, dir + "../lib/zep/plugins/" + kPrintPartFile}) {
    if (dir.empty()) break;
    part = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (part) break;
    if (candidate == file) why = ::dlerror();
  }
  const auto entry =
      part ? reinterpret_cast<PrintPartMain>(::dlsym(part, kPrintPartEntry)) : nullptr;
  if (!entry) {
    if (!NamesPartCommand(argc, argv)) return false;
    if (part) why = file + ": " + kPrintPartEntry + " fehlt";
    exitCode = Fail("die Befehle print und department sort sind nicht verfügbar: " + why);
    return true;
  }
  exitCode = entry(argc, argv);
  return true;
}

}  // namespace tool
