// The web accounts of a shared folder: who may log in to the server, as which employee of which
// department, in which role; their file and its format.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// Mitarbeiter sees their own plan and figures and who of the department is away; Genehmiger also
// sees the kinds of the absences and decides the requests of their department, or of one group
// of it; Verwaltung may see and decide everything.
enum class TRole { Employee, Approver, Administration };

// The word of a role on the command line and in the file: mitarbeiter, genehmiger, verwaltung.
std::string RoleWord(TRole role);
// The role's name on the pages: Mitarbeiter, Genehmiger, Verwaltung.
std::string RoleTitle(TRole role);
// The role a word names, without regard to case; empty for any other word.
std::optional<TRole> ParseRole(std::string_view word);

struct TWebAccount {
  std::string Name;        // UTF-8, as given when the account was made
  std::string Department;  // the base name of the department file in the same folder
  int Employee = 0;        // the employee's number in that department
  TRole Role = TRole::Employee;
  std::string Mail;          // may be empty
  std::string PasswordHash;  // an Argon2id hash string
  // For a Genehmiger: the name (UTF-8) of the one group of the department whose requests he
  // decides; empty for the whole department.
  std::string Group;
};

// The accounts file is UTF-8 text, one line each, lines ending in LF:
//
//   ZEP Web-Konten 2
//   NAME<TAB>ABTEILUNG<TAB>NUMMER<TAB>ROLLE<TAB>MAIL<TAB>HASH<TAB>GRUPPE
//   ...
//
// The first line names the format and its version. Each further line is one account: the login
// name, the base name of its department's file, the employee number, the role word, the mail
// address (may be empty), the password's Argon2id hash string as libsodium writes it, and the
// group a Genehmiger decides for (empty for the whole department, and for the other roles). No
// field holds a tab, a line end or another control character; names are unique without regard
// to the case of ASCII letters. A file that breaks any of this is refused whole rather than read
// in part, so that no account is lost or changed by a later write. A file of version 1, whose
// lines end after HASH, is read as well; every change writes the whole file as version 2.
extern const std::string kAccountsHeader;
constexpr size_t kMaxAccounts = 10000;
constexpr size_t kMaxAccountsFileSize = 4 << 20;

struct TAccountList {
  std::vector<TWebAccount> Accounts;

  // The account of a name, compared without regard to the case of ASCII letters; nullptr when
  // there is none.
  const TWebAccount* Find(std::string_view name) const;
  TWebAccount* Find(std::string_view name);
  // Removes the account of a name; false when there was none.
  bool Remove(std::string_view name);
};

// Reads a file's bytes; false with the reason (UTF-8, naming the line) when they are no valid
// accounts file.
bool ParseAccounts(std::string_view bytes, TAccountList& list, std::string& error);
// The bytes of the file for a list.
std::string AccountsBytes(const TAccountList& list);

// Whether a text may be a login name: 1 to 64 bytes of UTF-8 without control characters, with
// no blank at either end. False with the reason (UTF-8) otherwise.
bool IsValidAccountName(std::string_view name, std::string& error);
// Whether a text may be a mail address as the file keeps it: empty, or one "@" between
// non-empty parts, at most 254 bytes, no blanks or control characters.
bool IsValidMail(std::string_view mail);
// Whether a text may be the name of a group as the file keeps it: UTF-8 of at most 255 bytes
// without control characters.
bool IsValidGroupName(std::string_view group);
// The key under which names are compared: ASCII letters in lower case, every other byte as it is.
std::string AccountKey(std::string_view name);

// The accounts in a file; a missing file has none. False with the reason (UTF-8) when the file
// cannot be read or is no valid accounts file.
bool ReadAccounts(const std::string& file, TAccountList& list, std::string& error);

// Changes the accounts in a file: under the file's lock, from the file as it is on disk then,
// written atomically. change edits the list and returns true to write it, or false with the
// reason in error to write nothing. Run it through the engine gate. False with the reason
// (UTF-8) when nothing was written.
bool ChangeAccounts(const std::string& file,
                    const std::function<bool(TAccountList& list, std::string& error)>& change,
                    std::string& error);

}  // namespace server
