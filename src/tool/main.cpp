// The command-line tool zep: global options, subcommand dispatch and the help text.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "platform/console_host.h"
#include "platform/files.h"
#include "tool/tool.h"

namespace tool {

namespace {
std::vector<Subcommand>& Table() {
  static std::vector<Subcommand> table;
  return table;
}
}  // namespace

void Register(Subcommand command) {
  Table().push_back(std::move(command));
}
const std::vector<Subcommand>& Subcommands() {
  return Table();
}

int UsageError(const std::string& messageUtf8) {
  std::cerr << "zep: " << messageUtf8 << "\n";
  return kExitUsage;
}

int Fail(const std::string& messageUtf8) {
  std::cerr << "zep: " << messageUtf8 << "\n";
  return kExitError;
}

bool TakeOption(std::vector<std::string>& args, const std::string& name, std::string& value) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == name && i + 1 < args.size()) {
      value = args[i + 1];
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      return true;
    }
    if (args[i].rfind(name + "=", 0) == 0) {
      value = args[i].substr(name.size() + 1);
      args.erase(args.begin() + static_cast<long>(i));
      return true;
    }
  }
  return false;
}

bool TakeFlag(std::vector<std::string>& args, const std::string& name) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == name) {
      args.erase(args.begin() + static_cast<long>(i));
      return true;
    }
  }
  return false;
}

bool ParseInt(const std::string& text, int& value) {
  if (text.empty() || text.size() > 11) return false;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || v < -2147483647L || v > 2147483647L) return false;
  value = static_cast<int>(v);
  return true;
}

bool ParseIsoDate(const std::string& text, int& year, int& month, int& day) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  year = std::stoi(text.substr(0, 4));
  month = std::stoi(text.substr(5, 2));
  day = std::stoi(text.substr(8, 2));
  return true;
}

namespace {

void PrintHelp(std::FILE* out) {
  std::fprintf(out,
               "zep - Werkzeug des Urlaubsplaners für die Kommandozeile\n\n"
               "Aufruf: zep [--yes] [--program-dir VERZEICHNIS] BEFEHL ...\n\n"
               "Allgemeine Optionen:\n"
               "  --help                  diese Hilfe\n"
               "  --yes                   Rückfragen mit Ja beantworten\n"
               "  --program-dir VERZ.     Programmverzeichnis (Einstellungen und Daten)\n\n"
               "Befehle:\n");
  for (const Subcommand& c : Table()) {
    std::fprintf(out, "  %s %s\n      %s\n", c.words.c_str(), c.usage.c_str(), c.summary.c_str());
  }
  if (Table().empty()) std::fprintf(out, "  (noch keine)\n");
}

// The number of leading words of args that select command c, or 0.
size_t Matches(const Subcommand& c, const std::vector<std::string>& args) {
  size_t n = 0;
  size_t start = 0;
  while (start <= c.words.size()) {
    size_t end = c.words.find(' ', start);
    if (end == std::string::npos) end = c.words.size();
    if (n >= args.size() || args[n] != c.words.substr(start, end - start)) return 0;
    ++n;
    start = end + 1;
  }
  return n;
}

}  // namespace
}  // namespace tool

int main(int argc, char** argv) {
  using namespace tool;
  std::vector<std::string> args(argv + 1, argv + argc);
  Invocation inv;
  inv.answerYes = TakeFlag(args, "--yes");
  std::string programDir;
  if (TakeOption(args, "--program-dir", programDir)) platform::SetProgramDirectory(programDir);

  if (args.empty()) {
    PrintHelp(stderr);
    return kExitUsage;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    PrintHelp(stdout);
    return kExitOk;
  }

  const Subcommand* best = nullptr;
  size_t bestWords = 0;
  for (const Subcommand& c : Subcommands()) {
    const size_t n = Matches(c, args);
    if (n > bestWords) {
      best = &c;
      bestWords = n;
    }
  }
  if (!best) return UsageError("unbekannter Befehl \"" + args[0] + "\" (zep --help zeigt alle)");

  inv.args.assign(args.begin() + static_cast<long>(bestWords), args.end());
  if (TakeFlag(inv.args, "--help")) {
    std::printf("zep %s %s\n  %s\n", best->words.c_str(), best->usage.c_str(),
                best->summary.c_str());
    return kExitOk;
  }
  platform::ConsoleHost host(inv.answerYes);
  platform::SetHost(&host);
  const int rc = best->run(inv);
  platform::SetHost(nullptr);
  return rc;
}
