// The plan window, the commands that open and make plans, and the plan windows' desktop records.
#include "ui/plans/plan_window.h"

#include <QDate>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <algorithm>
#include <map>

#include "core/calendar/calendar.h"
#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/departments/department.h"
#include "core/plans/plan.h"
#include "core/plans/plan_events.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/text.h"
#include "ui/plans/plan_grid.h"
#include "ui/plans/plan_history.h"
#include "ui/plans/plan_ical_export.h"
#include "widgets/commands.h"
#include "widgets/qt_text.h"

namespace zep {

namespace {

std::map<int, TPlanWindow::PlanWindowCommand>& CommandHooks() {
  static std::map<int, TPlanWindow::PlanWindowCommand> hooks;
  return hooks;
}

}  // namespace

// ---- TPlanWindow ------------------------------------------------------------

// The window is named by the plan file's full path, also when a relative name
// was given (on the command line): the title shows the real file, and the
// desktop finds it again wherever the planner is started next.
TPlanWindow::TPlanWindow(QWidget* parent, const std::string& path, TDepartment* department,
                         int year)
    : TDocumentWindow(parent,
                      platform::ToQString(GetText(Text::PlanTitle) + platform::ExpandPath(path)),
                      kPlanHelpContext),
      department_(department),
      windowName_(platform::ExpandPath(path)) {
  setObjectName(QLatin1String(kPlanWindowClass));
  TakeDayHeadings(year);
}

TPlanWindow* TPlanWindow::Create(const std::string& path, TDepartment* department, int year,
                                 QWidget* parent) {
  return CreateAndOpen([&] { return new TPlanWindow(parent, path, department, year); },
                       [](TPlanWindow& window) { return window.Open(); });
}

bool TPlanWindow::Open() {
  if (!OpenDocumentPlan(windowName_)) return false;
  TPlan* plan = Plan();
  if (plan->ReadOnly && !plan->WriteProtected && !plan->RowsOutOfStep) {
    // Another planner has the file open: this window shows it, marked, and the plan is not
    // saved while that planner holds it. A plain lock may be one whose holder is gone without
    // this machine being able to tell (a crashed machine that will not come back): the user
    // may remove it, the default being not to. A change under way is only waited for.
    const std::string path = platform::ResolvePath(plan->FileName);
    if (plan->HeldByChange) {
      ShowText(Format(GetText(Text::FileHeldOpensReadOnly), path, plan->HeldBy.Describe()),
               GetText(Text::Attention), platform::Icon::Information);
    } else if (ShowText(
                   Format(GetText(Text::FileHeldOfferUnlock), path, plan->HeldBy.DescribeInFull()),
                   GetText(Text::Attention), platform::Icon::Question,
                   platform::Buttons::YesNoDefaultNo) == platform::Answer::Yes) {
      platform::RemoveLock(path);
      platform::LockHolder holder;
      if (plan->Lock.Acquire(path, &holder) == platform::TFileLock::Result::Acquired) {
        plan->ReadOnly = false;
      } else {
        plan->HeldBy = holder;
      }
    }
  }
  ShowLockState();
  if (plan->Year != DayHeadingsYear()) {
    // The heading lines belong to the plan's own year.
    TakeDayHeadings(plan->Year);
  }
  planGrid_ = new TPlanGrid(this, plan, Font());
  SetGrid(planGrid_);
  // A plan made with another state of the calendar file may be brought up
  // to date; when the file cannot be examined there is nothing to compare.
  if (CalendarChangedSince(*plan) &&
      ShowText(GetText(Text::CalendarChangedRework), GetText(Text::Attention),
               platform::Icon::Question, platform::Buttons::YesNo) == platform::Answer::Yes) {
    const std::vector<TLeaveOnNewHoliday> removed = ReworkForCalendar(*plan);
    NotifyPlanChanged(*plan);
    if (!removed.empty()) {
      ShowText(LeaveOnNewHolidaysText(*plan, removed), GetText(Text::Attention),
               platform::Icon::Information);
    }
  }
  return true;
}

TPlanGrid* TPlanWindow::PlanGrid() const {
  return planGrid_;
}

std::string TPlanWindow::HeadingLabel(int line) const {
  return DayHeadingLabel(line);
}

std::string TPlanWindow::HeadingLine(int line) const {
  // Only the days of the plan's year are shown.
  return DayHeadingLine(line, planGrid_ ? planGrid_->DaysInYear() : 0);
}

void TPlanWindow::SetCommandHook(int command, PlanWindowCommand handler) {
  CommandHooks()[command] = std::move(handler);
}

bool TPlanWindow::Command(int command) {
  if (command == platform::Id(platform::Command::ExportICalendar)) {
    ExportPlanAsICalendar(*this);
    return true;
  }
  auto it = CommandHooks().find(command);
  if (it != CommandHooks().end() && it->second) {
    it->second(*this);
    return true;
  }
  const bool handled = TDocumentWindow::Command(command);
  // A save may have taken a lost lock back.
  if (command == platform::Id(platform::Command::SavePlan)) ShowLockState();
  return handled;
}

void TPlanWindow::ShowLockState() {
  const TPlan* plan = Plan();
  std::string title = GetText(Text::PlanTitle) + windowName_;
  if (plan && plan->ReadOnly) title += " " + GetText(Text::ReadOnlyMark);
  if (plan && plan->LockLost) title += " " + GetText(Text::LockLostMark);
  const QString shown = platform::ToQString(title);
  if (windowTitle() != shown) setWindowTitle(shown);
}

long TPlanWindow::WindowMessage(int message, uintptr_t wParam, intptr_t lParam) {
  return TDocumentWindow::WindowMessage(message, wParam, lParam);
}

void TPlanWindow::PlanChanged(const TPlanChanged& change) {
  TDocumentWindow::PlanChanged(change);
  // A change may follow the plan's becoming writable here.
  ShowLockState();
  if (planGrid_) planGrid_->RepaintChanged();
}

platform::TMenuState TPlanWindow::MenuState() const {
  platform::TMenuState state;
  state.Commands.assign(std::begin(platform::PlanCommands), std::end(platform::PlanCommands));
  state.Commands.push_back(platform::Id(platform::Command::Undo));
  state.Commands.push_back(platform::Id(platform::Command::Redo));
  state.Commands.push_back(platform::Id(platform::Command::ExportICalendar));
  state.Commands.push_back(platform::Id(platform::Command::ExportSpreadsheet));
  state.Commands.push_back(platform::Id(platform::Command::ImportAbsences));
  state.EvaluationPopup = true;
  state.UserKinds = true;
  return state;
}

namespace {

// Where a new window of the workspace goes: one title bar below and to the
// right of the window last active, as windows cascade, and back at the top
// left when it would not fit there whole.
QPoint NewWindowPosition(QMdiSubWindow* sub, QSize room) {
  QPoint pos(0, 0);
  if (QMdiArea* area = sub->mdiArea()) {
    const QList<QMdiSubWindow*> order = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
      QMdiSubWindow* other = *it;
      if (other == sub || !other->isVisible() || other->isMinimized() || other->isMaximized())
        continue;
      const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
      pos = other->pos() + QPoint(step, step);
      break;
    }
  }
  if (pos.x() + sub->width() > room.width() || pos.y() + sub->height() > room.height())
    pos = QPoint(0, 0);
  return pos;
}

}  // namespace

bool OpenPlanWindow(const std::string& path, TDepartment* department, int year) {
  TPlanWindow* window = TPlanWindow::Create(path, department, year);
  if (!window) return false;
  if (QMdiSubWindow* sub = platform::AddChildWindow(window)) {
    // A new plan window takes most of the workspace, so that many days show at once.
    const QSize room = sub->mdiArea() ? sub->mdiArea()->viewport()->size() : QSize(800, 500);
    sub->resize(std::max(room.width() * 9 / 10, 400), std::max(room.height() * 7 / 10, 240));
    sub->move(NewWindowPosition(sub, room));
    sub->show();
    // The new window is the active one, and the menu offers its commands,
    // even before the frame itself is active again after the dialogs.
    if (sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
    window->setFocus();
    platform::UpdateCommandStates();
  } else {
    window->show();
  }
  return true;
}

// ---- Commands 105 and 106 ---------------------------------------------------

int YearOfEntry(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  size_t end = text.size();
  while (end > i && text[end - 1] == ' ') --end;
  if (i == end) return 0;
  int value = 0;
  for (size_t k = i; k < end; ++k) {
    if (text[k] < '0' || text[k] > '9') return 0;
    value = value * 10 + (text[k] - '0');
    if (value > 100000) return 0;
  }
  return CompletedPlanYear(value);
}

void OpenPlanDialog(QWidget*, NewPlanCommand isNew) {
  platform::Host& host = platform::CurrentHost();
  const std::optional<std::string> chosen =
      host.ChooseOpenFile(GetText(Text::OpenFileCaption), "*.ABT");
  if (!chosen || chosen->empty()) return;
  // The file's own name is taken in upper case, with ".ABT" when it has no
  // extension; a name without directory lies in the current directory.
  const std::string directory = platform::DirectoryPart(*chosen);
  std::string name = platform::AnsiUpper(platform::FileNamePart(*chosen));
  if (platform::ExtensionPart(name).empty() && name.find('.') == std::string::npos) name += ".ABT";
  const std::string given = directory + name;
  const std::string path = platform::ExpandPath(given);
  if (!platform::FileExists(path)) {
    ShowText(Format(GetText(Text::FileNotFound), given), "", platform::Icon::Stop);
    return;
  }
  TDepartment* department = OpenDepartment(path);
  if (!department) return;
  if (department->FileName.empty()) {
    ReleaseDepartment(department);
    return;
  }

  int16_t day = 0, month = 0, year = 0;
  if (CurrentCalendar()) {
    CurrentCalendar()->GetDate(day, month, year);
  } else {
    year = static_cast<int16_t>(QDate::currentDate().year());
  }
  const std::string proposed = std::to_string(year);
  int planYear = 0;
  for (;;) {
    const std::optional<std::string> typed =
        host.InputLine(GetText(Text::PlanYearCaption), GetText(Text::PlanYearPrompt), proposed, 4);
    if (!typed) {
      ReleaseDepartment(department);
      return;
    }
    planYear = YearOfEntry(*typed);
    if (planYear != 0) break;
    ShowText(GetText(Text::DateInvalid), "", platform::Icon::Exclamation);
  }

  std::string planFile;
  if (!CreatePlanFile(*department, planYear,
                      isNew == NewPlanCommand::Yes ? NewPlan::Yes : NewPlan::No, &planFile)) {
    ReleaseDepartment(department);
    return;
  }
  OpenPlanWindow(planFile, department, planYear);
}

}  // namespace zep
