// The planner's application object: start-up in its order, the message loop and the end.
#pragma once

#include <QStringList>
#include <memory>
#include <optional>
#include <string>

#include "core/engine/engine_context.h"
#include "platform/instance_lock.h"

namespace zep {

class TMainWindow;

class TPlannerApp {
 public:
  // On the engine context bound on the thread (the process's default, in the tests).
  TPlannerApp();
  // On the program's engine context, which stays bound on this thread from the start-up to
  // the end of the program; it must outlive the application object.
  explicit TPlannerApp(TEngineContext& context);
  ~TPlannerApp();

  // The lock that keeps a second planner of the same user from starting:
  // "ZEPW.LCK" in the user's runtime folder (or configuration folder), so
  // that users of one shared program directory do not block each other.
  static std::string DefaultLockFile();
  void SetLockFile(std::string path) { lockFile_ = std::move(path); }

  // Runs the start-up up to the running main window: single instance,
  // user-defined kinds, CurrentCalendar(), stream types, lists, symbols and
  // font, desktop, menu, the main window's set-up (with the login) and the
  // plans of the command line. False when the program must end.
  bool Start(const QStringList& arguments);
  // The message loop until the main window is closed, then the end of the
  // program (the calendar is freed without saving). Returns the exit code.
  int Run();
  // The end of the program without the loop.
  void Finish();

  bool FirstInstance() const { return firstInstance_; }
  TMainWindow* MainWindow() const { return mainWindow_.get(); }

 private:
  // First, so that the lock file is found, and the end is done, in the program's context.
  std::optional<TEngineContext::TBinding> binding_;
  std::string lockFile_;
  platform::InstanceLock lock_;
  bool firstInstance_ = false;
  std::unique_ptr<TMainWindow> mainWindow_;
};

// Calls the registrar of every window kind and dialog module: their desktop
// stream types and their frame commands.
void RegisterStreamTypes();

}  // namespace zep
