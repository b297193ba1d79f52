// zep users: maintain the user file of the login and test a name and password against it.
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "core/common/file_services.h"
#include "core/departments/user_file.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tool/tool.h"

namespace tool {
namespace {

// The user file named by --file, or the program directory's.
std::string UserFilePath(const Arguments& args) {
  if (args.Has("--file")) return platform::ResolvePath(args.Text("--file"));
  return zep::UserFileName();
}

// A name as the login dialog gives it: Windows-1252 in capitals.
std::string UserName(const std::string& utf8) {
  // RunAdd and RunRemove compare names byte for byte, so a typed name must take this form first:
  // "berger" becomes "BERGER" and finds the entry BERGER.
  return platform::AnsiUpper(platform::Utf8ToAnsi(utf8));
}

// Reads the user file. A missing file gives an empty one with the login
// switched off when missingIsEmpty; otherwise it is an error.
bool ReadFile(const std::string& path, bool missingIsEmpty, zep::TUserFile& file) {
  std::string bytes;
  const int code = platform::ReadWholeFile(path, bytes);
  // This test must come before the general one, which would report the missing file as unreadable.
  // RunAdd and RunLogin allow it, because they create the file by writing it; RunList and
  // RunRemove do not.
  if (code == platform::dos::kFileNotFound && missingIsEmpty) {
    file = zep::TUserFile();
    return true;
  }
  if (code != platform::dos::kOk) {
    Fail("Benutzerdatei " + path + " kann nicht gelesen werden");
    return false;
  }
  // On each status but Ok the callers return before WriteFile. That is how the promise in the
  // messages, that the file stays unchanged, is kept.
  switch (zep::ParseUserFile(bytes, zep::UserFileKey(), file)) {
    case zep::UserFileStatus::Ok:
      return true;
    case zep::UserFileStatus::ReadError:
      Fail("Benutzerdatei " + path + " ist beschädigt; sie bleibt unverändert");
      return false;
    default:
      Fail("Benutzerdatei " + path +
           " ist ungültig oder mit einem anderen Schlüssel angelegt; sie bleibt unverändert");
      return false;
  }
}

// Uses the same key as ReadFile, otherwise the next command could not read the file back. The
// result is false on failure and no message is given here.
bool WriteFile(const std::string& path, const zep::TUserFile& file) {
  return zep::SaveFileAtomically(path, zep::UserFileBytes(file, zep::UserFileKey()));
}

// The password from the first line of standard input, never from the
// command line. At a terminal the typed characters are not shown.
bool ReadPassword(std::string& password) {
  const bool terminal = isatty(STDIN_FILENO);
  termios saved{};
  if (terminal && tcgetattr(STDIN_FILENO, &saved) == 0) {
    // Changes a copy, since the settings in saved are needed to restore the terminal after
    // reading.
    termios quiet = saved;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    // TCSAFLUSH also discards what was typed before the prompt, so that leftover keys do not
    // become part of the password.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    // The prompt goes to standard error, which leaves standard output free for redirection.
    std::fprintf(stderr, "Passwort: ");
  }
  std::string line;
  // Input that ends without a line break still counts, and so does an empty line, which gives an
  // empty password. Only an end of input before the first character is a failure.
  const bool got = static_cast<bool>(std::getline(std::cin, line)) || !line.empty();
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    // The Enter key was not echoed either, so the line is ended here.
    std::fprintf(stderr, "\n");
  }
  if (!got) {
    Fail("kein Passwort auf der Standardeingabe");
    return false;
  }
  // Input with Windows line ends leaves a carriage return, which would otherwise become part of
  // the password.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // Bytes that are not valid UTF-8 are taken as they stand. An "ü" typed in UTF-8 arrives as two
  // bytes and becomes one.
  password = platform::IsValidUtf8(line) ? platform::Utf8ToAnsi(line) : line;
  // Measured after the conversion, so a letter such as "ü" counts once.
  if (password.size() > 255) {
    Fail("das Passwort ist länger als 255 Zeichen");
    return false;
  }
  return true;
}

// The planner asks for no login while no user is listed, whatever the
// switch says; whoever switched it on is told, since the program is then open
// to everyone.
void WarnIfLoginWithoutUsers(const zep::TUserFile& file) {
  if (file.LoginSwitch == 0 || !file.Users.empty()) return;
  std::fputs(
      "zep: Achtung! Die Anmeldung ist eingeschaltet, aber kein Benutzer ist eingetragen: "
      "der Planer startet ohne Anmeldung (zep users add NAME trägt einen ein).\n",
      stderr);
}

// Expects the name as UserName returns it, one byte per character; the limit is therefore counted
// in characters. Reports the fault itself, so callers just return kExitError.
bool ValidName(const std::string& ansi) {
  if (ansi.empty() || ansi.size() > 255) {
    Fail("der Name muss 1 bis 255 Zeichen lang sein");
    return false;
  }
  return true;
}

// Prints tab-separated lines, the login switch first and then one line per user in file order. A
// missing file is an error here, not an empty list.
int RunList(const Arguments& args) {
  const std::string path = UserFilePath(args);
  zep::TUserFile file;
  if (!ReadFile(path, false, file)) return kExitError;
  std::printf("Anmeldung\t%s\n", file.LoginSwitch ? "ein" : "aus");
  for (const zep::TUserEntry& user : file.Users) {
    std::printf("%s\t%s\n", platform::AnsiToUtf8(user.Name).c_str(),
                zep::IsPasswordHash(user.Password) ? "Argon2id" : "alt (unverschlüsselt)");
  }
  return kExitOk;
}

// Name and file are checked before the password is asked for, so nobody types one in vain. The
// file is written last; a failure in an earlier step leaves it as it was.
int RunAdd(const Arguments& args) {
  const std::string path = UserFilePath(args);
  const std::string name = UserName(args.Text("NAME"));
  if (!ValidName(name)) return kExitError;
  zep::TUserFile file;
  if (!ReadFile(path, true, file)) return kExitError;
  std::string password;
  if (!ReadPassword(password)) return kExitError;
  const std::string hash = zep::HashPassword(password);
  // An empty hash is HashPassword's sign of failure and must not be stored as a password.
  if (hash.empty()) return Fail("das Passwort konnte nicht verschlüsselt werden");
  // The login takes the first user of a name, so a known name gets the new
  // password there.
  bool known = false;
  for (zep::TUserEntry& user : file.Users) {
    if (user.Name == name) {
      user.Password = hash;
      known = true;
      break;
    }
  }
  if (!known) {
    // The limit concerns new entries only: with a full list, a known user can still get a new
    // password.
    if (file.Users.size() >= static_cast<size_t>(platform::kMaxListEntries)) {
      return Fail("zu viele Benutzer");
    }
    file.Users.push_back(zep::TUserEntry{name, hash});
  }
  return WriteFile(path, file) ? kExitOk : kExitError;
}

int RunRemove(const Arguments& args) {
  const std::string path = UserFilePath(args);
  const std::string name = UserName(args.Text("NAME"));
  zep::TUserFile file;
  if (!ReadFile(path, false, file)) return kExitError;
  const size_t before = file.Users.size();
  // Removes all entries of the name, while RunAdd changes the first one only. If a second entry
  // stayed, the login would find it next and the user could still get in with its password.
  std::erase_if(file.Users, [&](const zep::TUserEntry& user) { return user.Name == name; });
  // An unchanged count means that no entry matched; the file is then not written.
  if (file.Users.size() == before)
    return Fail("Benutzer " + args.Text("NAME") + " ist nicht eingetragen");
  if (!WriteFile(path, file)) return kExitError;
  WarnIfLoginWithoutUsers(file);
  return kExitOk;
}

// Starts from an empty file when there is none, so the switch can be set before the first user is
// added.
int RunLogin(const Arguments& args) {
  const std::string path = UserFilePath(args);
  zep::TUserFile file;
  if (!ReadFile(path, true, file)) return kExitError;
  // Number gives the position of the word in the Choice list of kLogin: "on" is 0 and sets the
  // switch to 1, "off" is 1 and sets it to 0.
  file.LoginSwitch = args.Number("on|off") == 0 ? 1 : 0;
  if (!WriteFile(path, file)) return kExitError;
  WarnIfLoginWithoutUsers(file);
  return kExitOk;
}

// Hands Login a callback that supplies the credentials, and turns its answer into the exit code: 0
// for accepted, 1 for refused or unreadable. AlwaysCheck is what makes the test work while the
// login is switched off.
int RunCheck(const Arguments& args) {
  const std::string path = UserFilePath(args);
  const std::string name = UserName(args.Text("NAME"));
  bool readFailed = false;
  const bool passed = zep::Login(
      [&]() -> std::optional<zep::LoginCredentials> {
        std::string password;
        if (!ReadPassword(password)) {
          // Remembered outside the callback, so that a call without a password ends as refused
          // whatever Login returns for it.
          readFailed = true;
          return std::nullopt;
        }
        return zep::LoginCredentials{name, password};
      },
      path, zep::LoginRule::AlwaysCheck);
  return passed && !readFailed ? kExitOk : kExitError;
}

// Every users command works on the user file of the program directory unless told otherwise.
Command UsersCommand(const std::string& words, const std::string& summary) {
  Command command(words, summary);
  command.Option("--file", "DATEI",
                 "diese Benutzerdatei statt PASSWORT.ZEP im Programmverzeichnis");
  return command;
}

const Registrar kList(
    UsersCommand("users list",
                 "zeigt, ob die Anmeldung verlangt wird, und die eingetragenen Benutzer")
        .Note("Erste Zeile: Anmeldung ein oder aus; dann je Benutzer Name und Art des Passworts.")
        .Example("zep users list")
        .Run(RunList));
const Registrar kAdd(
    UsersCommand("users add",
                 "trägt einen Benutzer ein oder gibt ihm ein neues Passwort (erste Zeile der "
                 "Standardeingabe)")
        .Arg("NAME")
        .Example("zep users add BERGER   fragt nach dem Passwort")
        .Example("echo 'geheim' | zep users add BERGER")
        .Run(RunAdd));
const Registrar kRemove(UsersCommand("users remove", "trägt einen Benutzer aus")
                            .Arg("NAME")
                            .Example("zep users remove BERGER")
                            .Run(RunRemove));
// The order of the two words matters, because RunLogin reads their position: swapping them would
// reverse the switch.
const Registrar kLogin(UsersCommand("users login",
                                    "schaltet die Anmeldung beim Programmstart ein oder aus")
                           .Arg("on|off", ValueKind::Choice({"on", "off"}))
                           .Example("zep users login on")
                           .Run(RunLogin));
const Registrar kCheck(
    UsersCommand("users check",
                 "prüft Name und Passwort (Standardeingabe) gegen die Benutzerdatei, auch bei "
                 "ausgeschalteter Anmeldung")
        .Arg("NAME")
        .Example("echo 'geheim' | zep users check BERGER && echo angenommen")
        .ExitCodes("0 angenommen, 1 abgelehnt oder Benutzerdatei nicht lesbar, 2 falscher Aufruf")
        .Run(RunCheck));

}  // namespace
}  // namespace tool
