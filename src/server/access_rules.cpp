// What an account may see and do: which departments, whose requests, whose kinds of absence.
#include "server/access_rules.h"

#include "platform/text.h"

namespace server {

// When the folder knows no file for the department, ownFile_ stays empty and the account has no
// department of its own.
TAccess::TAccess(const TServedFolder& folder, const TWebAccount& account) : account_(account) {
  if (const std::optional<std::string> file = folder.DepartmentFile(account.Department))
    ownFile_ = *file;
}

bool TAccess::SeesDepartment(const std::string& departmentFile) const {
  if (!account_ || account_->Role == TRole::Administration) return true;
  // The test for empty keeps an account without a department from matching an empty file name.
  return !ownFile_.empty() && departmentFile == ownFile_;
}

bool TAccess::DecidesRequests() const {
  return !account_ || account_->Role != TRole::Employee;
}

bool TAccess::DecidesFor(const std::string& departmentFile, const zep::TDepartment& department,
                         int employee) const {
  if (!account_) return true;
  // Comes before the roles, so that it binds the Administration too.
  if (IsOwn(departmentFile, employee)) return false;
  switch (account_->Role) {
    case TRole::Employee:
      return false;
    case TRole::Administration:
      return true;
    case TRole::Approver:
      break;
  }
  // The group is looked up in the department passed in, so that must first be the approver's own.
  if (!SeesDepartment(departmentFile)) return false;
  if (account_->Group.empty()) return true;
  // An approver of a group the department no longer has decides for nobody.
  const zep::TGroup* group = FindGroup(department, account_->Group);
  return group && group->IsMember(static_cast<uint16_t>(employee));
}

// The employee number counts only together with the file; the same number in another department is
// someone else.
bool TAccess::IsOwn(const std::string& departmentFile, int employee) const {
  return account_ && !ownFile_.empty() && departmentFile == ownFile_ &&
         employee == account_->Employee;
}

bool TAccess::SeesKindsOf(const std::string& departmentFile, const zep::TDepartment& department,
                          int employee) const {
  // IsOwn is needed besides DecidesFor, which refuses an account its own requests.
  return IsOwn(departmentFile, employee) || DecidesFor(departmentFile, department, employee);
}

// Group names are converted from ANSI before an exact comparison, and the first match wins. The
// pointer leads into department.Groups and must not outlive it.
const zep::TGroup* FindGroup(const zep::TDepartment& department, const std::string& name) {
  for (const zep::TGroup& g : department.Groups) {
    if (platform::AnsiToUtf8(g.Name) == name) return &g;
  }
  return nullptr;
}

}  // namespace server
