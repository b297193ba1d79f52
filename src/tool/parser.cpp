// The command line of zep: the registered commands become one CLI11 parser, and every word is
// checked against its declaration before a command runs.
//
// CLI11 finds the subcommand's words, takes the options with their values (also as
// --name=value) and keeps the positionals in order. Every option of every command is declared
// at the top level, so that subcommands pass it upwards and it may stand before or after the
// subcommand's words; afterwards the parser refuses an option that the chosen command does not
// declare. CLI11 leaves the unknown words to us, so every message is German and names the word
// at fault.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <optional>
#include <set>

#include "core/common/format.h"
#include "core/common/journal.h"
#include "core/common/separated_pieces.h"
#include "core/common/texts.h"
#include "core/dates/date_text.h"
#include "core/engine/engine_context.h"
#include "platform/console_host.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tool/tool.h"

namespace tool {

// ---- Declarations ------------------------------------------------------

ValueKind ValueKind::Number(int min, int max, const std::string& what) {
  // Both bounds are allowed values. The text in expected becomes the end of the error message:
  // "Mitarbeiternummer von -32768 bis 32767 erwartet".
  ValueKind kind;
  kind.type = Type::Number;
  kind.min = min;
  kind.max = max;
  kind.expected = what + " von " + std::to_string(min) + " bis " + std::to_string(max);
  return kind;
}

ValueKind ValueKind::Date() {
  ValueKind kind;
  kind.type = Type::Date;
  kind.expected = "Datum von 1582 bis 2399 als JJJJ-MM-TT, T.M.JJJJ oder T.M.JJ";
  return kind;
}

ValueKind ValueKind::Choice(std::vector<std::string> words) {
  ValueKind kind;
  kind.type = Type::Choice;
  for (size_t i = 0; i < words.size(); ++i) {
    // Joins the words for the message: the three roles give "mitarbeiter, genehmiger oder
    // verwaltung", and two words are joined by "oder" alone.
    if (i) kind.expected += i + 1 == words.size() ? " oder " : ", ";
    kind.expected += words[i];
  }
  // Moved only now, since the loop above still reads the words.
  kind.choices = std::move(words);
  return kind;
}

Command::Command(std::string commandWords, std::string oneLine)
    : words(std::move(commandWords)), summary(std::move(oneLine)) {}

Command& Command::Arg(std::string name, ValueKind kind) {
  // Positionals are filled from left to right, so the order of the calls is the order on the
  // command line, and optional ones belong at the end.
  positionals.push_back({std::move(name), std::move(kind), false});
  return *this;
}

Command& Command::OptionalArg(std::string name, ValueKind kind) {
  positionals.push_back({std::move(name), std::move(kind), true});
  return *this;
}

Command& Command::Option(std::string name, std::string valueName, std::string help,
                         ValueKind kind) {
  options.push_back({std::move(name), std::move(valueName), std::move(help), std::move(kind)});
  return *this;
}

Command& Command::RepeatableOption(std::string name, std::string valueName, std::string help,
                                   ValueKind kind) {
  Option(std::move(name), std::move(valueName), std::move(help), std::move(kind));
  // Relies on Option having just appended its entry at the end of the list.
  options.back().repeatable = true;
  return *this;
}

Command& Command::RequiredOption(std::string name, std::string valueName, std::string help,
                                 ValueKind kind) {
  Option(std::move(name), std::move(valueName), std::move(help), std::move(kind));
  options.back().required = true;
  return *this;
}

Command& Command::Flag(std::string name, std::string help) {
  // An empty value name is the mark of a flag. The parser, Usage and CommandHelp all go by it, so
  // an option that takes a value must have a value name.
  options.push_back({std::move(name), std::string(), std::move(help), ValueKind::Text()});
  return *this;
}

Command& Command::Range(std::string first, std::string last) {
  // Holds the names of two dates that Check compares once all values are stored; the last may not
  // lie before the first.
  ranges.emplace_back(std::move(first), std::move(last));
  return *this;
}

Command& Command::Note(std::string line) {
  notes.push_back(std::move(line));
  return *this;
}

Command& Command::Example(std::string line) {
  examples.push_back(std::move(line));
  return *this;
}

Command& Command::ExitCodes(std::string text) {
  exitCodes = std::move(text);
  return *this;
}

Command& Command::Run(std::function<int(const Arguments&)> function) {
  run = std::move(function);
  return *this;
}

// Builds the call for help and error messages: positionals first, then options, with brackets
// around what may be left out. "plan ical" shows its repeatable option as "[--employee
// NUMMER]...".
std::string Command::Usage() const {
  std::string usage = words;
  for (const Positional& p : positionals) usage += p.optional ? " [" + p.name + "]" : " " + p.name;
  for (const OptionSpec& o : options) {
    const std::string option = o.name + (o.valueName.empty() ? "" : " " + o.valueName);
    usage += o.required ? " " + option : " [" + option + "]";
    if (o.repeatable) usage += "...";
  }
  return usage;
}

Command& Command::CalendarOption() {
  return Option("--calendar", "DATEI", "die Kalenderdatei statt des Standardkalenders Z_KAL.KDF");
}

namespace {
// Text and Values return references, so for an absent name they need objects that outlive the
// call.
const std::string kEmpty;
const std::vector<std::string> kNone;

std::vector<Command>& Table() {
  // A static inside the function exists as soon as the first registration needs it. The commands
  // register from global objects in several source files, whose order of construction is not
  // fixed.
  static std::vector<Command> table;
  return table;
}
}  // namespace

void Register(Command command) {
  // Growing the vector can move its commands. All registrations must therefore be done before a
  // Parser exists, because it keeps pointers to them.
  Table().push_back(std::move(command));
}

const std::vector<Command>& Commands() {
  return Table();
}

// ---- Values ------------------------------------------------------------

const std::string& Arguments::Text(const std::string& name) const {
  const auto it = values.find(name);
  // For a repeated option this is the last value given; Values returns them all.
  return it == values.end() || it->second.empty() ? kEmpty : it->second.back();
}

bool Arguments::Has(const std::string& name) const {
  const auto it = values.find(name);
  return it != values.end() && !it->second.empty();
}

int Arguments::Number(const std::string& name) const {
  const auto it = numbers.find(name);
  // The 0 for an absent name looks like a real 0 or the first word of a choice, so ask Has first
  // where the difference matters.
  return it == numbers.end() ? 0 : it->second;
}

zep::JulianDay Arguments::Date(const std::string& name) const {
  // Dates share the table of numbers, as day numbers stored by CheckValue.
  return Number(name);
}

const std::vector<std::string>& Arguments::Values(const std::string& name) const {
  const auto it = values.find(name);
  return it == values.end() ? kNone : it->second;
}

std::optional<std::string> Arguments::Option(const std::string& name) const {
  if (!Has(name)) return std::nullopt;
  return Text(name);
}

int UsageError(const std::string& messageUtf8) {
  std::cerr << "zep: " << messageUtf8 << "\n";
  return kExitUsage;
}

// Returns the exit code, so that a command can report and leave in one statement. UsageError
// differs only in its code, which stands for a wrong call.
int Fail(const std::string& messageUtf8) {
  std::cerr << "zep: " << messageUtf8 << "\n";
  return kExitError;
}

std::string Trim(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool ParseInt(const std::string& text, int& value) {
  // Eleven characters are enough for "-2147483647", the longest number accepted, and the limit is
  // checked before strtol runs.
  if (text.empty() || text.size() > 11) return false;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // A rest after the digits makes the text invalid: "12a" stops at "a". Without any digit, as in
  // "-", strtol stops at the start and the same test refuses it. value keeps its old content on
  // failure.
  if (*end != '\0' || v < -2147483647L || v > 2147483647L) return false;
  value = static_cast<int>(v);
  return true;
}

bool ParseToolDate(const std::string& text, zep::JulianDay& day) {
  return zep::ParseDateText(text, day);
}

std::string IsoDate(zep::JulianDay day) {
  int16_t d, m, y;
  zep::JulianDayToDate(day, d, m, y);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
  return text;
}

// ---- Help --------------------------------------------------------------

namespace {

constexpr const char* kGlobalUsage = "zep [--yes] [--program-dir VERZEICHNIS] BEFEHL ...";

// Whether command belongs under the words ("plan" covers "plan mark").
bool Covers(const std::string& words, const Command& command) {
  // The added blank keeps whole words together: "plan" covers "plan ical" but would not cover a
  // command starting with "planner".
  return words.empty() || command.words == words || command.words.rfind(words + " ", 0) == 0;
}

std::string CommandHelp(const Command& c) {
  std::string text = "Aufruf: zep " + c.Usage() + "\n  " + c.summary + "\n";
  for (const std::string& note : c.notes) text += "  " + note + "\n";
  if (!c.options.empty()) {
    text += "\nOptionen:\n";
    for (const OptionSpec& o : c.options) {
      std::string name = o.name + (o.valueName.empty() ? "" : " " + o.valueName);
      // The subtraction is unsigned, so it may only run for short names. "--file DATEI" has 12
      // characters and gets 10 blanks; a longer name simply pushes its help text to the right.
      if (name.size() < 22) name.append(22 - name.size(), ' ');
      text += "  " + name + "  " + o.help + "\n";
    }
  }
  if (!c.examples.empty()) {
    text += "\nBeispiel:\n";
    for (const std::string& example : c.examples) text += "  " + example + "\n";
  }
  text +=
      "\nEnde: " +
      (c.exitCodes.empty() ? std::string("0 erledigt, 1 Fehler bei der Arbeit, 2 falscher Aufruf")
                           : c.exitCodes) +
      ".\n";
  return text;
}

}  // namespace

std::string HelpText(const std::string& words) {
  for (const Command& c : Commands()) {
    // Full command words give the detailed help. Anything else, such as "plan" or no words, falls
    // through to the list of commands below.
    if (c.words == words) return CommandHelp(c);
  }
  std::string text;
  if (words.empty()) {
    text +=
        "zep - Werkzeug des Urlaubsplaners für die Kommandozeile\n\n"
        "Aufruf: " +
        std::string(kGlobalUsage) +
        "\n"
        "        zep help BEFEHL  oder  zep BEFEHL --help: die Hilfe eines Befehls\n\n"
        "Allgemeine Optionen:\n"
        "  --help, -h              diese Hilfe\n"
        "  --yes                   Rückfragen mit Ja beantworten\n"
        "  --program-dir VERZ.     Programmverzeichnis (Einstellungen und Daten)\n\n";
  }
  // The commands of one group stand together in the order of registration,
  // whichever source file registered them.
  std::vector<std::string> groups;
  // Collects each first word once, in the order it is met: "users list" and "users add" both give
  // "users".
  for (const Command& c : Commands()) {
    const std::string group = c.words.substr(0, c.words.find(' '));
    if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
  }
  text += "Befehle:\n";
  for (const std::string& group : groups) {
    for (const Command& c : Commands()) {
      if (c.words.substr(0, c.words.find(' ')) == group && Covers(words, c))
        text += "  zep " + c.Usage() + "\n      " + c.summary + "\n";
    }
  }
  if (words.empty()) {
    text +=
        "\nDatumsangaben als JJJJ-MM-TT, T.M.JJJJ oder T.M.JJ (2027-01-04, 4.1.2027, 4.1.27).\n"
        "Ende: 0 erledigt, 1 Fehler bei der Arbeit, 2 falscher Aufruf; jede Meldung\n"
        "beginnt mit \"zep: \" und steht auf der Fehlerausgabe.\n";
  }
  return text;
}

// ---- Parsing -----------------------------------------------------------

namespace {

// The CLI11 tree of the registered commands and where the values land.
class Parser {
 public:
  Parser() : app_("zep", "zep") {
    // Switches off CLI11's own help option, which would end the parse with an exception. --help
    // becomes an ordinary flag, and Parse decides when it takes effect.
    app_.set_help_flag();
    app_.allow_extras();
    app_.add_flag("--help,-h", help_);
    app_.add_flag("--yes", yes_);
    AddValueOption(&app_, "--program-dir");
    // "help" is not in the command table; Parse recognises it by this pointer and Help answers it.
    helpCommand_ = app_.add_subcommand("help");
    helpCommand_->allow_extras()->fallthrough();
    helpCommand_->add_option("BEFEHL", helpWords_);

    for (const Command& c : Commands()) {
      CLI::App* app = &app_;
      std::string path;
      zep::SeparatedPieces pieces(c.words, ' ');
      for (std::string_view piece; pieces.Next(piece);) {
        const std::string word(piece);
        path += (path.empty() ? "" : " ") + word;
        CLI::App* sub = nullptr;
        try {
          // Commands share the nodes of their common words: "web user add" and "web user list"
          // meet at "web user". CLI11 throws when a node does not exist yet, and it is then
          // created.
          sub = app->get_subcommand(word);
        } catch (const CLI::OptionNotFound&) {
          sub = app->add_subcommand(word);
          // allow_extras keeps unknown words for Parse to report; fallthrough passes options the
          // subcommand does not know up to the top level, where they are declared.
          sub->allow_extras()->fallthrough();
          paths_[sub] = path;
        }
        app = sub;
      }
      leaves_[app] = &c;
      std::vector<std::string>& words = positionals_[&c];
      // Sized once before CLI11 is given references to the elements. A later resize could move
      // them and leave CLI11 writing to the old place.
      words.resize(c.positionals.size());
      for (size_t i = 0; i < c.positionals.size(); ++i)
        app->add_option(c.positionals[i].name, words[i]);
      for (const OptionSpec& o : c.options) {
        // CLI11 refuses the same option twice at one level, so --employee of "plan ical" and of
        // "web user add" become one. The first declaration decides whether it takes a value, and
        // all commands must agree on that.
        if (declared_.count(o.name)) continue;
        declared_.insert(o.name);
        if (o.valueName.empty()) {
          app_.add_flag(o.name, flags_[o.name]);
        } else {
          AddValueOption(&app_, o.name);
        }
      }
    }
  }

  // Parses and checks; returns the command to run, or nullptr with exitCode set.
  const Command* Parse(int argc, const char* const* argv, Arguments& args, int& exitCode) {
    try {
      app_.parse(argc, argv);
    } catch (const CLI::ArgumentMismatch& e) {
      // The only mismatch left to CLI11 is an option at the end without its value.
      const std::string what = e.what();
      // Prefix reads group_, so it must be set before the message is put together, here as in the
      // next handler.
      group_ = Path(Deepest());
      exitCode = UsageError(Prefix() + "Option " + what.substr(0, what.find(':')) + " ohne Wert");
      return nullptr;
    } catch (const CLI::ParseError& e) {
      group_ = Path(Deepest());
      exitCode = UsageError(Prefix() + e.what());
      return nullptr;
    }
    const CLI::App* deepest = Deepest();
    // A group such as "plan" alone has a node but no command, which leaves nullptr and the group's
    // own words as the prefix.
    const Command* command = leaves_.count(deepest) ? leaves_.at(deepest) : nullptr;
    group_ = command ? command->words : Path(deepest);

    // Asking for help comes before the checks below, so they cannot stand in its way.
    if (helpCommand_->parsed()) return Help(exitCode);
    // An unknown option is the first fault, then a misplaced word.
    for (const std::string& word : app_.remaining(true)) {
      // A negative number such as -5 and a lone "-" begin like options but are ordinary words.
      if (word.size() > 1 && word[0] == '-' && !IsNumber(word)) {
        exitCode =
            UsageError(Prefix() + "unbekannte Option \"" + zep::InputForMessage(word) + "\"");
        return nullptr;
      }
    }
    // Comes before Check, so the help of a command can be shown although its required words are
    // not given.
    if (help_) {
      std::fputs(HelpText(group_).c_str(), stdout);
      exitCode = kExitOk;
      return nullptr;
    }
    if (!command) {
      const std::vector<std::string> rest = Remaining();
      // A call without any words shows the general help on standard error and counts as a wrong
      // call. Help that was asked for goes to standard output with kExitOk.
      if (deepest == &app_ && rest.empty()) {
        std::fputs(HelpText().c_str(), stderr);
        exitCode = kExitUsage;
      } else if (rest.empty()) {
        exitCode = UsageError(group_ + ": Befehl fehlt (zep help " + group_ + " zeigt alle)");
      } else {
        exitCode = UsageError(Prefix() + "unbekannter Befehl \"" +
                              zep::InputForMessage(rest.front()) + "\" (zep " +
                              (group_.empty() ? "--help" : "help " + group_) + " zeigt alle)");
      }
      return nullptr;
    }
    if (!Check(*command, args, exitCode)) return nullptr;
    args.answerYes = yes_;
    return command;
  }

  std::optional<std::string> ProgramDirectory() const {
    // at() cannot fail, because the constructor declares this option and thereby creates its
    // entry. If the option is given more than once, the last directory counts.
    const std::vector<std::string>& dir = options_.at("--program-dir");
    if (dir.empty()) return std::nullopt;
    return dir.back();
  }

 private:
  void AddValueOption(CLI::App* app, const std::string& name) {
    // One value per occurrence; an option may occur more than once, and the
    // check below refuses that where the command does not allow it.
    app->add_option(name, options_[name])
        ->expected(1, CLI::detail::expected_max_vector_size)
        ->allow_extra_args(false);
  }

  // Uses the same rule as CheckValue, so what is spared here as a number can also be read as one.
  static bool IsNumber(const std::string& word) {
    int ignored = 0;
    return ParseInt(word, ignored);
  }

  // "plan mark: ", the words of what was chosen as the start of a message.
  std::string Prefix() const { return group_.empty() ? std::string() : group_ + ": "; }

  std::string Path(const CLI::App* app) const {
    const auto it = paths_.find(app);
    return it == paths_.end() ? std::string() : it->second;
  }

  // The command or group whose words were given; "help" does not count, so
  // that "zep help plan mark" finds "plan mark".
  const CLI::App* Deepest() const {
    const CLI::App* app = &app_;
    for (;;) {
      const CLI::App* next = nullptr;
      // Without a filter, get_subcommands gives the subcommands found in this call, not the
      // declared ones. The walk thus follows the words that were typed.
      for (const CLI::App* sub : app->get_subcommands()) {
        if (sub != helpCommand_) next = sub;
      }
      if (!next) return app;
      app = next;
    }
  }

  // The words no positional took, without the "--" that ends the options.
  std::vector<std::string> Remaining() const {
    std::vector<std::string> rest;
    for (const std::string& word : app_.remaining(true)) {
      if (word != "--") rest.push_back(word);
    }
    return rest;
  }

  // Puts the topic together from the recognised commands, the words taken by BEFEHL and the words
  // left over. "help plan" is accepted because "plan" covers at least one command; an empty topic
  // gives the general help.
  const Command* Help(int& exitCode) {
    std::string words = group_;
    for (const std::string& w : helpWords_) words += (words.empty() ? "" : " ") + w;
    for (const std::string& w : Remaining()) words += (words.empty() ? "" : " ") + w;
    bool known = words.empty();
    for (const Command& c : Commands()) known = known || Covers(words, c);
    if (!known) {
      exitCode = UsageError("help: unbekannter Befehl \"" + zep::InputForMessage(words) +
                            "\" (zep --help zeigt alle)");
      return nullptr;
    }
    std::fputs(HelpText(words).c_str(), stdout);
    exitCode = kExitOk;
    return nullptr;
  }

  // Checks one value against its kind and stores its number under the name: the number itself, the
  // day or the position of the chosen word. Leaving the switch by break leads to the common
  // message at the end; the text itself is stored by Check.
  bool CheckValue(const std::string& name, const ValueKind& kind, const std::string& value,
                  Arguments& args, int& exitCode) const {
    const std::string fault = Prefix() + name + " \"" + zep::InputForMessage(value) +
                              "\": " + kind.expected + " erwartet";
    switch (kind.type) {
      case ValueKind::Type::Text:
        return true;
      case ValueKind::Type::Number: {
        int number = 0;
        if (!ParseInt(value, number) || number < kind.min || number > kind.max) break;
        args.numbers[name] = number;
        return true;
      }
      case ValueKind::Type::Date: {
        zep::JulianDay day = 0;
        if (ParseToolDate(value, day)) {
          args.numbers[name] = day;
          return true;
        }
        // A date in the right form names a day the calendar does not have.
        if (const std::optional<std::array<int, 3>> parts = zep::DateTextParts(value)) {
          const int year = (*parts)[2];
          const bool yearInRange = year >= zep::kFirstYear && year <= zep::kLastYear;
          exitCode = UsageError(
              Prefix() + name + " \"" + zep::InputForMessage(value) + "\": " +
              (yearInRange ? "diesen Tag gibt es nicht" : "Jahr von 1582 bis 2399 erwartet"));
          return false;
        }
        break;
      }
      case ValueKind::Type::Choice:
        for (size_t i = 0; i < kind.choices.size(); ++i) {
          // Upper and lower case do not matter, so "ON" is taken for "on". What is stored is the
          // position in the list; args.Text still gives the word as typed.
          if (platform::AnsiCompareNoCase(platform::Utf8ToAnsi(value),
                                          platform::Utf8ToAnsi(kind.choices[i])) == 0) {
            args.numbers[name] = static_cast<int>(i);
            return true;
          }
        }
        break;
    }
    exitCode = UsageError(fault);
    return false;
  }

  // Fills args in a fixed order: options, flags, required options, positionals, ranges. Each step
  // may rely on the earlier ones, and the first fault ends the check with its message in exitCode.
  bool Check(const Command& c, Arguments& args, int& exitCode) const {
    for (const auto& [name, values] : options_) {
      const OptionSpec* declared = nullptr;
      for (const OptionSpec& o : c.options) {
        if (o.name == name) declared = &o;
      }
      // options_ holds the options of all commands. Those not given must be skipped before the
      // next test, or every call would fail on an option of some other command. --program-dir
      // belongs to no command and is evaluated in Main.
      if (values.empty() || name == "--program-dir") continue;
      if (!declared) {
        exitCode =
            UsageError(Prefix() + "unbekannte Option \"" + zep::InputForMessage(name) + "\"");
        return false;
      }
      if (values.size() > 1 && !declared->repeatable) {
        exitCode = UsageError(Prefix() + "Option " + name + " mehrfach angegeben");
        return false;
      }
      for (const std::string& v : values) {
        // CLI11 gives an option the next word even when that is an option itself.
        if (v.rfind("--", 0) == 0 || v.empty()) {
          exitCode = UsageError(Prefix() + "Option " + name + " ohne Wert");
          return false;
        }
        if (!CheckValue(name, declared->kind, v, args, exitCode)) return false;
      }
      args.values[name] = values;
    }
    for (const auto& [flagName, count] : flags_) {
      if (count == 0) continue;
      // A plain reference for the lambda: clang 14 does not let a lambda capture a structured
      // binding.
      const std::string& name = flagName;
      const bool declared = std::any_of(c.options.begin(), c.options.end(),
                                        [&](const OptionSpec& o) { return o.name == name; });
      if (!declared) {
        exitCode =
            UsageError(Prefix() + "unbekannte Option \"" + zep::InputForMessage(name) + "\"");
        return false;
      }
      // A flag has no value of its own; any non-empty entry makes Arguments::Has true.
      args.values[name] = {"1"};
    }
    const std::vector<std::string>& words = positionals_.at(&c);
    const std::vector<std::string> rest = Remaining();
    for (const OptionSpec& o : c.options) {
      // Has can be asked only now, after the values of the options have been stored.
      if (o.required && !args.Has(o.name)) {
        exitCode = UsageError(Prefix() + o.name + " " + o.valueName + " fehlt (Aufruf: zep " +
                              c.Usage() + ")");
        return false;
      }
    }
    const size_t given = CountGiven(c);
    // Surplus words are reported before missing ones.
    if (!rest.empty()) {
      exitCode = UsageError(Prefix() + "überzähliges Wort \"" + zep::InputForMessage(rest.front()) +
                            "\" (Aufruf: zep " + c.Usage() + ")");
      return false;
    }
    for (size_t i = given; i < c.positionals.size(); ++i) {
      if (!c.positionals[i].optional) {
        exitCode =
            UsageError(Prefix() + c.positionals[i].name + " fehlt (Aufruf: zep " + c.Usage() + ")");
        return false;
      }
    }
    // Only words that were really given are checked and stored, so for an optional one left out
    // Has stays false.
    for (size_t i = 0; i < given; ++i) {
      const Positional& p = c.positionals[i];
      if (!CheckValue(p.name, p.kind, words[i], args, exitCode)) return false;
      args.values[p.name] = {words[i]};
    }
    for (const auto& [first, last] : c.ranges) {
      // Date gives 0 for an absent name, so both ends must be present before they are compared.
      // The same day at both ends is allowed.
      if (args.Has(first) && args.Has(last) && args.Date(last) < args.Date(first)) {
        std::string message = Prefix();
        message += last + " \"" + args.Text(last) + "\" liegt vor ";
        message += first + " \"" + args.Text(first) + "\"";
        exitCode = UsageError(message);
        return false;
      }
    }
    return true;
  }

  // How many positionals CLI11 filled, counted by the options' results.
  size_t CountGiven(const Command& c) const {
    const CLI::App* leaf = nullptr;
    for (const auto& [app, command] : leaves_) {
      if (command == &c) leaf = app;
    }
    size_t given = 0;
    for (const Positional& p : c.positionals) {
      // Asks CLI11 for the count and does not look at the text, because an empty word in quotes
      // was given all the same. Positionals are filled in order, so the first gap ends the count.
      if (leaf->get_option(p.name)->count() == 0) break;
      ++given;
    }
    return given;
  }

  CLI::App app_;
  CLI::App* helpCommand_ = nullptr;
  std::vector<std::string> helpWords_;
  bool help_ = false;
  bool yes_ = false;
  // The keys point to nodes owned by app_, the values into the command table, so the entries hold
  // only while both stay as they are.
  std::map<const CLI::App*, const Command*> leaves_;
  std::map<const CLI::App*, std::string> paths_;
  std::map<const Command*, std::vector<std::string>> positionals_;
  // CLI11 writes into these lists through references taken while declaring. A std::map leaves its
  // entries in place when more are added; a container that moves them would break the references.
  std::map<std::string, std::vector<std::string>> options_;
  // One count per flag; 0 means that it was not given.
  std::map<std::string, int> flags_;
  std::set<std::string> declared_;
  std::string group_;
};

}  // namespace

// Parses, sets up the engine and runs the chosen command. Help and wrong calls return before any
// engine object is made.
int Main(int argc, const char* const* argv) {
  Arguments args;
  int exitCode = kExitOk;
  const Command* command = nullptr;
  std::optional<std::string> programDir;
  {
    Parser parser;
    // command points into the command table and args holds copies, so both remain valid when the
    // parser is destroyed at the end of this block.
    command = parser.Parse(argc, argv, args, exitCode);
    programDir = parser.ProgramDirectory();
  }
  if (!command) return exitCode;
  // A program directory that is not there would only show as one missing
  // file after another.
  if (programDir && !platform::DirectoryExists(*programDir)) {
    return UsageError("--program-dir \"" + *programDir + "\": Verzeichnis nicht gefunden");
  }
  // Messages of the engine go to standard error like the tool's own, with its name first.
  platform::ConsoleHost host(args.answerYes, "zep: ");
  host.SetRetrySuffix(zep::GetText(zep::Text::RetrySuffix));
  // The call's engine: its folders and its host, and a command refuses to show or change a
  // department while another process changes it. It ends, with the plans and departments the
  // command opened, before the host does.
  zep::TEngineContext context;
  if (programDir) context.SetProgramDirectory(*programDir);
  context.SetHost(&host);
  context.Common.UnderWayAnswer = zep::ChangeUnderWayAnswer::Refuse;
  // Declared after host and context, so it is undone before either of them is destroyed.
  const zep::TEngineContext::TBinding bound(context);
  // The locks a command holds are kept fresh for the other machines on a shared folder.
  platform::TLockKeeper lockKeeper;
  int rc = kExitError;
  try {
    rc = command->run(args);
  } catch (const std::bad_alloc&) {
    // Running out of memory becomes an ordinary message that names the command, with kExitError as
    // the exit code.
    rc = Fail(command->words + ": " + zep::GetTextUtf8(zep::Text::OutOfMemory));
  }
  return rc;
}

}  // namespace tool
