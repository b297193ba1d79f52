// What an account may see and do: which departments, whose requests, whose kinds of absence.
#pragma once

#include <optional>
#include <string>

#include "core/departments/department.h"
#include "server/served_folder.h"
#include "server/web_accounts.h"

namespace server {

// The rules of one account, or of the administrator at the command line, who may do everything.
// Departments are compared by their files in the served folder, so that any spelling of a
// department's name is the same department.
//
// Mitarbeiter sees his own department (who is away, without the kinds) and his own requests,
// which he may withdraw. Genehmiger also decides the requests of his department's employees, or
// of the members of his group when his account names one, and sees their kinds of absence.
// Verwaltung sees and decides for every department. Nobody decides his own requests: another
// approver or the administration does.
class TAccess {
 public:
  // The administrator of the tool.
  TAccess() = default;
  TAccess(const TServedFolder& folder, const TWebAccount& account);

  // Whether the account may look at the department whose file this is at all.
  bool SeesDepartment(const std::string& departmentFile) const;
  // Whether the role decides requests at all.
  bool DecidesRequests() const;
  // Whether the account decides the requests of an employee of a department: the department's
  // file and the department as read.
  bool DecidesFor(const std::string& departmentFile, const zep::TDepartment& department,
                  int employee) const;
  // Whether the employee is the account's own.
  bool IsOwn(const std::string& departmentFile, int employee) const;
  // Whether the account sees the kinds of the employee's absences: his own, and those of whom
  // he decides for.
  bool SeesKindsOf(const std::string& departmentFile, const zep::TDepartment& department,
                   int employee) const;

  // The account; nullptr for the administrator.
  const TWebAccount* Account() const { return account_ ? &*account_ : nullptr; }
  // The file of the account's department; empty for the administrator or when the folder has
  // no department of that name.
  const std::string& OwnDepartmentFile() const { return ownFile_; }

 private:
  std::optional<TWebAccount> account_;
  std::string ownFile_;
};

// The group of a department whose name (UTF-8) is name; nullptr when it has none.
const zep::TGroup* FindGroup(const zep::TDepartment& department, const std::string& name);

}  // namespace server
