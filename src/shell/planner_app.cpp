// The planner's application object.
#include "shell/planner_app.h"

#include <QApplication>

#include "core/calendar/calendar.h"
#include "core/common/messages.h"
#include "core/common/settings.h"
#include "core/common/texts.h"
#include "core/departments/department.h"
#include "core/departments/display_settings.h"
#include "core/departments/kind_colours.h"
#include "core/departments/user_kinds.h"
#include "core/plans/plan.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/text.h"
#include "platform/user_files.h"
#include "shell/desktop.h"
#include "shell/main_window.h"
#include "ui/calendar/calendar_commands.h"
#include "ui/departments/department_commands.h"
#include "ui/plans/evaluation_window.h"
#include "ui/plans/plan_window.h"
#include "widgets/commands.h"
#include "widgets/desktop_stream.h"

namespace zep {

namespace {

constexpr const char* kDefaultCalendar = "Z_KAL.KDF";

}  // namespace

void RegisterStreamTypes() {
  // Every window kind and dialog module has a registrar in its own files
  // that registers its desktop types (RegisterDesktopType) and the commands
  // it carries out for the frame (RegisterFrameCommand); each is called
  // here, before the desktop is read.
  RegisterCalendarWindows();
  RegisterDepartmentCommands();
  RegisterPlanWindows();
  RegisterEvaluationWindows();
}

TPlannerApp::TPlannerApp() : lockFile_(DefaultLockFile()) {}

TPlannerApp::TPlannerApp(TEngineContext& context)
    : binding_(std::in_place, context), lockFile_(DefaultLockFile()) {}

TPlannerApp::~TPlannerApp() {
  Finish();
}

std::string TPlannerApp::DefaultLockFile() {
  return platform::InstanceLockFile();
}

bool TPlannerApp::Start(const QStringList& arguments) {
  firstInstance_ = lock_.Acquire(lockFile_);
  if (!firstInstance_) {
    platform::CurrentHost().MessageBox(GetText(Text::AlreadyRunning), "", platform::Buttons::Ok,
                                       platform::Icon::Stop);
    return false;
  }
  // A user of a program directory that is not the user's to write starts with the settings
  // an administrator put there, as the user's own copy.
  SettingsFileForWriting();
  if (!LoadUserKinds([] { QApplication::quit(); })) return false;
  CurrentCalendar() = LoadCalendar(kDefaultCalendar);
  RegisterStreamTypes();
  ForgetLoadedDepartments();
  OpenPlans().clear();
  ReadSymbols();
  ReadKindColours();
  ReadScreenFont();

  std::vector<platform::TLoadedObject> restored;
  mainWindow_ = LoadDesktop(restored);
  mainWindow_->RefreshUserKindMenu(false);
  mainWindow_->Closed = [] { QApplication::quit(); };
  mainWindow_->show();
  // Without a window manager nothing else would give the new window the keyboard.
  mainWindow_->activateWindow();
  if (!mainWindow_->SetupWindow(std::move(restored), arguments)) return false;
  return true;
}

int TPlannerApp::Run() {
  const int code = QApplication::exec();
  Finish();
  return code;
}

void TPlannerApp::Finish() {
  if (mainWindow_) {
    mainWindow_->Closed = nullptr;
    mainWindow_.reset();
  }
  CurrentCalendar().reset();
  platform::HelpRequest quit;
  quit.command = platform::HelpCommand::Quit;
  platform::CurrentHost().ShowHelp(quit);
  lock_.Release();
}

}  // namespace zep
