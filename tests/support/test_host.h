// Test support: a scripted host that reports surprises as test failures, and a scratch folder.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scripted_host.h"

namespace testing_support {

// A ScriptedHost installed for the lifetime of the object whose surprises
// (an unexpected message, an empty answer queue) fail the running test. At
// the end it also fails when queued answers were left unused.
class TestHost : public platform::ScriptedHost {
 public:
  TestHost();
  ~TestHost() override;
};

// A fresh empty folder under the system's temporary directory, removed with
// the object; Path() ends in "/". It is also made the program directory while
// the object lives when asked.
class ScratchDir {
 public:
  enum class AsProgramDirectory { No, Yes };
  explicit ScratchDir(AsProgramDirectory asProgramDir = AsProgramDirectory::No);
  ~ScratchDir();
  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + name; }
  // Writes bytes to a file in the folder and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const;
  // The bytes of a file in the folder, empty when missing.
  std::string Read(const std::string& name) const;
  // As a program directory, the folder also brings the user's own folders of its own
  // ($XDG_CONFIG_HOME, $XDG_DATA_HOME, $XDG_RUNTIME_DIR), set while it lives; this is
  // their common parent, ending in "/".
  const std::string& UserRoot() const { return userRoot_; }

 private:
  static constexpr std::pair<const char*, const char*> kUserFolders[] = {
      {"XDG_CONFIG_HOME", "config"}, {"XDG_DATA_HOME", "data"}, {"XDG_RUNTIME_DIR", "runtime"}};
  std::string path_;
  std::string previousProgramDir_;
  bool setProgramDir_;
  std::string userRoot_;
  std::vector<std::optional<std::string>> previousUserFolders_;
};

}  // namespace testing_support
