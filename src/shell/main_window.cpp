// The planner's main frame.
#include "shell/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <new>

#include "core/calendar/calendar.h"
#include "core/common/file_services.h"
#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/departments/department.h"
#include "core/departments/kind_colours.h"
#include "core/departments/user_file.h"
#include "core/departments/user_kinds.h"
#include "core/plans/plan.h"
#include "core/plans/plan_names.h"
#include "platform/file_lock.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/text.h"
#include "shell/about_dialog.h"
#include "shell/desktop.h"
#include "shell/exit_dialog.h"
#include "shell/help_mode.h"
#include "shell/plan_menu.h"
#include "shell/program_icon.h"
#include "shell/workspace_client.h"
#include "ui/calendar/calendar_commands.h"
#include "ui/departments/colour_button.h"
#include "ui/departments/login_dialog.h"
#include "ui/departments/name_display_dialog.h"
#include "ui/departments/screen_font.h"
#include "ui/departments/symbols_dialog.h"
#include "ui/departments/user_kinds_dialog.h"
#include "ui/plans/group_window.h"
#include "ui/plans/plan_window.h"
#include "widgets/help.h"
#include "widgets/help_window.h"
#include "widgets/qt_text.h"

namespace zep {

namespace {

constexpr int kEvaluationPopup = 2;  // "A&uswertung"
constexpr size_t kMaxCommandList = 15;

// The keywords of the help commands 204 to 208.
constexpr const char* kHelpKeywords[] = {"Schnelleinstieg", "Kalendarium", "Abteilungen", "Gruppen",
                                         "Planung"};

// Commands whose help topic help mode shows; any other number only beeps.
bool HasHelpTopic(int command) {
  return (command >= Id(platform::Command::EditDepartment) &&
          command <= Id(platform::Command::HelpPlanning)) ||
         command == Id(platform::Command::Exit) ||
         (command >= Id(platform::Command::ArrangeIcons) &&
          command <= Id(platform::Command::CloseAll));
}

void ShowHelp(platform::HelpCommand command, const std::string& keyword = {}) {
  platform::HelpRequest request;
  request.command = command;
  request.keyword = keyword;
  platform::CurrentHost().ShowHelp(request);
}

// The windows the end of the program asks whether they may close: plan,
// group occupancy and evaluation windows. Calendar windows are not asked and
// stay open when a document refuses.
bool IsDocumentWindow(const platform::TChildWindow& window) {
  const std::string kind = window.WindowClass();
  return kind == kPlanWindowClass || kind == kGroupWindowClass ||
         kind == platform::kEvaluationWindowClass;
}

void ShowFileMessage(Text text, const std::string& name) {
  ShowText(Format(GetText(text), name), GetText(Text::Attention), platform::Icon::Exclamation);
}

}  // namespace

TMainWindow::TMainWindow() {
  setWindowTitle(QStringLiteral("Ferienwerk"));
  setWindowIcon(ProgramIcon());
  setObjectName(QStringLiteral("ZEPWMainWindow"));
  // A first start, before any desktop gives the frame its place, takes most of
  // the screen, so that a plan shows many days and employees at once.
  QSize size(900, 640);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize room = screen->availableGeometry().size();
    size = size.expandedTo(room * 0.85).boundedTo(room);
  }
  resize(size);
  client_ = new TWorkspaceClient(this);
  setCentralWidget(client_);
  // The status line is there from the start, so the workspace does not shrink
  // under the windows when the first plan window writes to it.
  statusBar();
  BuildMenu(menuBar(), actions_, popups_, [this](int command) { DispatchCommand(command); });
  // "Farbige Darstellung" shows by its check mark whether the colours are on.
  if (QAction* colours = Action(Id(platform::Command::ColourDisplay))) {
    colours->setCheckable(true);
    colours->setChecked(ColourDisplay());
  }
  for (QMenu* popup : popups_) {
    connect(popup, &QMenu::aboutToShow, this, [this] { UpdateMenuState(); });
  }
  BuildAccelerators();
  connect(client_, &QMdiArea::subWindowActivated, this, [this] { UpdateCommandStates(); });
  qApp->installEventFilter(this);
  platform::SetMainFrame(this);
  // The lock files of the open plans and of a department being edited are touched at a fixed
  // interval, so that planners on other machines see that this one still holds them.
  auto* lockTouch = new QTimer(this);
  lockTouch->setInterval(static_cast<int>(platform::LockTouchInterval().count()));
  // At each touch the holder also looks whether a lock is still its own: another machine may
  // have taken this planner for gone (its touches came late, or its clock jumped) and removed
  // it. Such a plan's window says so in its title, and its save asks first.
  connect(lockTouch, &QTimer::timeout, this, [this] {
    platform::TouchOwnLocks();
    NoticeLostLocks();
  });
  lockTouch->start();
}

TMainWindow::~TMainWindow() {
  // The workspace and its windows go first, while the members they report
  // to still exist.
  qApp->removeEventFilter(this);
  TWorkspaceClient* client = client_;
  client_ = nullptr;
  delete client;
  if (platform::MainFrame() == this) platform::SetMainFrame(nullptr);
  if (platform::HelpMode()) platform::SetHelpMode(false);
}

void TMainWindow::BuildAccelerators() {
  for (const TAccelerator& accel : AcceleratorTable()) {
    auto* action = new QAction(this);
    action->setShortcut(accel.Key);
    action->setShortcutContext(Qt::WindowShortcut);
    const int command = accel.Command;
    // An accelerator of a grayed menu item does nothing, as the item itself.
    connect(action, &QAction::triggered, this, [this, command] {
      if (IsCommandEnabled(command)) DispatchCommand(command);
    });
    addAction(action);
  }
  // The framework's MDI keys.
  auto* closeChild = new QAction(this);
  closeChild->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
  connect(closeChild, &QAction::triggered, this, [this] { client_->closeActiveSubWindow(); });
  addAction(closeChild);
  auto* nextChild = new QAction(this);
  nextChild->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6));
  connect(nextChild, &QAction::triggered, this, [this] { client_->activateNextSubWindow(); });
  addAction(nextChild);
}

void TMainWindow::RestoreFrom(const platform::TWindowRecord& record, uint8_t wasZoomed) {
  if (record.W > 0 && record.H > 0) setGeometry(record.X, record.Y, record.W, record.H);
  wasZoomed_ = wasZoomed ? 1 : 0;
}

QMdiArea* TMainWindow::Workspace() {
  return client_;
}

QAction* TMainWindow::Action(int command) const {
  auto it = actions_.find(command);
  return it == actions_.end() ? nullptr : it->second;
}

QMenu* TMainWindow::Popup(int position) const {
  return position >= 0 && position < static_cast<int>(popups_.size()) ? popups_[position] : nullptr;
}

void TMainWindow::EnableMenuCommands(std::span<const int> commands, bool enabled) {
  for (size_t i = 0; i < commands.size() && i < kMaxCommandList; ++i) {
    if (commands[i] == 0) break;
    if (QAction* action = Action(commands[i])) action->setEnabled(enabled);
  }
  menuBar()->update();
}

void TMainWindow::EnableMenuPopup(int position, bool enabled) {
  if (QMenu* popup = Popup(position)) popup->menuAction()->setEnabled(enabled);
  menuBar()->update();
}

bool TMainWindow::IsCommandEnabled(int command) const {
  QAction* action = Action(command);
  return action && action->isEnabled();
}

void TMainWindow::SetIconicChildFlag(bool on) {
  if (on && !iconicChildFlag_) {
    iconicChildFlag_ = true;
    if (QAction* a = Action(Id(platform::Command::ArrangeIcons))) a->setEnabled(true);
  } else if (!on && iconicChildFlag_) {
    iconicChildFlag_ = false;
    if (QAction* a = Action(Id(platform::Command::ArrangeIcons))) a->setEnabled(false);
  }
}

void TMainWindow::RefreshUserKindMenu(bool enable) {
  for (int i = 0; i < kUserKindCount; ++i) {
    QAction* action = Action(Id(platform::Command::FirstUserKind) + i);
    if (!action) continue;
    const QString text = action->text();
    const int tab = text.indexOf(QLatin1Char('\t'));
    const QString keys = tab >= 0 ? text.mid(tab) : QString();
    action->setText(platform::ToQString(UserKinds()[i].NameText()) + keys);
    action->setEnabled(enable && UserKinds()[i].Active != 0);
  }
}

void TMainWindow::UpdateCommandStates() {
  // Everything the child windows may offer is grayed, then the active window
  // gets what it declares.
  EnableMenuPopup(kEvaluationPopup, false);
  EnableMenuCommands(platform::PlanCommands, false);
  EnableMenuCommands(platform::EvaluationCommands, false);
  // The commands beyond those lists that the window active before declared.
  for (int command : declaredCommands_) {
    if (QAction* action = Action(command)) action->setEnabled(false);
  }
  platform::TMenuState state;
  // A minimised window shows nothing that its commands could work on.
  QMdiSubWindow* active = client_ ? client_->activeSubWindow() : nullptr;
  if (active && !active->isMinimized()) {
    if (platform::TChildWindow* child = platform::AsChildWindow(active->widget())) {
      state = child->MenuState();
    }
  }
  for (int command : state.Commands) {
    if (QAction* action = Action(command)) action->setEnabled(true);
  }
  declaredCommands_ = state.Commands;
  if (state.EvaluationPopup) EnableMenuPopup(kEvaluationPopup, true);
  RefreshUserKindMenu(state.UserKinds);
  menuBar()->update();
}

void TMainWindow::WatchSubWindow(QMdiSubWindow* sub) {
  // One flag for all minimised windows: minimising one sets it; restoring or
  // closing one clears it only when no other window is still an icon, so that
  // "Symbole anordnen" stays offered while there are icons to arrange.
  const auto anyMinimized = [this] {
    return std::any_of(minimized_.begin(), minimized_.end(),
                       [](const auto& entry) { return entry.second; });
  };
  connect(sub, &QMdiSubWindow::windowStateChanged, this,
          [this, sub, anyMinimized](Qt::WindowStates oldState, Qt::WindowStates newState) {
            const bool was = oldState.testFlag(Qt::WindowMinimized);
            const bool is = newState.testFlag(Qt::WindowMinimized);
            minimized_[sub] = is;
            if (is && !was) SetIconicChildFlag(true);
            if (was && !is && !anyMinimized()) SetIconicChildFlag(false);
            if (is != was) UpdateCommandStates();
          });
  minimized_[sub] = sub->isMinimized();
  connect(sub, &QObject::destroyed, this, [this, anyMinimized](QObject* gone) {
    auto it = minimized_.find(gone);
    if (it == minimized_.end()) return;
    const bool was = it->second;
    minimized_.erase(it);
    if (was && !anyMinimized()) SetIconicChildFlag(false);
  });
}

QMdiSubWindow* TMainWindow::AddChildWindow(QWidget* window) {
  if (!window) return nullptr;
  QMdiSubWindow* sub = client_->addSubWindow(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  // The close item of the subwindow's system menu names Ctrl+F4 as well; its
  // key would make the frame's own Ctrl+F4 ambiguous, so that neither acted.
  if (QMenu* system = sub->systemMenu()) {
    for (QAction* action : system->actions()) {
      if (action->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4))) {
        action->setShortcutContext(Qt::WidgetShortcut);
      }
    }
  }
  platform::TrackNormalGeometry(sub);
  WatchSubWindow(sub);
  return sub;
}

bool TMainWindow::SetupWindow(std::vector<platform::TLoadedObject> restored,
                              const QStringList& arguments) {
  EnableMenuPopup(kEvaluationPopup, false);
  EnableMenuCommands(platform::PlanCommands, false);
  EnableMenuCommands(platform::EvaluationCommands, false);
  // The arrangement of icons is offered once a window is minimised.
  if (QAction* a = Action(Id(platform::Command::ArrangeIcons))) a->setEnabled(iconicChildFlag_);

  std::stable_sort(restored.begin(), restored.end(),
                   [](const platform::TLoadedObject& a, const platform::TLoadedObject& b) {
                     return a.Record.CreationOrder < b.Record.CreationOrder;
                   });
  for (platform::TLoadedObject& object : restored) {
    if (!object.Window || (object.Record.Flags & platform::kWindowFlagCreated) == 0) continue;
    QMdiSubWindow* sub = AddChildWindow(object.Window.release());
    const platform::TWindowRecord& r = object.Record;
    if (r.W > 0 && r.H > 0) sub->setGeometry(r.X, r.Y, r.W, r.H);
    if (r.Minimized()) {
      sub->showMinimized();
    } else if (r.Maximized()) {
      sub->showMaximized();
    } else {
      sub->show();
    }
  }

  // The windows of the last session are there before the login, but out of
  // sight while the login dialog asks: whoever cannot log in sees no plan.
  bool asked = false;
  const bool loggedIn = Login([this, &asked] {
    asked = true;
    client_->setVisible(false);
    return AskLoginCredentialsByDialog();
  });
  if (!loggedIn) {
    QTimer::singleShot(0, qApp, [] { QApplication::quit(); });
    return false;
  }
  if (asked) client_->setVisible(true);
  if (wasZoomed_ == 1) {
    QPointer<TMainWindow> self(this);
    QTimer::singleShot(0, this, [self] {
      if (self) self->showMaximized();
    });
  }
  OpenPlansFromCommandLine(arguments);
  return true;
}

void TMainWindow::OpenPlansFromCommandLine(const QStringList& arguments) {
  for (const QString& argument : arguments) {
    const std::string given = platform::FromQString(argument);
    const TPlanName plan = ReadPlanName(given, QDate::currentDate().year());
    if (plan.Problem == TPlanName::Fault::PlanNotFound) {
      ShowFileMessage(Text::FileNotFound, given);
      continue;
    }
    if (plan.Problem == TPlanName::Fault::DepartmentNotFound) {
      ShowFileMessage(Text::FileNotFound, plan.DepartmentFile);
      continue;
    }
    // The department is opened before the extension is judged, so that a
    // damaged department file is reported first.
    TDepartment* department = OpenDepartment(plan.DepartmentFile, plan.PlanFile);
    if (!department) continue;
    if (plan.Problem == TPlanName::Fault::NotAPlanName) {
      ReleaseDepartment(department);
      ShowFileMessage(Text::FileInvalid, given);
      continue;
    }
    if (platform::PlanWindowOpenerHook()) {
      platform::PlanWindowOpenerHook()(plan.PlanFile, department, plan.Year);
    } else {
      // Without plan windows the department is given back at once.
      ReleaseDepartment(department);
    }
  }
}

void TMainWindow::DispatchCommand(int command) {
  if (platform::HelpMode()) {
    if (HasHelpTopic(command)) {
      platform::ShowHelpTopic(command);
    } else {
      platform::SetHelpMode(false);
      platform::CurrentHost().Beep();
    }
    return;
  }
  // A command that runs out of memory is abandoned with the message, so that
  // no exception leaves through the window framework.
  try {
    platform::RouteCommand(command);
  } catch (const std::bad_alloc&) {
    OutOfMemoryMessage();
  }
}

bool TMainWindow::Command(int command) {
  using platform::Command;
  const bool calendarCommand =
      command == Id(Command::ShowCalendar) || command == Id(Command::CalendarInfo) ||
      command == Id(Command::CalendarCalculations) ||
      (command >= Id(Command::EditWeekdays) && command <= Id(Command::SaveCalendar));
  // Without a calendar the calendar commands do nothing.
  if (calendarCommand && !CurrentCalendar()) return true;
  if (platform::RunFrameCommand(command)) return true;
  switch (static_cast<Command>(command)) {
    case Command::EditSymbols:
      EditSymbols(this);
      return true;
    case Command::ScreenFont:
      ChooseScreenFont(this);
      return true;
    case Command::NameDisplay:
      EditNameDisplay(this);
      return true;
    case Command::ColourDisplay:
      ToggleColourDisplay();
      if (QAction* action = Action(command)) action->setChecked(ColourDisplay());
      return true;
    case Command::EditUserKinds: {
      QPointer<QWidget> focus = QApplication::focusWidget();
      EditUserKinds(this);
      RefreshUserKindMenu(false);
      platform::PostWindowMessage(focus ? focus.data() : static_cast<QWidget*>(this),
                                  platform::um_UserKindsChanged);
      return true;
    }
    case Command::HelpIndex:
      ShowHelp(platform::HelpCommand::Index);
      return true;
    case Command::About:
      ShowAboutBox(this);
      return true;
    case Command::HelpOnHelp:
      ShowHelp(platform::HelpCommand::HelpOnHelp);
      return true;
    case Command::HelpFirstSteps:
    case Command::HelpCalendar:
    case Command::HelpDepartments:
    case Command::HelpGroups:
    case Command::HelpPlanning:
      ShowHelp(platform::HelpCommand::Keyword,
               kHelpKeywords[command - Id(Command::HelpFirstSteps)]);
      return true;
    case Command::Exit:
      close();
      return true;
    case Command::ArrangeIcons:
      ArrangeIcons();
      return true;
    case Command::Tile:
      client_->tileSubWindows();
      return true;
    case Command::Cascade:
      CascadeWindows();
      return true;
    case Command::CloseAll:
      CloseAllWindows();
      return true;
    default:
      // A command whose window or dialog is not there is not carried out.
      return false;
  }
}

void TMainWindow::ArrangeIcons() {
  // Minimised windows line up along the foot of the workspace, left to right.
  int x = 0;
  const QList<QMdiSubWindow*> subs = client_->subWindowList(QMdiArea::CreationOrder);
  int rowHeight = 0;
  int y = client_->viewport()->height();
  for (QMdiSubWindow* sub : subs) {
    if (!sub->isMinimized()) continue;
    const QSize size = sub->size();
    if (rowHeight == 0) {
      rowHeight = size.height();
      y -= rowHeight;
    }
    if (x > 0 && x + size.width() > client_->viewport()->width()) {
      x = 0;
      y -= rowHeight;
    }
    sub->move(x, std::max(0, y));
    x += size.width();
  }
}

void TMainWindow::CascadeWindows() {
  // Qt's own cascade gives each window its size hint, which for a grid is a
  // few cells. Here every window gets the workspace less the room the steps
  // of the cascade take, so that it shows its content; the steps begin again
  // at the top left before a window would shrink below two thirds of the
  // workspace. The stacking order and the active window stay as they were.
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* sub : client_->subWindowList(QMdiArea::StackingOrder)) {
    if (!sub->isMinimized() && !sub->isHidden()) windows.push_back(sub);
  }
  if (windows.isEmpty()) return;
  QMdiSubWindow* active = client_->activeSubWindow();
  const QRect area = client_->viewport()->rect();
  QStyleOptionTitleBar option;
  option.initFrom(windows.front());
  const int step = std::max(8, windows.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight,
                                                                     &option, windows.front()));
  const int room = std::min(area.width(), area.height()) / 3;
  const int cycle = std::max(1, std::min(static_cast<int>(windows.size()), room / step + 1));
  const QSize size(std::max(area.width() - step * (cycle - 1), 1),
                   std::max(area.height() - step * (cycle - 1), 1));
  int position = 0;
  for (QMdiSubWindow* sub : windows) {
    if (sub->isMaximized()) sub->showNormal();
    const int offset = step * (position % cycle);
    sub->setGeometry(QRect(area.topLeft() + QPoint(offset, offset), size));
    sub->raise();
    ++position;
  }
  if (active && windows.contains(active)) client_->setActiveSubWindow(active);
}

void TMainWindow::CloseAllWindows() {
  // One window after the other, each asked first and closed at once when it
  // agrees, so that the last window of a shared plan is the one that asks
  // whether to save it. A window that refuses (its save question cancelled)
  // ends the round: it and the windows after it stay open.
  for (;;) {
    const QList<QMdiSubWindow*> subs = client_->subWindowList(QMdiArea::StackingOrder);
    if (subs.isEmpty()) return;
    QMdiSubWindow* next = subs.front();
    if (platform::TChildWindow* child = platform::AsChildWindow(next->widget())) {
      if (!child->CanClose()) return;
    }
    delete next;
  }
}

void TMainWindow::CloseEvaluationWindows() {
  for (QWidget* child : platform::FrameChildren()) {
    platform::TChildWindow* window = platform::AsChildWindow(child);
    if (!window || std::string(window->WindowClass()) != platform::kEvaluationWindowClass) continue;
    QPointer<QMdiSubWindow> sub = platform::SubWindowOf(child);
    QTimer::singleShot(0, this, [sub] {
      if (sub) sub->close();
    });
  }
}

long TMainWindow::WindowMessage(int message, uintptr_t, intptr_t) {
  if (message == platform::um_CloseEvaluations) {
    CloseEvaluationWindows();
    return 1;
  }
  return 0;
}

void TMainWindow::UpdateMenuState() {
  if (QAction* a = Action(Id(platform::Command::ArrangeIcons))) a->setEnabled(iconicChildFlag_);
  const bool hasChildren = !client_->subWindowList().isEmpty();
  for (int command : platform::WindowListCommands) {
    if (QAction* a = Action(command)) a->setEnabled(hasChildren);
  }
  UpdateWindowList();
  if (platform::HelpMode()) platform::SetHelpMode(true);
}

void TMainWindow::UpdateWindowList() {
  QMenu* menu = Popup(kWindowListPosition);
  if (!menu) return;
  for (QAction* action : windowListActions_) {
    menu->removeAction(action);
    delete action;
  }
  windowListActions_.clear();
  const QList<QMdiSubWindow*> subs = client_->subWindowList(QMdiArea::CreationOrder);
  if (subs.isEmpty()) return;
  windowListActions_.push_back(menu->addSeparator());
  int number = 0;
  for (QMdiSubWindow* sub : subs) {
    ++number;
    QString title = sub->widget() ? sub->widget()->windowTitle() : sub->windowTitle();
    // An & in a file name is a character of the title, not a mnemonic.
    title.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* action = menu->addAction(number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(title)
                                                  : QStringLiteral("%1 %2").arg(number).arg(title));
    action->setCheckable(true);
    action->setChecked(sub == client_->activeSubWindow());
    QPointer<QMdiSubWindow> target(sub);
    connect(action, &QAction::triggered, this, [this, target] {
      // The entries have no help topic: in help mode they only beep.
      if (platform::HelpMode()) {
        platform::SetHelpMode(false);
        platform::CurrentHost().Beep();
        return;
      }
      if (!target) return;
      if (target->isMinimized()) target->showNormal();
      client_->setActiveSubWindow(target);
    });
    windowListActions_.push_back(action);
  }
}

bool TMainWindow::CanCloseProgram() {
  if (CurrentCalendar() && CurrentCalendar()->Modified()) {
    const bool saved = CurrentCalendar()->Save(AskFirst::Yes);
    // Saved or declined, the status line no longer says the calendar is unsaved.
    UpdateCalendarModifiedMark();
    if (!saved) return false;
  }
  switch (AskExitOptions(this)) {
    case ExitChoice::Cancel:
      return false;
    case ExitChoice::Save:
      SaveDesktop(*this);
      break;
    case ExitChoice::DontSave:
      break;
  }
  // Every document window is asked in turn; one that agrees closes at once.
  for (;;) {
    QMdiSubWindow* next = nullptr;
    platform::TChildWindow* document = nullptr;
    for (QMdiSubWindow* sub : client_->subWindowList(QMdiArea::StackingOrder)) {
      platform::TChildWindow* closable = platform::AsChildWindow(sub->widget());
      if (closable && IsDocumentWindow(*closable)) {
        next = sub;
        document = closable;
        break;
      }
    }
    if (!next) return true;
    if (!document->CanClose()) return false;
    delete next;
  }
}

void TMainWindow::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->ignore();
    return;
  }
  closing_ = true;
  const bool mayClose = CanCloseProgram();
  closing_ = false;
  if (mayClose) {
    event->accept();
    if (Closed) Closed();
  } else {
    event->ignore();
  }
}

void TMainWindow::keyPressEvent(QKeyEvent* event) {
  // Keys that reach the frame itself (no window has the focus) count as keys of the workspace.
  if (client_->HandleHelpKey(event->key(), event->modifiers())) {
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void TMainWindow::LeaveMenus() {
  // As Esc does, level by level and then out of the menu bar: hiding the
  // popups alone would leave the keyboard with the menu bar, and the window
  // that had it would take no keys.
  for (int level = 0; level < 8; ++level) {
    auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!open || !IsOwnMenu(open)) break;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(open, &escape);
    if (open->isVisible()) open->hide();
  }
  if (QApplication::focusWidget() == menuBar()) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(menuBar(), &escape);
  }
}

bool TMainWindow::IsOwnMenu(const QObject* menu) const {
  // Popups are windows of their own; their object parents lead to the menu bar.
  for (const QObject* o = menu; o; o = o->parent()) {
    if (o == menuBar()) return true;
  }
  return false;
}

bool TMainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu && key->key() == Qt::Key_F1 && IsOwnMenu(menu)) {
      // F1 on a highlighted item turns help mode on and chooses the item, so
      // that its topic is shown.
      QAction* action = menu->activeAction();
      if (action && action->data().isValid()) {
        platform::SetHelpMode(true);
        LeaveMenus();
        const int command = action->data().toInt();
        QTimer::singleShot(0, this, [this, command] { DispatchCommand(command); });
        return true;
      }
    }
  }
  if (event->type() == QEvent::MouseButtonPress && platform::HelpMode()) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    auto* target = qobject_cast<QWidget*>(watched);
    if (mouse->button() == Qt::LeftButton && target && target->window() == this &&
        !menuBar()->isAncestorOf(target) && target != menuBar()) {
      if (HelpModeClick(target, client_, mouse->globalPosition().toPoint())) return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

platform::TWindowRecord TMainWindow::DesktopRecord() const {
  platform::TWindowRecord record;
  record.Title = platform::FromQString(windowTitle());
  const QRect g = isMaximized() || isMinimized() ? normalGeometry() : geometry();
  record.X = static_cast<int16_t>(g.x());
  record.Y = static_cast<int16_t>(g.y());
  record.W = static_cast<int16_t>(g.width());
  record.H = static_cast<int16_t>(g.height());
  if (isMaximized()) record.Style |= platform::kStyleMaximize;
  if (isMinimized()) record.Style |= platform::kStyleMinimize;
  record.CreationOrder = 1;
  return record;
}

void TMainWindow::NoticeLostLocks() {
  bool any = false;
  for (const auto& plan : OpenPlans()) any = NoticeLostLock(*plan) || any;
  if (!any || !client_) return;
  for (QMdiSubWindow* sub : client_->subWindowList()) {
    if (auto* window = dynamic_cast<TPlanWindow*>(sub->widget())) window->ShowLockState();
  }
}

std::vector<const platform::TDesktopObject*> TMainWindow::DesktopChildren() const {
  std::vector<const platform::TDesktopObject*> children;
  for (QMdiSubWindow* sub : client_->subWindowList(QMdiArea::StackingOrder)) {
    const platform::TChildWindow* child = platform::AsChildWindow(sub->widget());
    if (child && child->DesktopType() != 0) children.push_back(child);
  }
  return children;
}

}  // namespace zep
