// One user's engine: the calendar, the kinds, the display settings, the open departments and
// plans, the journals, the notice boards, the host and the folders, bound to a thread.
#pragma once

#include <string>

#include "core/calendar/calendar_state.h"
#include "core/common/common_state.h"
#include "core/departments/department_state.h"
#include "core/plans/plan_state.h"
#include "platform/platform_state.h"

namespace platform {
class Host;
}

namespace zep {

// Everything the engine keeps between two calls, for one user. A program with windows or a
// command-line call makes one at its start; a server makes one for each worker thread. The
// engine's functions find the context bound on their thread through the accessors of each
// layer (CurrentCalendar(), UserKinds(), OpenPlans(), platform::CurrentHost() and the others),
// so two threads with contexts of their own share no state of the engine. A thread that binds
// none works on the process's default context.
//
// The context must outlive everything that points into it: the windows that subscribed to its
// notices and the dialogs that show its plans.
class TEngineContext {
 public:
  TEngineContext() = default;
  // Closes the plans, then the departments and the calendar, with the context bound, so that
  // whatever their ending touches is this context's.
  ~TEngineContext();
  TEngineContext(const TEngineContext&) = delete;
  TEngineContext& operator=(const TEngineContext&) = delete;

  // Binds every layer's state of the context on the calling thread while it lives, and the
  // former ones again when it ends.
  class TBinding {
   public:
    explicit TBinding(TEngineContext& context);
    TBinding(const TBinding&) = delete;
    TBinding& operator=(const TBinding&) = delete;

   private:
    platform::TPlatformSlot::TBinding platform_;
    TCommonSlot::TBinding common_;
    TCalendarSlot::TBinding calendar_;
    TDepartmentSlot::TBinding departments_;
    TPlanSlot::TBinding plans_;
  };

  // The door to the user (not owned; nullptr: the console host).
  void SetHost(platform::Host* host) { Platform.InstalledHost = host; }
  // The program directory ("" for the executable's folder); a final "/" is added.
  void SetProgramDirectory(const std::string& dir);
  // The user's configuration and data folders ("" for those of the XDG variables); a final
  // "/" is added.
  void SetUserDirectories(const std::string& configDir, const std::string& dataDir);

  // The state of each layer, in the order the layers build on each other: they end in the
  // opposite order, the plans before the departments they point into.
  platform::TPlatformState Platform;
  TCommonState Common;
  TCalendarState Calendar;
  TDepartmentState Departments;
  TPlanState Plans;
};

}  // namespace zep
