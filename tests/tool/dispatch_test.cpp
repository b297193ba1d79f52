// The command-line tool's parser: help, the exact messages of wrong arguments, options on either
// side of a command's words, and the README's list of commands.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_tool.h"
#include "support/test_host.h"

namespace {

using testing_support::OutputLines;
using testing_support::RunTool;

TEST(ToolDispatch, HelpForAllAndForOneCommand) {
  const auto all = RunTool("--help");
  EXPECT_EQ(all.exitCode, 0);
  EXPECT_EQ(all.out.rfind("zep - Werkzeug", 0), 0u) << all.out;
  EXPECT_NE(
      all.out.find(
          "\n  zep plan mark PLAN ART ERSTER LETZTER VON BIS [--year JAHR] [--calendar DATEI]\n"),
      std::string::npos);
  EXPECT_EQ(RunTool("help").out, all.out);
  EXPECT_EQ(RunTool("-h").out, all.out);

  // Without a command the help goes to standard error as a usage error.
  const auto none = RunTool("");
  EXPECT_EQ(none.exitCode, 2);
  EXPECT_EQ(none.err, all.out);

  // The help of one command, asked in every way, is the same text.
  const auto mark = RunTool("help plan mark");
  EXPECT_EQ(mark.exitCode, 0);
  EXPECT_EQ(mark.out.rfind("Aufruf: zep plan mark PLAN ART ERSTER LETZTER VON BIS", 0), 0u)
      << mark.out;
  EXPECT_NE(mark.out.find("ERSTER und LETZTER sind Mitarbeiternummern"), std::string::npos);
  EXPECT_NE(RunTool("calendar workdays --help")
                .out.find("Gezählt werden die Tage nach VON bis einschließlich BIS"),
            std::string::npos);
  for (const char* args :
       {"plan mark --help", "plan --help mark", "--help plan mark", "plan mark X urlaub --help"}) {
    SCOPED_TRACE(args);
    const auto r = RunTool(args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, mark.out);
  }

  // A group's help lists its commands only.
  const auto plan = RunTool("help plan");
  EXPECT_EQ(plan.exitCode, 0);
  EXPECT_EQ(plan.out, RunTool("plan --help").out);
  EXPECT_NE(plan.out.find("zep plan evaluate"), std::string::npos);
  EXPECT_EQ(plan.out.find("zep users"), std::string::npos);
}

// The help of every command ends with an example of its use and the meaning of its exit codes.
// (A command added later gets its example with its declaration; the list names the commands
// whose examples were written with this test.)
TEST(ToolDispatch, EveryCommandsHelpEndsWithAnExampleAndTheExitCodes) {
  std::set<std::string> withExample = {"calendar days",
                                       "calendar moon",
                                       "calendar workdays",
                                       "calendar holidays",
                                       "calendar build",
                                       "calendar ical",
                                       "department show",
                                       "department import",
                                       "department sort",
                                       "plan import",
                                       "paths",
                                       "plan new",
                                       "plan mark",
                                       "plan show",
                                       "plan evaluate",
                                       "plan carry-over",
                                       "plan xlsx",
                                       "plan ical",
                                       "unlock",
                                       "users list",
                                       "users add",
                                       "users remove",
                                       "users login",
                                       "users check",
                                       "print plan",
                                       "print evaluation",
                                       "print employees",
                                       "print statistics"};
  int commands = 0;
  for (const std::string& line : OutputLines(RunTool("--help").out)) {
    if (line.rfind("  zep ", 0) != 0) continue;
    // The command's words are the lower-case words before its arguments and options.
    std::istringstream in(line.substr(6));
    std::string words;
    for (std::string word; in >> word;) {
      if (word.find_first_not_of("abcdefghijklmnopqrstuvwxyz-") != std::string::npos ||
          word.rfind("--", 0) == 0)
        break;
      words += (words.empty() ? "" : " ") + word;
    }
    SCOPED_TRACE(words);
    ++commands;
    const auto help = RunTool("help " + words);
    EXPECT_EQ(help.exitCode, 0);
    const size_t example = help.out.find("\nBeispiel:\n  ");
    if (withExample.erase(words)) {
      EXPECT_NE(example, std::string::npos)
          << "zep help " << words << " shows no example; its declaration needs an Example line";
    }
    if (example != std::string::npos) {
      const std::string call = help.out.substr(example + 13);
      EXPECT_TRUE(call.rfind("zep " + words, 0) == 0 ||
                  call.find("| zep " + words) != std::string::npos)
          << call;
    }
    const size_t end = help.out.rfind("\nEnde: 0 ");
    ASSERT_NE(end, std::string::npos) << help.out;
    if (example != std::string::npos) {
      EXPECT_GT(end, example);
    }
    EXPECT_NE(help.out.find("2 falscher Aufruf.\n", end), std::string::npos);
  }
  EXPECT_GE(commands, 26);
  EXPECT_TRUE(withExample.empty()) << "not listed by zep --help: " << *withExample.begin();
}

TEST(ToolDispatch, WrongArgumentsNameTheWordAtFault) {
  const std::string markUsage =
      " (Aufruf: zep plan mark PLAN ART ERSTER LETZTER VON BIS [--year JAHR] [--calendar DATEI])\n";
  const std::string longWord(100000, 'f');
  struct Case {
    std::string args;
    std::string err;
  } cases[] = {
      {"no-such-command", "zep: unbekannter Befehl \"no-such-command\" (zep --help zeigt alle)\n"},
      // A word of any length is quoted by its first 60 characters.
      {longWord,
       "zep: unbekannter Befehl \"" + longWord.substr(0, 60) + "…\" (zep --help zeigt alle)\n"},
      {"plan mark X " + longWord + " 1 2 2023-05-02 2023-05-03",
       "zep: plan mark: ART \"" + longWord.substr(0, 60) +
           "…\": urlaub, sonderurlaub, arbeitstag, halbtag, frei, fehltag, sperre, "
           "sperre-aufheben oder 1 bis 8 erwartet\n"},
      {"plan frob X", "zep: plan: unbekannter Befehl \"frob\" (zep help plan zeigt alle)\n"},
      {"plan", "zep: plan: Befehl fehlt (zep help plan zeigt alle)\n"},
      {"help plan nix", "zep: help: unbekannter Befehl \"plan nix\" (zep --help zeigt alle)\n"},
      {"plan mark X urlaub 1 2 2023-05-02", "zep: plan mark: BIS fehlt" + markUsage},
      {"plan mark X urlaub 1 2 2023-05-02 2023-05-03 7",
       "zep: plan mark: überzähliges Wort \"7\"" + markUsage},
      {"plan mark X ferien 1 2 2023-05-02 2023-05-03",
       "zep: plan mark: ART \"ferien\": urlaub, sonderurlaub, arbeitstag, halbtag, frei, fehltag, "
       "sperre, sperre-aufheben oder 1 bis 8 erwartet\n"},
      {"plan mark X urlaub eins 2 2023-05-02 2023-05-03",
       "zep: plan mark: ERSTER \"eins\": Mitarbeiternummer von -32768 bis 32767 erwartet\n"},
      {"plan mark X urlaub 1 2 3.5.2023 2.5.2023",
       "zep: plan mark: BIS \"2.5.2023\" liegt vor VON \"3.5.2023\"\n"},
      // A date in its form that names no day, and one that has no form.
      {"plan mark X urlaub 1 2 29.2.2023 1.3.2023",
       "zep: plan mark: VON \"29.2.2023\": diesen Tag gibt es nicht\n"},
      {"plan mark X urlaub 1 2 2023-04-31 1.5.2023",
       "zep: plan mark: VON \"2023-04-31\": diesen Tag gibt es nicht\n"},
      {"plan mark X urlaub 1 2 1.1.1500 1.3.2023",
       "zep: plan mark: VON \"1.1.1500\": Jahr von 1582 bis 2399 erwartet\n"},
      {"plan mark X urlaub 1 2 2023-5-2 1.3.2023",
       "zep: plan mark: VON \"2023-5-2\": Datum von 1582 bis 2399 als JJJJ-MM-TT, T.M.JJJJ oder "
       "T.M.JJ erwartet\n"},
      // The printouts cannot run without the file they write.
      {"print plan X",
       "zep: print plan: --pdf DATEI fehlt (Aufruf: zep print plan PLAN [--year JAHR] --pdf DATEI "
       "[--month M] [--no-colour] [--calendar DATEI])\n"},
      // A missing value, at the end and before another option.
      {"plan evaluate X --month", "zep: plan evaluate: Option --month ohne Wert\n"},
      {"plan evaluate X --month --csv", "zep: plan evaluate: Option --month ohne Wert\n"},
      {"plan evaluate --month 13 X",
       "zep: plan evaluate: --month \"13\": Monat von 1 bis 12 erwartet\n"},
      {"plan evaluate X --month 1 --month 2",
       "zep: plan evaluate: Option --month mehrfach angegeben\n"},
      {"plan evaluate X --bogus", "zep: plan evaluate: unbekannte Option \"--bogus\"\n"},
      // An option of another command is as unknown here, wherever it stands.
      {"plan show X --csv", "zep: plan show: unbekannte Option \"--csv\"\n"},
      {"--csv plan show X", "zep: plan show: unbekannte Option \"--csv\"\n"},
      {"users login vielleicht", "zep: users login: on|off \"vielleicht\": on oder off erwartet\n"},
      {"--program-dir /nicht/da users list",
       "zep: --program-dir \"/nicht/da\": Verzeichnis nicht gefunden\n"},
      {"plan new ABT 1500",
       "zep: plan new: JAHR \"1500\" liegt nicht im Kalenderbereich (1582 bis "
       "2399)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const auto r = RunTool(c.args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

TEST(ToolDispatch, NothingIsLoadedBeforeTheArgumentsAreValid) {
  // Neither the missing calendar nor the missing plan is reported: the wrong
  // date is found first, and nothing is read or written.
  testing_support::ScratchDir dir;
  const auto r = RunTool("--program-dir " + dir.Path() + " plan mark " + dir.File("FEHLT.023") +
                         " urlaub 1 1 30.2.2023 1.3.2023 --calendar " + dir.File("FEHLT.KDF"));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err, "zep: plan mark: VON \"30.2.2023\": diesen Tag gibt es nicht\n");
}

TEST(ToolDispatch, OptionsStandBeforeOrAfterTheCommandsWords) {
  const std::string file = std::string(ZEP_PROGRAM_DIR) + "PASSWORT.ZEP";
  for (const std::string& args : {"users list --file " + file, "users --file " + file + " list",
                                  "--file " + file + " users list", "users list --file=" + file,
                                  "--yes users list --file " + file + " --yes"}) {
    SCOPED_TRACE(args);
    const auto r = RunTool(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "Anmeldung\taus\n");
  }
}

// The README lists the commands as the help does, so the two cannot drift apart.
TEST(ToolDispatch, ReadmeListsTheCommandsOfTheHelp) {
  std::ifstream in(std::string(ZEP_SOURCE_DIR) + "/README.md");
  std::stringstream readme;
  readme << in.rdbuf();
  std::vector<std::string> documented;
  bool inSection = false;
  for (const std::string& line : OutputLines(readme.str())) {
    if (line.rfind("## ", 0) == 0) inSection = line == "## The command-line tool";
    if (inSection && line.rfind("    zep ", 0) == 0) documented.push_back(line.substr(4));
  }
  std::vector<std::string> helped;
  for (const std::string& line : OutputLines(RunTool("--help").out)) {
    if (line.rfind("  zep ", 0) == 0) helped.push_back(line.substr(2));
  }
  EXPECT_FALSE(helped.empty());
  EXPECT_EQ(documented, helped) << "the README's section \"The command-line tool\" lists each "
                                   "usage line of zep --help, indented by four blanks";
}

}  // namespace
