// The calendar menu's window commands and the desktop records of the calendar windows.
#include "ui/calendar/calendar_commands.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <algorithm>

#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "platform/host.h"
#include "platform/text.h"
#include "ui/calendar/bitmap_button.h"
#include "ui/calendar/calendar_grid_window.h"
#include "ui/calendar/calendar_info_window.h"
#include "ui/calendar/holiday_dialogs.h"
#include "ui/calendar/name_dialogs.h"
#include "widgets/commands.h"
#include "widgets/desktop_stream.h"
#include "widgets/frame.h"
#include "widgets/qt_text.h"

namespace zep {

namespace {

// Creates a window of the given kind, places it in the workspace and returns it, or nullptr when
// there is no calendar, no main frame or no place for the window.
template <class Window>
TCalendarWindow* Open() {
  if (!CurrentCalendar() || !platform::MainFrame()) return nullptr;
  auto* window = new Window(nullptr, *CurrentCalendar());
  QMdiSubWindow* sub = platform::AddChildWindow(window);
  if (!sub) {
    // The window was made without a parent and no subwindow took it, so it is still owned here.
    delete window;
    return nullptr;
  }
  // The window is wide enough for its caption ("Berechnungen - " and the
  // calendar file's path), as far as the workspace allows.
  QSize size = sub->sizeHint();
  // The caption widens the window, the workspace limits it, and the size hint has the last word.
  // With a hint of 300, a caption of 520 and a workspace of 480, the width is 480; in a workspace
  // of 250 it is 300, wider than the visible area.
  int width = std::max(size.width(), platform::WidthForCaption(sub->windowTitle()));
  if (sub->mdiArea()) width = std::min(width, sub->mdiArea()->viewport()->width());
  size.setWidth(std::max(width, sub->sizeHint().width()));
  sub->resize(size);
  sub->show();
  window->FocusChild()->setFocus(Qt::OtherFocusReason);
  return window;
}

}  // namespace

// Repeats the dialog until the name passes or the user cancels. Only cancelling gives an empty
// optional; an accepted name is returned exactly as typed, still in the Windows character set.
std::optional<std::string> AskCalendarName(const std::string& caption, const std::string& prompt,
                                           const std::string& name, int maxLength) {
  std::string shown = name;
  for (;;) {
    std::optional<std::string> typed =
        platform::CurrentHost().InputLine(caption, prompt, shown, maxLength);
    if (!typed) return std::nullopt;
    // The position of the first character that the DOS set lacks, or npos when the whole name can
    // be stored.
    const size_t at = platform::FirstCharacterWithoutOem(*typed);
    if (at == std::string::npos) return typed;
    ShowText(Format(GetText(Text::CharacterNotInCalendar), typed->substr(at, 1)), std::string(),
             platform::Icon::Exclamation);
    // The next round starts from the rejected text and not from the original name, so the user
    // corrects one character instead of typing everything again.
    shown = *typed;
  }
}

TCalendarWindow* OpenCalendarGridWindow() {
  return Open<TCalendarGridWindow>();
}

TCalendarWindow* OpenCalendarInfoWindow() {
  return Open<TCalendarInfoWindow>();
}

TCalendarWindow* OpenCalendarCalcWindow() {
  return Open<TCalendarCalcWindow>();
}

void UpdateCalendarModifiedMark() {
  platform::TMainFrame* frame = platform::MainFrame();
  // The cast gives nullptr when the frame's widget is no QMainWindow; there is then no status line
  // to write to, and the function does nothing.
  auto* main = frame ? qobject_cast<QMainWindow*>(frame->FrameWidget()) : nullptr;
  if (!main) return;
  const bool modified = CurrentCalendar() && CurrentCalendar()->Modified();
  QStatusBar* bar = main->findChild<QStatusBar*>();
  // QMainWindow::statusBar() creates a bar when there is none. Looking with findChild first avoids
  // creating one merely to say that nothing is modified.
  if (!bar && !modified) return;
  if (!bar) bar = main->statusBar();
  // The label is found again by its object name, so repeated calls reuse one label. The name here
  // and the one set below must stay the same, or each call would add another label.
  auto* mark = bar->findChild<QLabel*>(QStringLiteral("calendarModified"));
  if (!mark) {
    mark = new QLabel(platform::ToQString(GetText(Text::CalendarModifiedStatus)), bar);
    mark->setObjectName(QStringLiteral("calendarModified"));
    bar->addPermanentWidget(mark);
  }
  mark->setVisible(modified);
  // The status line takes room while it says this or names the day under a
  // plan window's cursor.
  bar->setVisible(modified || !bar->currentMessage().isEmpty());
}

// Each loader is registered under the type number of its class, and it must read exactly the
// fields that the class's StoreDesktop writes. Panes, lists and buttons have entries of their own
// because they are stored as children with their own records.
void RegisterCalendarWindows() {
  platform::RegisterDesktopType(THolidayListBox::kDesktopType, LoadHolidayListRecord);
  platform::RegisterDesktopType(kCalendarPaneType, ReadPaneRecord);
  platform::RegisterDesktopType(TCalendarGridPane::kDesktopType, LoadGridPaneRecord);
  platform::RegisterDesktopType(kCalendarWindowType,
                                [](platform::TDesktopReader& in, platform::TLoadedObject& object) {
                                  // The fields of a plain calendar window are read only to get
                                  // past them: no window is made, unlike in
                                  // TCalendarGridWindow::Load, which puts one into object.Window.
                                  TCalendarWindowFields fields;
                                  return TCalendarWindow::ReadWindowFields(in, object, fields);
                                });
  platform::RegisterDesktopType(TCalendarGridWindow::kDesktopType, TCalendarGridWindow::Load);
  // The information and the calculation pane share one loader under two type numbers.
  platform::RegisterDesktopType(TCalendarInfoPane::kDesktopType, LoadInfoPaneRecord);
  platform::RegisterDesktopType(TCalendarCalcPane::kDesktopType, LoadInfoPaneRecord);
  platform::RegisterDesktopType(TCalendarInfoWindow::kDesktopType, TCalendarInfoWindow::Load);
  platform::RegisterDesktopType(TCalendarCalcWindow::kDesktopType, TCalendarCalcWindow::Load);
  platform::RegisterDesktopType(TBitmapButton::kDesktopType, LoadBitmapButtonRecord);

  using platform::Command;
  // The frame carries out a calendar command only while a calendar exists.
  auto withCalendar = [](void (*action)()) {
    return [action] {
      if (CurrentCalendar()) action();
    };
  };
  // The frame is looked up when a dialog opens, so registration does not depend on it existing
  // yet. Without a frame the dialog gets no parent.
  auto parent = [] {
    platform::TMainFrame* frame = platform::MainFrame();
    return frame ? frame->FrameWidget() : nullptr;
  };
  platform::RegisterFrameCommand(Command::ShowCalendar,
                                 withCalendar([] { OpenCalendarGridWindow(); }));
  platform::RegisterFrameCommand(Command::CalendarInfo,
                                 withCalendar([] { OpenCalendarInfoWindow(); }));
  platform::RegisterFrameCommand(Command::CalendarCalculations,
                                 withCalendar([] { OpenCalendarCalcWindow(); }));
  platform::RegisterFrameCommand(Command::EditWeekdays, [parent] { EditWeekdayNames(parent()); });
  platform::RegisterFrameCommand(Command::EditMonths, [parent] { EditMonthNames(parent()); });
  platform::RegisterFrameCommand(Command::EditWeekend, [parent] { EditWeekend(parent()); });
  platform::RegisterFrameCommand(Command::EditHolidays, [parent] { EditHolidays(parent()); });
  platform::RegisterFrameCommand(Command::SaveCalendar, [] {
    if (!CurrentCalendar()) return;
    // Saves without asking first. The mark is then worked out anew from Modified() instead of
    // simply being hidden, so it shows whatever state Save leaves behind.
    CurrentCalendar()->Save(AskFirst::No);
    UpdateCalendarModifiedMark();
  });
}

}  // namespace zep
