// The fence that a change of several files puts before every write, rename and removal of its
// files, so that a writer who lost the change to another machine writes nothing more.
#include "platform/write_fence.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Each thread makes its own changes: a fence holds for the thread that set it. Fences are kept
// in the order of their making; one may end before a later one (two changes of different
// departments that end in another order than they began).
thread_local std::vector<TWriteFence*> fences;
thread_local bool bypassed = false;

}  // namespace

TWriteFence::TWriteFence(Check check) : check_(std::move(check)) {
  fences.push_back(this);
}

TWriteFence::~TWriteFence() {
  fences.erase(std::remove(fences.begin(), fences.end(), this), fences.end());
}

TFenceBypass::TFenceBypass() : before_(bypassed) {
  bypassed = true;
}

TFenceBypass::~TFenceBypass() {
  bypassed = before_;
}

bool PassWriteFence(const std::string& target, FenceStep step, const std::string* bytes) {
  if (bypassed) return true;
  if (fences.empty()) return true;
  // A check may write files of its own (a journal's record of what is about to be written);
  // those writes are its own business and pass. The list is copied, since a check that finds
  // its change lost may end fences.
  const std::vector<TWriteFence*> current = fences;
  const TFenceBypass own;
  for (auto it = current.rbegin(); it != current.rend(); ++it) {
    if (std::find(fences.begin(), fences.end(), *it) == fences.end()) continue;
    if (!(*it)->check_(target, step, bytes)) return false;
  }
  return true;
}

}  // namespace platform
