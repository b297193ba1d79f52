// Test support: a scripted host wired to GoogleTest and scratch folders.
#include "support/test_host.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/files.h"

namespace testing_support {

// Turns a host's surprises into failures of the running test and gives tests a folder that goes
// away with its object. Both classes work by lifetime: the constructor sets things up, and the
// destructor checks or undoes them.
TestHost::TestHost() {
  OnUnexpected = [](const std::string& what) { ADD_FAILURE() << "unexpected: " << what; };
  Install();
}

TestHost::~TestHost() {
  EXPECT_TRUE(QueuesEmpty()) << "queued answers were not used";
}

ScratchDir::ScratchDir(AsProgramDirectory asProgramDir)
    : setProgramDir_(asProgramDir == AsProgramDirectory::Yes) {
  // mkdtemp overwrites the six X in tmpl itself, so it needs a writable buffer; made points into
  // tmpl, and path_ takes a copy.
  std::string tmpl = (std::filesystem::temp_directory_path() / "zeptest-XXXXXX").string();
  char* made = ::mkdtemp(tmpl.data());
  if (!made) std::abort();
  path_ = std::string(made) + "/";
  if (setProgramDir_) {
    previousProgramDir_ = platform::ProgramDirectory();
    platform::SetProgramDirectory(path_);
  }
}

ScratchDir::~ScratchDir() {
  // The old program directory comes back first, so the setting does not name a deleted folder.
  if (setProgramDir_) platform::SetProgramDirectory(previousProgramDir_);
  // With the error_code a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string ScratchDir::Write(const std::string& name, const std::string& bytes) const {
  const std::string p = path_ + name;
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p;
}

std::string ScratchDir::Read(const std::string& name) const {
  std::ifstream in(path_ + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
