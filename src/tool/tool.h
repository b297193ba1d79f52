// The subcommands of the command-line tool, their declaration for the parser, and the helpers
// they share.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/dates/dates.h"

namespace zep {
class TCalendar;
}

namespace tool {

// Exit codes of the tool.
constexpr int kExitOk = 0;
constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

// What the parser checks a word against before the command runs. A value
// that fails its check is a usage error naming the word; the command itself
// receives only values that passed.
struct ValueKind {
  enum class Type { Text, Number, Date, Choice };
  Type type = Type::Text;
  int min = 0;  // Number: the range
  int max = 0;
  std::vector<std::string> choices;  // Choice: the words, compared without regard to case
  std::string expected;              // what the error message says is expected (UTF-8)

  static ValueKind Text() { return {}; }
  // A whole number from min to max; expected names what it is, such as "Monat".
  static ValueKind Number(int min, int max, const std::string& what = "Zahl");
  // A day from 1582 to 2399 as JJJJ-MM-TT, T.M.JJJJ or T.M.JJ.
  static ValueKind Date();
  // One of the words; its position in the list is its number.
  static ValueKind Choice(std::vector<std::string> words);
};

// A word of the command line that the command expects at its place.
struct Positional {
  std::string name;  // as the usage shows it, such as "PLAN"
  ValueKind kind;
  bool optional = false;  // only trailing words may be optional
};

// An option such as "--calendar DATEI" or the flag "--csv".
struct OptionSpec {
  std::string name;       // with its dashes
  std::string valueName;  // empty for a flag
  std::string help;       // one line (UTF-8)
  ValueKind kind;
  bool repeatable = false;
  bool required = false;  // the command cannot run without it
};

class Arguments;

// A subcommand as it is registered: its words, what it expects and what it runs.
struct Command {
  std::string words;    // such as "calendar days"
  std::string summary;  // one line (UTF-8)
  std::vector<Positional> positionals;
  std::vector<OptionSpec> options;
  // Pairs of date positionals (first, last) that must not run backwards.
  std::vector<std::pair<std::string, std::string>> ranges;
  std::vector<std::string> notes;     // further lines of "zep help COMMAND"
  std::vector<std::string> examples;  // the lines under "Beispiel:", each a call with what it does
  std::string exitCodes;  // what the exit codes mean, when not the tool's usual 0, 1 and 2
  std::function<int(const Arguments&)> run;

  Command(std::string commandWords, std::string oneLine);
  Command& Arg(std::string name, ValueKind kind = ValueKind::Text());
  Command& OptionalArg(std::string name, ValueKind kind = ValueKind::Text());
  Command& Option(std::string name, std::string valueName, std::string help,
                  ValueKind kind = ValueKind::Text());
  Command& RepeatableOption(std::string name, std::string valueName, std::string help,
                            ValueKind kind = ValueKind::Text());
  // An option that must be given, such as the "--pdf DATEI" of the printouts.
  Command& RequiredOption(std::string name, std::string valueName, std::string help,
                          ValueKind kind = ValueKind::Text());
  Command& Flag(std::string name, std::string help);
  // The option "--calendar DATEI" of every command that works with a calendar.
  Command& CalendarOption();
  Command& Range(std::string first, std::string last);
  Command& Note(std::string line);
  // A line of the example at the end of "zep help COMMAND".
  Command& Example(std::string line);
  // The meaning of the exit codes, such as "0 angenommen, 1 abgelehnt, 2 falscher Aufruf".
  Command& ExitCodes(std::string text);
  Command& Run(std::function<int(const Arguments&)> function);

  // "plan mark PLAN ART ... [--calendar DATEI]": the words, the positionals and the options.
  std::string Usage() const;
};

// The checked words and options of one call, by the names of the registration.
class Arguments {
 public:
  // A positional or the (last) value of an option; empty when not given.
  const std::string& Text(const std::string& name) const;
  // Whether a positional, an option or a flag was given.
  bool Has(const std::string& name) const;
  // The number of a Number positional or option, or the position of a Choice.
  int Number(const std::string& name) const;
  // The day of a Date positional or option.
  zep::JulianDay Date(const std::string& name) const;
  // Every value of a repeatable option, in the order given.
  const std::vector<std::string>& Values(const std::string& name) const;
  // The option's value when given.
  std::optional<std::string> Option(const std::string& name) const;

  bool answerYes = false;  // --yes: questions are answered yes

  // Filled by the parser.
  std::map<std::string, std::vector<std::string>> values;
  std::map<std::string, int> numbers;
};

// Registers a subcommand; used through a static Registrar in each file.
void Register(Command command);
const std::vector<Command>& Commands();

struct Registrar {
  explicit Registrar(Command command) { Register(std::move(command)); }
};

// Parses argv against the registered commands and runs the chosen one; the
// whole tool's main. Nothing is read or loaded before every word has passed.
int Main(int argc, const char* const* argv);

// The help of all commands, or of the commands under the given words ("plan", "plan mark").
std::string HelpText(const std::string& words = std::string());

// Prints "zep: message" to standard error and returns kExitUsage.
int UsageError(const std::string& messageUtf8);
// Prints "zep: message" to standard error and returns kExitError.
int Fail(const std::string& messageUtf8);

// Parses a whole decimal integer; false when malformed.
bool ParseInt(const std::string& text, int& value);
// The text without blanks, tabs and carriage returns at either end.
std::string Trim(const std::string& text);
// Parses a date as JJJJ-MM-TT, T.M.JJJJ or T.M.JJ (a two-digit year up to 79
// is 20xx, from 80 on 19xx, as the planner's date fields read it); false
// when malformed or not a valid day from 1582 to 2399.
bool ParseToolDate(const std::string& text, zep::JulianDay& day);
// A day as JJJJ-MM-TT.
std::string IsoDate(zep::JulianDay day);

// A department file's name with ".ABT" added when it has no extension; empty
// (after message 202) when its extension is another one.
std::string DepartmentName(const std::string& name);

// What to do when there is no default calendar at all.
enum class MissingCalendar { Report, Ignore };

// The calendar of --calendar FILE, or else the default calendar found as at
// the planner's start-up; empty when it cannot be used (the messages have
// gone to standard error) or, with Ignore, silently when no --calendar is
// given and there is no default calendar.
std::unique_ptr<zep::TCalendar> LoadToolCalendar(const Arguments& args, MissingCalendar missing);
// Makes CurrentCalendar() that way. Without --calendar a missing default
// calendar is no error unless missing is Report.
bool OpenToolCalendar(const Arguments& args, MissingCalendar missing);

}  // namespace tool
