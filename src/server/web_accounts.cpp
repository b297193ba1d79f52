// The web accounts of a shared folder: who may log in to the server, as which employee of which
// department, in which role; their file and its format.
#include "server/web_accounts.h"

#include <algorithm>
#include <array>

#include "core/departments/user_file.h"
#include "platform/text.h"
#include "server/locked_file.h"
#include "server/served_folder.h"

namespace server {

// Reads, checks and rewrites the tab-separated accounts file and looks up accounts by name.
// ReadAccounts and ChangeAccounts both pass the file's bytes to ParseAccounts, which takes the
// field count from the header and stops at the first line ParseAccountLine refuses. ChangeAccounts
// then hands the list to a callback and returns the result of AccountsBytes to be written under
// the file's lock. AccountKey is the shared rule for comparing names: Find, Remove and the
// duplicate check depend on it, and ParseRole uses it for role words.
const std::string kAccountsHeader = "ZEP Web-Konten 2";

namespace {

struct TRoleEntry {
  TRole Role;
  const char* Word;
  const char* Title;
};
// Word is what the accounts file stores, so changing one makes existing files unreadable. Words
// must stay in lower case, because ParseRole lowers its input before comparing.
constexpr std::array<TRoleEntry, 3> kRoles = {{
    {TRole::Employee, "mitarbeiter", "Mitarbeiter"},
    {TRole::Approver, "genehmiger", "Genehmiger"},
    {TRole::Administration, "verwaltung", "Verwaltung"},
}};

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    // A plain char may be signed; without the cast the bytes of an umlaut in UTF-8 would be
    // negative and pass for control characters.
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
  });
}

// Keeps empty fields, so n tabs give n + 1 fields: "a<TAB><TAB>b" yields "a", "" and "b". The
// results are views into line and end with its bytes.
std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

bool ParseNumber(std::string_view text, int& value) {
  // Six characters are enough for "-32768" and keep the sum at 999999 or less, so the int cannot
  // overflow.
  if (text.empty() || text.size() > 6) return false;
  size_t i = 0;
  const bool negative = text[0] == '-';
  if (negative) ++i;
  // A lone "-" has no digits.
  if (i == text.size()) return false;
  int n = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    n = n * 10 + (text[i] - '0');
  }
  // The value is stored before its range is tested, so callers may use it only when the result is
  // true.
  value = negative ? -n : n;
  return value >= -32768 && value <= 32767;
}

// The header of the first version, whose lines have no GRUPPE.
const std::string kAccountsHeaderV1 = "ZEP Web-Konten 1";

bool ParseAccountLine(std::string_view line, size_t fieldCount, TWebAccount& account,
                      std::string& why) {
  const std::vector<std::string_view> fields = SplitFields(line);
  if (fields.size() != fieldCount) {
    why = "sie hat " + std::to_string(fields.size()) + " statt " + std::to_string(fieldCount) +
          " Felder";
    return false;
  }
  account.Name = fields[0];
  if (!IsValidAccountName(account.Name, why)) return false;
  account.Department = fields[1];
  if (!IsPlainBaseName(account.Department)) {
    why = "die Abteilung ist kein Dateiname";
    return false;
  }
  if (!ParseNumber(fields[2], account.Employee)) {
    why = "die Mitarbeiternummer ist keine Zahl von -32768 bis 32767";
    return false;
  }
  const std::optional<TRole> role = ParseRole(fields[3]);
  if (!role) {
    why = "die Rolle ist keine von mitarbeiter, genehmiger, verwaltung";
    return false;
  }
  account.Role = *role;
  account.Mail = fields[4];
  if (!IsValidMail(account.Mail)) {
    why = "die Mailadresse ist ungültig";
    return false;
  }
  account.PasswordHash = fields[5];
  if (!zep::IsPasswordHash(account.PasswordHash)) {
    why = "das Passwort ist kein Argon2id-Hash";
    return false;
  }
  // Lines of version 1 have no field at index 6; Group stays empty, which means the whole
  // department.
  if (fieldCount == 6) return true;
  account.Group = fields[6];
  if (!IsValidGroupName(account.Group)) {
    why = "der Name der Gruppe enthält Steuerzeichen oder ist kein UTF-8";
    return false;
  }
  return true;
}

}  // namespace

std::string RoleWord(TRole role) {
  for (const TRoleEntry& entry : kRoles) {
    if (entry.Role == role) return entry.Word;
  }
  return std::string();
}

std::string RoleTitle(TRole role) {
  for (const TRoleEntry& entry : kRoles) {
    if (entry.Role == role) return entry.Title;
  }
  return std::string();
}

std::optional<TRole> ParseRole(std::string_view word) {
  const std::string key = AccountKey(word);
  for (const TRoleEntry& entry : kRoles) {
    if (key == entry.Word) return entry.Role;
  }
  return std::nullopt;
}

std::string AccountKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) {
    // Only the letters A to Z change. Bytes of multi-byte characters stay as they are, so "Ä" and
    // "ä" make different keys.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

// The pointer leads into Accounts and is good only until the list is changed.
const TWebAccount* TAccountList::Find(std::string_view name) const {
  const std::string key = AccountKey(name);
  for (const TWebAccount& account : Accounts) {
    if (AccountKey(account.Name) == key) return &account;
  }
  return nullptr;
}

TWebAccount* TAccountList::Find(std::string_view name) {
  // The const overload does the search; casting const away is allowed because this object is not
  // const.
  return const_cast<TWebAccount*>(static_cast<const TAccountList&>(*this).Find(name));
}

bool TAccountList::Remove(std::string_view name) {
  const std::string key = AccountKey(name);
  const size_t before = Accounts.size();
  std::erase_if(Accounts, [&](const TWebAccount& a) { return AccountKey(a.Name) == key; });
  return Accounts.size() != before;
}

bool IsValidAccountName(std::string_view name, std::string& error) {
  if (name.empty() || name.size() > 64) {
    error = "der Name muss 1 bis 64 Zeichen lang sein";
    return false;
  }
  if (!platform::IsValidUtf8(name) || HasControlCharacter(name)) {
    error = "der Name enthält Steuerzeichen oder ist kein UTF-8";
    return false;
  }
  if (name.front() == ' ' || name.back() == ' ') {
    error = "der Name beginnt oder endet mit einem Leerzeichen";
    return false;
  }
  return true;
}

bool IsValidMail(std::string_view mail) {
  if (mail.empty()) return true;
  if (mail.size() > 254 || HasControlCharacter(mail) || mail.find(' ') != std::string_view::npos ||
      !platform::IsValidUtf8(mail)) {
    return false;
  }
  const size_t at = mail.find('@');
  // Something must stand on both sides of the "@": "a@b" passes with at = 1 and size 3, "a@" fails
  // because at + 1 equals the size 2.
  return at != std::string_view::npos && at > 0 && at + 1 < mail.size() &&
         mail.find('@', at + 1) == std::string_view::npos;
}

bool IsValidGroupName(std::string_view group) {
  return group.size() <= 255 && platform::IsValidUtf8(group) && !HasControlCharacter(group);
}

// Clears the list first and fills it line by line. After a failure it may still hold the accounts
// before the bad line, so the list counts only when the result is true.
bool ParseAccounts(std::string_view bytes, TAccountList& list, std::string& error) {
  list.Accounts.clear();
  size_t lineNumber = 0;
  bool header = true;
  size_t fieldCount = 7;
  while (!bytes.empty()) {
    const size_t end = bytes.find('\n');
    // The last line needs its LF too, so a file cut off in the middle of a line is refused.
    if (end == std::string_view::npos) {
      error = "Zeile " + std::to_string(lineNumber + 1) + " endet nicht mit einem Zeilenende";
      return false;
    }
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    ++lineNumber;
    if (header) {
      if (line != kAccountsHeader && line != kAccountsHeaderV1) {
        error = "die erste Zeile ist nicht \"" + kAccountsHeader + "\"";
        return false;
      }
      if (line == kAccountsHeaderV1) fieldCount = 6;
      header = false;
      continue;
    }
    TWebAccount account;
    std::string why;
    if (!ParseAccountLine(line, fieldCount, account, why)) {
      error = "Zeile " + std::to_string(lineNumber) + ": " + why;
      return false;
    }
    // Compares by AccountKey, so "Eva" and "eva" on two lines are duplicates.
    if (list.Find(account.Name)) {
      error = "Zeile " + std::to_string(lineNumber) + ": der Name " + account.Name +
              " steht schon weiter oben";
      return false;
    }
    if (list.Accounts.size() >= kMaxAccounts) {
      error = "mehr als " + std::to_string(kMaxAccounts) + " Zugänge";
      return false;
    }
    list.Accounts.push_back(std::move(account));
  }
  // Still waiting for the header means there was not a single line.
  if (header) {
    error = "die Datei ist leer";
    return false;
  }
  return true;
}

// Fields are joined without escaping. A tab or line end inside one would make ParseAccounts refuse
// the file at the next read, so whoever edits the list has to check the fields first.
std::string AccountsBytes(const TAccountList& list) {
  std::string out = kAccountsHeader + "\n";
  for (const TWebAccount& a : list.Accounts) {
    out += a.Name + '\t' + a.Department + '\t' + std::to_string(a.Employee) + '\t' +
           RoleWord(a.Role) + '\t' + a.Mail + '\t' + a.PasswordHash + '\t' + a.Group + '\n';
  }
  return out;
}

bool ReadAccounts(const std::string& file, TAccountList& list, std::string& error) {
  std::string bytes;
  bool exists = false;
  list.Accounts.clear();
  if (!ReadOwnFile(file, kMaxAccountsFileSize, bytes, exists, error)) return false;
  if (!exists) return true;
  if (ParseAccounts(bytes, list, error)) return true;
  error = "Zugangsdatei " + file + " ist ungültig: " + error;
  return false;
}

bool ChangeAccounts(const std::string& file,
                    const std::function<bool(TAccountList& list, std::string& error)>& change,
                    std::string& error) {
  const TFileChangeResult result = ChangeFileLocked(
      file,
      [&](const std::string& bytes, bool exists, std::string& why) -> std::optional<std::string> {
        TAccountList list;
        // A missing file starts as an empty list. An invalid one ends here, before change can see
        // a partly filled list.
        if (exists && !ParseAccounts(bytes, list, why)) {
          why = "Zugangsdatei " + file + " ist ungültig: " + why + "; sie bleibt unverändert";
          return std::nullopt;
        }
        // Returning nullopt tells ChangeFileLocked to write nothing; the reason is already in why.
        if (!change(list, why)) return std::nullopt;
        return AccountsBytes(list);
      });
  error = result.Error;
  return result.Written;
}

}  // namespace server
