// zep web user: the web accounts of a shared folder, with which employees log in to zep serve.
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "core/departments/department.h"
#include "core/departments/user_file.h"
#include "platform/files.h"
#include "server/access_rules.h"
#include "server/served_folder.h"
#include "server/web_accounts.h"
#include "tool/tool.h"

namespace tool {
namespace {

// A web password is exposed to the network; shorter ones are refused.
constexpr size_t kMinPasswordLength = 8;
// The hash is made from at most this many bytes; ReadNewPassword refuses longer input and does not
// cut it off.
constexpr size_t kMaxPasswordLength = 255;

// Takes the path from the server's own folder class, so the tool and the server agree on where the
// accounts of a folder are.
std::string AccountsFileOf(const std::string& folder) {
  return server::TServedFolder(folder).AccountsFile();
}

// The accounts file of --folder, or of the current directory.
std::string AccountsFile(const Arguments& args) {
  return AccountsFileOf(args.Has("--folder") ? args.Text("--folder") : std::string("."));
}

// One line of standard input; at a terminal the typed characters are not shown.
bool ReadLine(const char* prompt, std::string& line) {
  const bool terminal = isatty(STDIN_FILENO);
  termios saved{};
  if (terminal && tcgetattr(STDIN_FILENO, &saved) == 0) {
    // The copy is changed and saved is kept, because the terminal must get its old settings back
    // after the line.
    termios quiet = saved;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    // Discards keys typed before the prompt, so they do not end up in the password.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    std::fprintf(stderr, "%s", prompt);
  }
  line.clear();
  // A last line without a line break is accepted, and an empty line counts as read. The result is
  // false only when the input ended before any character came.
  const bool got = static_cast<bool>(std::getline(std::cin, line)) || !line.empty();
  if (terminal) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::fprintf(stderr, "\n");
  }
  // Drops the carriage return of input with Windows line ends, which would otherwise be hashed
  // along with the password.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return got;
}

// The new password from the first line of standard input, never from the command line; at a
// terminal it is asked for twice, so that a typing error does not become the password.
bool ReadNewPassword(std::string& password) {
  if (!ReadLine("Passwort: ", password)) {
    Fail("kein Passwort auf der Standardeingabe");
    return false;
  }
  // Piped input is read once, so a script supplies a single line; a second one is neither needed
  // nor read.
  if (isatty(STDIN_FILENO)) {
    std::string again;
    if (!ReadLine("Passwort wiederholen: ", again) || again != password) {
      Fail("die beiden Passwörter stimmen nicht überein; nichts geändert");
      return false;
    }
  }
  // Checked only after the repetition, so at a terminal a password of the wrong length is typed
  // twice before it is refused.
  if (password.size() < kMinPasswordLength || password.size() > kMaxPasswordLength) {
    Fail("das Passwort muss " + std::to_string(kMinPasswordLength) + " bis " +
         std::to_string(kMaxPasswordLength) + " Zeichen lang sein");
    return false;
  }
  return true;
}

// Reports the failure itself and returns an empty text. Callers test for that and return
// kExitError without a second message.
std::string NewHash(const std::string& password) {
  std::string hash = zep::HashPassword(password);
  if (hash.empty()) Fail("das Passwort konnte nicht verschlüsselt werden");
  return hash;
}

// Everything that can be checked without the password comes first: name, mail, role, department,
// employee, group and an existing account. The password is then asked for, hashed and stored
// through ChangeAccounts. A failure before that last step leaves the accounts file untouched.
int RunAdd(const Arguments& args) {
  std::string error;
  const std::string name = args.Text("NAME");
  if (!server::IsValidAccountName(name, error)) return Fail("web user add: " + error);
  const std::string mail = args.Text("--mail");
  if (!server::IsValidMail(mail))
    return Fail("web user add: --mail \"" + mail + "\" ist keine Mailadresse");
  const std::optional<server::TRole> role =
      server::ParseRole(args.Has("--role") ? args.Text("--role") : std::string("mitarbeiter"));
  // Without --group the text is empty, which stands for no group. A group given with another role
  // is refused and not silently dropped.
  const std::string group = args.Text("--group");
  if (!group.empty() && role != server::TRole::Approver)
    return Fail("web user add: --group gilt nur für die Rolle genehmiger");
  // The department must be one the server will find: a department file in the folder, which
  // also holds the accounts, with the employee in it.
  const std::string file = zep::DepartmentPath(args.Text("--department"));
  if (file.empty() || !platform::FileExists(file))
    return Fail("web user add: Abteilung " + args.Text("--department") + " nicht gefunden");
  zep::TDepartment* department = zep::OpenDepartment(file);
  if (!department) return kExitError;
  const int number = args.Number("--employee");
  if (!zep::FindEmployee(*department, number)) {
    return Fail("web user add: in " + file + " gibt es keinen Mitarbeiter mit der Nummer " +
                std::to_string(number));
  }
  if (!group.empty() && !server::FindGroup(*department, group))
    return Fail("web user add: in " + file + " gibt es keine Gruppe " + group);
  // The account stores this name, not the path that was typed. RunRole later hands it to
  // DepartmentFile to find the department in the served folder again.
  const std::string departmentName = server::DepartmentBaseName(file);
  if (!server::IsPlainBaseName(departmentName))
    return Fail("web user add: der Name der Abteilungsdatei " + file + " ist ungeeignet");
  // The accounts belong to the department's folder: for /srv/zep/VERKAUF.ABT the folder is
  // /srv/zep. This is why the command has no --folder option.
  const std::string accounts = AccountsFileOf(platform::DirectoryPart(file));
  server::TAccountList current;
  if (!server::ReadAccounts(accounts, current, error)) return Fail(error);
  // Looked up early just to spare the user the password prompt; the check that counts is the one
  // inside ChangeAccounts.
  if (current.Find(name)) {
    return Fail("web user add: den Zugang " + name +
                " gibt es schon (zep web user password ändert sein Passwort)");
  }
  std::string password;
  if (!ReadNewPassword(password)) return kExitError;
  const std::string hash = NewHash(password);
  if (hash.empty()) return kExitError;
  const bool written = server::ChangeAccounts(
      accounts,
      [&](server::TAccountList& list, std::string& why) {
        // The accounts may have changed while the password was typed, so the name is looked up
        // again in the list that is about to be changed. Returning false with a reason in why
        // gives up the change.
        if (list.Find(name)) {
          why = "den Zugang " + name + " gibt es schon";
          return false;
        }
        if (list.Accounts.size() >= server::kMaxAccounts) {
          why = "es gibt schon " + std::to_string(server::kMaxAccounts) + " Zugänge";
          return false;
        }
        // The values follow the order of TWebAccount's fields. Several neighbours are plain
        // strings, so a swapped pair would still compile.
        list.Accounts.push_back({name, departmentName, number, *role, mail, hash, group});
        return true;
      },
      error);
  if (!written) return Fail("web user add: " + error);
  std::printf("Zugang %s für Mitarbeiter %d der Abteilung %s angelegt (%s)\n", name.c_str(), number,
              departmentName.c_str(), accounts.c_str());
  return kExitOk;
}

// One tab-separated line per account. The password hash is left out on purpose of the format:
// name, department, number, role, mail and group are all that is shown.
int RunList(const Arguments& args) {
  const std::string accounts = AccountsFile(args);
  server::TAccountList list;
  std::string error;
  if (!server::ReadAccounts(accounts, list, error)) return Fail(error);
  for (const server::TWebAccount& a : list.Accounts) {
    std::printf("%s\t%s\t%d\t%s\t%s\t%s\n", a.Name.c_str(), a.Department.c_str(), a.Employee,
                server::RoleWord(a.Role).c_str(), a.Mail.c_str(), a.Group.c_str());
  }
  return kExitOk;
}

// Changes one existing account of the accounts file named by the arguments.
int ChangeOne(const Arguments& args, const std::string& words,
              const std::function<void(server::TWebAccount&)>& change) {
  const std::string name = args.Text("NAME");
  std::string error;
  const bool written = server::ChangeAccounts(
      AccountsFile(args),
      [&](server::TAccountList& list, std::string& why) {
        // The pointer leads into list and is used at once; it must not be kept beyond this
        // callback.
        server::TWebAccount* account = list.Find(name);
        if (!account) {
          why = "den Zugang " + name + " gibt es nicht";
          return false;
        }
        change(*account);
        return true;
      },
      error);
  // The words, such as "web user role", start the message, so the user sees which command failed.
  return written ? kExitOk : Fail(words + ": " + error);
}

// Searches and removes in one step inside ChangeAccounts. A name that is not there is an error, so
// a second call with the same name ends with kExitError.
int RunRemove(const Arguments& args) {
  const std::string name = args.Text("NAME");
  std::string error;
  const bool written = server::ChangeAccounts(
      AccountsFile(args),
      [&](server::TAccountList& list, std::string& why) {
        if (list.Remove(name)) return true;
        why = "den Zugang " + name + " gibt es nicht";
        return false;
      },
      error);
  return written ? kExitOk : Fail("web user remove: " + error);
}

// Sets role and group together. Calling it without --group clears a group the account had, so an
// approver then decides for the whole department.
int RunRole(const Arguments& args) {
  const std::optional<server::TRole> role = server::ParseRole(args.Text("ROLLE"));
  const std::string group = args.Text("--group");
  if (!group.empty() && role != server::TRole::Approver)
    return Fail("web user role: --group gilt nur für die Rolle genehmiger");
  if (!group.empty()) {
    // The group must be one of the account's department, in the folder of the accounts.
    server::TAccountList list;
    std::string error;
    if (!server::ReadAccounts(AccountsFile(args), list, error)) return Fail(error);
    // Points into the local list and serves for the checks only. The change itself goes through
    // ChangeOne, which looks the account up anew.
    const server::TWebAccount* account = list.Find(args.Text("NAME"));
    if (!account) return Fail("web user role: den Zugang " + args.Text("NAME") + " gibt es nicht");
    // Must fall back to the current directory just as AccountsFile does, or the department would
    // be sought in another folder than the accounts.
    const server::TServedFolder folder(args.Has("--folder") ? args.Text("--folder")
                                                            : std::string("."));
    const std::optional<std::string> file = folder.DepartmentFile(account->Department);
    // An account whose department file cannot be found and one whose file cannot be opened give
    // the same null pointer and the same message.
    zep::TDepartment* department = file ? zep::OpenDepartment(*file) : nullptr;
    if (!department)
      return Fail("web user role: Abteilung " + account->Department + " nicht gefunden");
    if (!server::FindGroup(*department, group))
      return Fail("web user role: in " + *file + " gibt es keine Gruppe " + group);
  }
  return ChangeOne(args, "web user role", [&](server::TWebAccount& a) {
    a.Role = *role;
    a.Group = group;
  });
}

// The first reading only makes sure that the account exists before a password is asked for.
// ChangeOne searches again when it stores the hash and reports an account that has disappeared
// meanwhile.
int RunPassword(const Arguments& args) {
  server::TAccountList list;
  std::string error;
  if (!server::ReadAccounts(AccountsFile(args), list, error)) return Fail(error);
  if (!list.Find(args.Text("NAME")))
    return Fail("web user password: den Zugang " + args.Text("NAME") + " gibt es nicht");
  std::string password;
  if (!ReadNewPassword(password)) return kExitError;
  const std::string hash = NewHash(password);
  if (hash.empty()) return kExitError;
  return ChangeOne(args, "web user password",
                   [&](server::TWebAccount& a) { a.PasswordHash = hash; });
}

// Shared by "web user add" and "web user role", so both accept the same words. The handlers read
// the word itself through ParseRole, not its position.
ValueKind RoleKind() {
  return ValueKind::Choice({"mitarbeiter", "genehmiger", "verwaltung"});
}

// Every command but add works on the accounts file of --folder or the current directory.
Command FolderCommand(const std::string& words, const std::string& summary) {
  Command command(words, summary);
  command.Option("--folder", "DIR",
                 "der Ordner mit den Abteilungen und ihren Zugängen, Vorgabe das aktuelle");
  return command;
}

// --department and --employee are required, so RunAdd reads them without asking Has. --employee is
// limited to the range of a 16-bit number before RunAdd sees it.
const Registrar kAdd(
    Command("web user add",
            "legt einen Web-Zugang für einen Mitarbeiter an (Passwort von der Standardeingabe)")
        .Arg("NAME")
        .RequiredOption("--department", "DATEI", "die Abteilungsdatei des Mitarbeiters")
        .RequiredOption("--employee", "NUMMER", "die Nummer des Mitarbeiters in der Abteilung",
                        ValueKind::Number(-32768, 32767, "Mitarbeiternummer"))
        .Option("--role", "mitarbeiter|genehmiger|verwaltung", "die Rolle, Vorgabe mitarbeiter",
                RoleKind())
        .Option("--mail", "ADRESSE", "die Mailadresse des Zugangs")
        .Option("--group", "GRUPPE",
                "ein Genehmiger entscheidet nur für die Mitglieder dieser Gruppe der Abteilung")
        .Note("Die Zugänge stehen in WEBKONTEN.ZEP im Ordner der Abteilung. Am Terminal wird das")
        .Note("Passwort zweimal erfragt, sonst aus der ersten Zeile der Standardeingabe gelesen;")
        .Note("es muss mindestens acht Zeichen lang sein.")
        .Example("zep web user add berger --department /srv/zep/VERKAUF.ABT --employee 3")
        .Run(RunAdd));
const Registrar kList(FolderCommand("web user list",
                                    "zeigt die Web-Zugänge: Name, Abteilung, Nummer, Rolle, Mail, "
                                    "Gruppe")
                          .Example("zep web user list --folder /srv/zep")
                          .Run(RunList));
const Registrar kRemove(FolderCommand("web user remove", "entfernt einen Web-Zugang")
                            .Arg("NAME")
                            .Example("zep web user remove berger --folder /srv/zep")
                            .Run(RunRemove));
// ROLLE and --group must be spelled as in RunRole, which fetches them by these names.
const Registrar kRole(FolderCommand("web user role", "gibt einem Web-Zugang eine andere Rolle")
                          .Arg("NAME")
                          .Arg("ROLLE", RoleKind())
                          .Option("--group", "GRUPPE",
                                  "ein Genehmiger entscheidet nur für die Mitglieder dieser "
                                  "Gruppe; ohne für die ganze Abteilung")
                          .Example("zep web user role berger genehmiger --folder /srv/zep")
                          .Run(RunRole));
const Registrar kPassword(
    FolderCommand("web user password",
                  "gibt einem Web-Zugang ein neues Passwort (Standardeingabe); seine Sitzungen "
                  "enden")
        .Arg("NAME")
        .Example("zep web user password berger --folder /srv/zep")
        .Run(RunPassword));

}  // namespace
}  // namespace tool
