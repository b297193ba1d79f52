// A plan held open by the server for the length of one piece of engine work.
#include "server/request_plan.h"

#include <chrono>
#include <thread>

#include "core/common/journal.h"
#include "core/departments/department.h"
#include "platform/files.h"

namespace server {

TRequestPlan::TRequestPlan(const std::string& file, TRead read) {
  if (read == TRead::AsItIs) {
    plan_ = zep::OpenPlan(file);
    return;
  }
  constexpr int kAttempts = 20;
  for (int attempt = 1;; ++attempt) {
    const std::string path = platform::ResolvePath(platform::ExpandPath(file));
    const platform::FileStamp before = platform::StampOfFile(path);
    plan_ = zep::OpenPlan(file);
    if (!plan_ || attempt == kAttempts) return;
    const bool steady =
        !platform::FileExists(zep::JournalName(path)) && platform::StampOfFile(path) == before &&
        (!plan_->Department || platform::StampOfFile(platform::ResolvePath(
                                   plan_->Department->FileName)) == plan_->Department->DiskStamp);
    if (steady) return;
    zep::ClosePlan(plan_);
    plan_ = nullptr;
    // The departments read so far may be those of the old state; the next attempt reads them
    // again. Nothing of this run holds one of them any more.
    zep::ForgetLoadedDepartments();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace server
