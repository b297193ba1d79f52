// The current host of the program, with a console host as the fallback.
#include "platform/host.h"

#include <cctype>
#include <utility>

#include "platform/console_host.h"
#include "platform/platform_state.h"

namespace platform {

namespace {

Host& DefaultHost() {
  // Built on the first call, once even if threads race, and shared by every context with no host
  // installed.
  static ConsoleHost host;
  return host;
}

}  // namespace

Host& CurrentHost() {
  Host* host = TPlatformSlot::Current().InstalledHost;
  return host ? *host : DefaultHost();
}

std::string SaveEnding(const std::string& pattern) {
  if (!pattern.starts_with("*.")) return std::string();
  std::string ending = pattern.substr(2);
  // "*.*" leaves "*" and "*.a;*.b" leaves "a;*.b"; neither is one definite ending, so both give
  // "".
  if (ending.empty() || ending.find_first_of("*?[];/ ") != std::string::npos) return std::string();
  return ending;
}

std::string WithSaveEnding(const std::string& name, const std::string& pattern) {
  const std::string ending = SaveEnding(pattern);
  if (ending.empty() || name.empty() || name.back() == '/') return name;
  const std::string suffix = "." + ending;
  const size_t slash = name.rfind('/');
  const size_t base = slash == std::string::npos ? 0 : slash + 1;
  // Strictly longer, so a bare ".pdf" (4 against 4) counts as a name without ending and becomes
  // ".pdf.pdf".
  if (name.size() - base > suffix.size()) {
    bool same = true;
    const size_t at = name.size() - suffix.size();
    for (size_t i = 0; i < suffix.size() && same; ++i) {
      // tolower is undefined for negative values, which bytes from 0x80 up are where char is
      // signed.
      same = std::tolower(static_cast<unsigned char>(name[at + i])) ==
             std::tolower(static_cast<unsigned char>(suffix[i]));
    }
    if (same) return name;
  }
  return name + suffix;
}

Host* SetHost(Host* host) {
  // Returns nullptr if none was installed, so handing the result back to SetHost restores the
  // earlier state.
  return std::exchange(TPlatformSlot::Current().InstalledHost, host);
}

}  // namespace platform
