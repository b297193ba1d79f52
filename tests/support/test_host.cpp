// Test support: a scripted host wired to GoogleTest and scratch folders.
#include "support/test_host.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/files.h"

namespace testing_support {

// Surprises are reported with ADD_FAILURE, which marks the running test as failed but lets it go
// on, so one run can show several of them. The callback is set before Install, so it is in place
// once this host is the installed one.
TestHost::TestHost() {
  OnUnexpected = [](const std::string& what) { ADD_FAILURE() << "unexpected: " << what; };
  Install();
}

// Uses EXPECT because the fatal ASSERT macros return from the function, which a destructor does
// not allow.
TestHost::~TestHost() {
  EXPECT_TRUE(QueuesEmpty()) << "queued answers were not used";
}

ScratchDir::ScratchDir(AsProgramDirectory asProgramDir)
    : setProgramDir_(asProgramDir == AsProgramDirectory::Yes) {
  // mkdtemp writes the unique suffix over the six X in place, so the template must be a writable
  // string of its own.
  std::string tmpl = (std::filesystem::temp_directory_path() / "zeptest-XXXXXX").string();
  char* made = ::mkdtemp(tmpl.data());
  if (!made) std::abort();
  path_ = std::string(made) + "/";
  if (setProgramDir_) {
    // Read before the next call replaces it, since the destructor puts this value back.
    previousProgramDir_ = platform::ProgramDirectory();
    platform::SetProgramDirectory(path_);
    // The user's own folders lie beside the program directory, so that a test never touches
    // the real user's settings or lock, and tests running at once never meet.
    userRoot_ = std::string(made) + ".user/";
    for (const auto& [variable, folder] : kUserFolders) {
      // Copied at once, because a later setenv may invalidate getenv's pointer. An unset variable
      // becomes nullopt, which keeps it apart from one set to an empty text.
      const char* previous = std::getenv(variable);
      previousUserFolders_.emplace_back(previous ? std::optional<std::string>(previous)
                                                 : std::nullopt);
      std::filesystem::create_directories(userRoot_ + folder);
      ::chmod((userRoot_ + folder).c_str(), 0700);
      ::setenv(variable, (userRoot_ + folder).c_str(), 1);
    }
  }
}

ScratchDir::~ScratchDir() {
  // With an error code remove_all does not throw, which would end the program from a destructor.
  std::error_code ec;
  if (setProgramDir_) {
    platform::SetProgramDirectory(previousProgramDir_);
    // The constructor pushed one entry per element of kUserFolders in the same order, so index i
    // names the variable the saved value belongs to.
    for (size_t i = 0; i < previousUserFolders_.size(); ++i) {
      const char* variable = kUserFolders[i].first;
      if (previousUserFolders_[i])
        ::setenv(variable, previousUserFolders_[i]->c_str(), 1);
      else
        ::unsetenv(variable);
    }
    std::filesystem::remove_all(userRoot_, ec);
  }
  std::filesystem::remove_all(path_, ec);
}

std::string ScratchDir::Write(const std::string& name, const std::string& bytes) const {
  const std::string p = path_ + name;
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p;
}

std::string ScratchDir::Read(const std::string& name) const {
  // When the file cannot be opened, the first iterator already equals the end, which gives the
  // empty string.
  std::ifstream in(path_ + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
