// Test support: runs the command-line tool and collects its exit code and output.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct ToolResult {
  int exitCode = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs a program with args (words for the shell, quoted by the caller where
// needed) and feeds input to its standard input.
inline ToolResult RunProgram(const std::string& program, const std::string& args,
                             const std::string& input = "") {
  ToolResult r;
  char inName[] = "/tmp/zeptool-in-XXXXXX";
  char errName[] = "/tmp/zeptool-err-XXXXXX";
  const int inFd = ::mkstemp(inName);
  const int errFd = ::mkstemp(errName);
  if (inFd < 0 || errFd < 0) return r;
  if (::write(inFd, input.data(), input.size()) != static_cast<ssize_t>(input.size())) return r;
  ::close(inFd);
  ::close(errFd);
  const std::string command = program + " " + args + " <" + inName + " 2>" + errName;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
      r.out.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::ifstream err(errName, std::ios::binary);
  r.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  ::unlink(inName);
  ::unlink(errName);
  return r;
}

// Runs the zep binary of the build (ZEP_TOOL) that way.
inline ToolResult RunTool(const std::string& args, const std::string& input = "") {
  return RunProgram(ZEP_TOOL, args, input);
}

// The lines of a tool's output, without their line ends.
inline std::vector<std::string> OutputLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace testing_support
