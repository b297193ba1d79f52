// The subcommands of the command-line tool and the helpers they share.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zep {
class TCalendar;
}

namespace tool {

// Exit codes of the tool.
constexpr int kExitOk = 0;
constexpr int kExitError = 1;
constexpr int kExitUsage = 2;

// The words after the subcommand's own words, and the global options.
struct Invocation {
  std::vector<std::string> args;  // UTF-8 as given
  bool answerYes = false;         // --yes: questions are answered yes
};

struct Subcommand {
  // The words that select it, such as "calendar days".
  std::string words;
  // One line of usage after the words, such as "FROM TO [--calendar FILE]".
  std::string usage;
  std::string summary;  // German, one line
  std::function<int(const Invocation&)> run;
};

// Registers a subcommand; used through a static Registrar in each file.
void Register(Subcommand command);
const std::vector<Subcommand>& Subcommands();

struct Registrar {
  explicit Registrar(Subcommand command) { Register(std::move(command)); }
};

// Prints "zep: message" to standard error and returns kExitUsage.
int UsageError(const std::string& messageUtf8);
// Prints "zep: message" to standard error and returns kExitError.
int Fail(const std::string& messageUtf8);

// Takes "--name VALUE" out of args; true when found (value set).
bool TakeOption(std::vector<std::string>& args, const std::string& name, std::string& value);
// Takes a flag "--name" out of args; true when it was there.
bool TakeFlag(std::vector<std::string>& args, const std::string& name);

// Parses YYYY-MM-DD; false when malformed.
bool ParseIsoDate(const std::string& text, int& year, int& month, int& day);
// Parses a whole decimal integer; false when malformed.
bool ParseInt(const std::string& text, int& value);

// What to do when there is no default calendar at all.
enum class MissingCalendar { Report, Ignore };

// The calendar of --calendar FILE (taken out of args), or else the default
// calendar found as at the planner's start-up; empty when it cannot be used
// (the messages have gone to standard error) or, with Ignore, silently when
// no --calendar is given and there is no default calendar.
std::unique_ptr<zep::TCalendar> TakeToolCalendar(std::vector<std::string>& args,
                                                 MissingCalendar missing);
// Makes CurrentCalendar that way. Without --calendar a missing default
// calendar is no error unless required.
bool OpenToolCalendar(std::vector<std::string>& args, bool required);

}  // namespace tool
