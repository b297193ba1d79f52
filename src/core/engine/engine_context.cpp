// The engine context: each layer's state in one object, and its binding to a thread.
#include "core/engine/engine_context.h"

namespace zep {

namespace {

// An empty path stays empty because "" selects the default folder; a slash added to it would name
// the root. "/daten" becomes "/daten/".
std::string WithFinalSlash(const std::string& dir) {
  return dir.empty() || dir.back() == '/' ? dir : dir + '/';
}

}  // namespace

// The members end only after this body, when the binding is already gone, so their contents are
// cleared here, plans before the departments they point into.
TEngineContext::~TEngineContext() {
  const TBinding bound(*this);
  Plans.Open.clear();
  Departments.Loaded.clear();
  Calendar.Calendar.reset();
}

TEngineContext::TBinding::TBinding(TEngineContext& context)
    : platform_(context.Platform),
      common_(context.Common),
      calendar_(context.Calendar),
      departments_(context.Departments),
      plans_(context.Plans) {}

void TEngineContext::SetProgramDirectory(const std::string& dir) {
  Platform.ProgramDirectory = WithFinalSlash(dir);
}

// Either folder may be "" on its own and keeps its default.
void TEngineContext::SetUserDirectories(const std::string& configDir, const std::string& dataDir) {
  Platform.UserConfigDirectory = WithFinalSlash(configDir);
  Platform.UserDataDirectory = WithFinalSlash(dataDir);
}

}  // namespace zep
