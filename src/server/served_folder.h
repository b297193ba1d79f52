// The shared folder the server serves: its departments by their base names, and the files of the
// server's own beside them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// The web accounts of a folder's departments, in a file of their own in the folder.
constexpr const char* kAccountsFileName = "WEBKONTEN.ZEP";
// The extension of a department's requests file beside its department file (VERKAUF.ANT).
constexpr const char* kRequestsExtension = "ANT";

// A department as the web names it: by the base name of its file (VERKAUF for VERKAUF.ABT).
// A request names departments only so; the file is found by looking the name up among the
// department files the folder holds, so that no text of a request ever becomes part of a path.
class TServedFolder {
 public:
  // The folder, made absolute; it ends in "/".
  explicit TServedFolder(const std::string& directory);

  const std::string& Directory() const { return directory_; }
  // The base names of the folder's department files (*.ABT in any case), sorted.
  std::vector<std::string> DepartmentNames() const;
  // The path of the department file whose base name is name, compared without regard to the
  // case of ASCII letters; empty when the folder has none of that name. A name that could not
  // be a file's base name (empty, with a slash, a NUL or a control character, "." or "..")
  // names nothing.
  std::optional<std::string> DepartmentFile(std::string_view name) const;
  // The accounts file of the folder.
  std::string AccountsFile() const;

 private:
  std::string directory_;
};

// Whether a text could be the base name of a department file in the folder.
bool IsPlainBaseName(std::string_view name);

// The base name of a department file (VERKAUF for /srv/zep/VERKAUF.ABT).
std::string DepartmentBaseName(const std::string& departmentFile);

// The requests file beside a department file (VERKAUF.ABT gives VERKAUF.ANT, in the spelling of
// an existing file of that name in any case).
std::string RequestsFileName(const std::string& departmentFile);

}  // namespace server
