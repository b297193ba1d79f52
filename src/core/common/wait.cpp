// The hourglass cursor around long operations, shown by the host.
#include "core/common/wait.h"

#include "platform/host.h"

namespace zep {

int BeginWait() {
  return platform::CurrentHost().BeginWait();
}

void EndWait(int previous) {
  platform::CurrentHost().EndWait(previous);
}

}  // namespace zep
