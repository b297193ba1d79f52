// The shared folder the server serves: its departments by their base names, and the files of the
// server's own beside them.
#include "server/served_folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/departments/department.h"
#include "platform/files.h"

namespace server {

namespace {

char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiUpper(x) == AsciiUpper(y);
         });
}

// The department files of a folder by their base names: only regular files (or links to them)
// directly in the folder whose extension is ABT.
std::vector<std::pair<std::string, std::string>> DepartmentEntries(const std::string& directory) {
  std::vector<std::pair<std::string, std::string>> entries;
  std::error_code error;
  for (std::filesystem::directory_iterator it(directory, error), end; !error && it != end;
       it.increment(error)) {
    const std::string file = it->path().filename().string();
    if (!zep::IsDepartmentFile(file) || !it->is_regular_file(error)) continue;
    const std::string base = file.substr(0, file.size() - 4);
    if (IsPlainBaseName(base)) entries.emplace_back(base, directory + file);
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace

TServedFolder::TServedFolder(const std::string& directory)
    : directory_(platform::ExpandPath(directory)) {
  if (directory_.empty() || directory_.back() != '/') directory_ += '/';
}

std::vector<std::string> TServedFolder::DepartmentNames() const {
  std::vector<std::string> names;
  for (auto& [base, file] : DepartmentEntries(directory_)) names.push_back(base);
  return names;
}

std::optional<std::string> TServedFolder::DepartmentFile(std::string_view name) const {
  if (!IsPlainBaseName(name)) return std::nullopt;
  std::optional<std::string> found;
  for (auto& [base, file] : DepartmentEntries(directory_)) {
    if (base == name) return file;  // an exact spelling wins over another case
    if (!found && SameIgnoringAsciiCase(base, name)) found = file;
  }
  return found;
}

std::string TServedFolder::AccountsFile() const {
  return platform::SystemFileName(directory_ + kAccountsFileName);
}

bool IsPlainBaseName(std::string_view name) {
  if (name.empty() || name.size() > 255 || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F || c == '/' || c == '\\';
  });
}

std::string DepartmentBaseName(const std::string& departmentFile) {
  const std::string file = platform::FileNamePart(departmentFile);
  const size_t dot = file.rfind('.');
  return dot == std::string::npos ? file : file.substr(0, dot);
}

std::string RequestsFileName(const std::string& departmentFile) {
  return platform::SystemFileName(platform::ReplaceExtension(departmentFile, kRequestsExtension));
}

}  // namespace server
