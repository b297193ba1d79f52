// The base of the calendar windows: a drawing pane, the navigation buttons, keys and notifications.
#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/calendar/calendar.h"
#include "core/calendar/calendar_events.h"
#include "core/common/texts.h"
#include "widgets/desktop_stream.h"
#include "widgets/frame.h"
#include "widgets/help_window.h"

class QScrollArea;

namespace zep {

class TBitmapButton;
class TCalendarWindow;

// The ids of the navigation buttons.
namespace calendar_button {
constexpr int kDayOn = 301;
constexpr int kDayBack = 302;
constexpr int kWeekOn = 303;
constexpr int kWeekBack = 304;
constexpr int kMonthBack = 305;
constexpr int kMonthOn = 306;
constexpr int kYearBack = 307;
constexpr int kYearOn = 308;
constexpr int kChangeDate = 309;
constexpr int kStartDay = 314;
}  // namespace calendar_button

// The stream types of the shared records.
constexpr uint16_t kCalendarPaneType = 101;
constexpr uint16_t kCalendarWindowType = 103;

// The drawing pane of a calendar window. It takes the arrow keys and every
// other key while it has the focus; the keys it does not use go on to the
// main frame, so that the menu's accelerators work from it.
class TCalendarPane : public QWidget, public platform::TDesktopObject {
 public:
  TCalendarPane(TCalendarWindow* window, QWidget* parent, TCalendar& calendar, int id);

  TCalendar& Calendar() const { return calendar_; }
  int Id() const { return id_; }
  TCalendarWindow* Window() const { return window_; }

  // Carries out one navigation key as the pane does (Qt::Key_… and whether
  // Ctrl is held); true when the key is one of the pane's.
  bool NavigationKey(int key, bool control);

  uint16_t DesktopType() const override { return kCalendarPaneType; }
  void StoreDesktop(platform::TDesktopWriter& out) const override;

 protected:
  // The pane's record: window record, calendar file name and current day.
  void StorePaneRecord(platform::TDesktopWriter& out) const;
  void keyPressEvent(QKeyEvent* event) override;
  // A pane shows whether it has the focus, so it is drawn again when that changes.
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // The font the pane measures and draws with.
  QFont PaneFont() const;

 private:
  TCalendarWindow* window_;
  TCalendar& calendar_;
  TNotices<THolidaysChange>::TSubscription holidayChanges_;
  int id_;
};

// What a calendar window's record holds after its window record.
struct TCalendarWindowFields {
  JulianDay CurrentDay = 0;
  int16_t PaneRect[4] = {0, 0, 0, 0};
  uint16_t FocusId = 0;
  uint8_t DayValid = 0;
  uint8_t Iconic = 0;
};

// A window of the workspace that shows the current calendar around its
// current day. Every change of the day made in one ends with the broadcast
// of um_CalendarChanged, so that all calendar windows show the same day.
class TCalendarWindow : public platform::TChildWindow {
 public:
  // titleText: the first part of the title;
  // bitmapBase: the face number of the left buttons (the right ones are
  // one more, the "Datum ändern" row three more).
  TCalendarWindow(QWidget* parent, TCalendar& calendar, Text titleText, int32_t helpContext,
                  const char* className, int16_t bitmapBase);
  ~TCalendarWindow() override;

  TCalendar& Calendar() const { return calendar_; }
  bool DayValid() const { return dayValid_; }
  QRect PaneRect() const { return paneRect_; }
  uint16_t FocusId() const { return focusId_; }
  int16_t BitmapBase() const { return bitmapBase_; }
  // The buttons by id, nullptr for one the window lacks.
  TBitmapButton* Button(int id) const;
  const std::vector<TBitmapButton*>& Buttons() const { return buttons_; }
  // The child with FocusId.
  QWidget* FocusChild() const;
  // The widget that holds the panes, buttons and lists, scrolled in the window.
  QWidget* Sheet() const { return sheet_; }
  bool IsIconic() const;

  // A button's action, as a click on it carries it out.
  virtual void ButtonClicked(int id);
  // "Datum ändern": asks for a new date and moves the current day there.
  void ChangeDate();
  // Tells every calendar window that the current day changed.
  void PostDayChanged();

  long WindowMessage(int message, uintptr_t wParam, intptr_t lParam) override;

  const char* WindowClass() const override { return className_; }
  uint16_t DesktopType() const override { return kCalendarWindowType; }
  void StoreDesktop(platform::TDesktopWriter& out) const override;

  // Reads a record of type 103 (the window record with its children and the
  // window's own fields). Loading sets the calendar's current day.
  static bool ReadWindowFields(platform::TDesktopReader& in, platform::TLoadedObject& object,
                               TCalendarWindowFields& fields);
  // Gives a window made from the desktop the fields that were stored.
  void RestoreFields(const TCalendarWindowFields& fields);

  friend void BuildCalendarButtons(TCalendarWindow& window, int x, int y, int width, int height,
                                   bool withStartDay);
  friend void PlaceCalendarButtons(TCalendarWindow& window, int x, int y, int width, int height);

 protected:
  // Sets the pane that is redrawn on notifications, the child that gets
  // the focus first, and the size of the scrolled sheet (the window's
  // initial size).
  void SetLayout(QWidget* pane, const QRect& paneRect, uint16_t focusId, const QSize& sheetSize);
  // The window record with its children and its own fields.
  void StoreWindowRecord(platform::TDesktopWriter& out,
                         const std::vector<const platform::TDesktopObject*>& children) const;
  // The children kept in the desktop, in their order; the pane and the buttons by default.
  virtual std::vector<const platform::TDesktopObject*> DesktopChildren() const;
  // The children after the buttons in the Tab order; none by default.
  virtual std::vector<QWidget*> TabChildren() const { return {}; }
  void ApplyTabOrder();
  // Called when the holidays of this window's calendar changed, before the redraw.
  virtual void HolidaysChanged() {}
  // Called for um_CalendarChanged and changed holidays before the redraw:
  // the names or the holidays may have changed, so that the window may need
  // more room for its texts.
  virtual void ContentChanged() {}
  // Gives the scrolled sheet a new size. A window that showed the whole
  // sheet grows with it, so that nothing it showed is cut off.
  void ResizeSheet(const QSize& sheetSize);
  // Redraws PaneRect.
  void InvalidatePane();
  void SetPaneRect(const QRect& paneRect) { paneRect_ = paneRect; }

  QSize sizeHint() const override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

  QWidget* pane_ = nullptr;
  const char* className_;

 private:
  // Shows the day of that number as the current one, when it is a day of the calendar.
  void ShowDay(intptr_t dayNumber);
  // Alt and a button's underlined letter: the button of that letter, or nullptr, also when an
  // enabled menu of the menu bar has that letter.
  TBitmapButton* MnemonicButton(const QKeyEvent* event) const;
  void Watch(QWidget* child);

  TCalendar& calendar_;
  TNotices<THolidaysChange>::TSubscription holidayChanges_;
  int16_t bitmapBase_;
  QScrollArea* scroller_;
  QWidget* sheet_;
  std::vector<TBitmapButton*> buttons_;
  QRect paneRect_;
  uint16_t focusId_ = 0;
  bool dayValid_ = false;
  QPointer<QWidget> lastFocus_;
};

// Creates the navigation buttons of a calendar window from (x, y) down,
// each width × height pixels, two in a row; the last row holds
// "Dat&um ändern" double wide, or single wide with "&Startdatum" beside it.
void BuildCalendarButtons(TCalendarWindow& window, int x, int y, int width, int height,
                          bool withStartDay);
// Places the buttons made by BuildCalendarButtons anew, in the same rows.
void PlaceCalendarButtons(TCalendarWindow& window, int x, int y, int width, int height);

// Text of the model as a pane draws it (see the definition).
QString PaneText(const std::string& text);

// The record of a child window as the desktop keeps it: its own place and id.
platform::TWindowRecord ChildRecordOf(const QWidget* child, int id);
// Reads a pane's record (type 101): sets the calendar's current day.
bool ReadPaneRecord(platform::TDesktopReader& in, platform::TLoadedObject& object);
// The calendar file name as its record keeps it: 80 bytes, a length byte and 79 characters.
void WriteCalendarFileName(platform::ByteWriter& out, const std::string& name);
std::string ReadCalendarFileName(platform::ByteReader& in);

}  // namespace zep
