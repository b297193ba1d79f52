// The names of plan files.
#include "core/plans/plan_names.h"

#include <algorithm>
#include <cstdlib>

#include "platform/files.h"
#include "platform/text.h"

namespace zep {

int PlanYearOfExtension(int digits, int currentYear) {
  const int older = 1000 + digits;
  const int newer = 2000 + digits;
  // On a tie the earlier century wins: in 2024, 524 lies 500 years from both 1524 and 2524 and
  // gives 1524.
  return std::abs(newer - currentYear) < std::abs(older - currentYear) ? newer : older;
}

TPlanName ReadPlanName(const std::string& given, int currentYear) {
  TPlanName result;
  // The file name is taken in capitals, the folders as given: ResolvePath finds a folder
  // typed in another case where no folder of that spelling exists, while a folder in capitals
  // could name another one, and through smbnetfs, whose share names ignore case, a share that
  // answers with input/output errors.
  const std::string name =
      platform::DirectoryPart(given) + platform::AnsiUpper(platform::FileNamePart(given));
  result.PlanFile = platform::ResolvePath(name);
  if (!platform::FileExists(result.PlanFile)) {
    result.Problem = TPlanName::Fault::PlanNotFound;
    return result;
  }
  const std::string extension = name.size() >= 3 ? name.substr(name.size() - 3) : name;
  result.DepartmentFile =
      platform::ResolvePath(name.substr(0, name.size() - extension.size()) + "ABT");
  if (!platform::FileExists(result.DepartmentFile)) {
    result.Problem = TPlanName::Fault::DepartmentNotFound;
    return result;
  }
  const bool numeric =
      extension.size() == 3 &&
      std::all_of(extension.begin(), extension.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!numeric) {
    result.Problem = TPlanName::Fault::NotAPlanName;
    return result;
  }
  result.Year = PlanYearOfExtension(std::stoi(extension), currentYear);
  return result;
}

}  // namespace zep
