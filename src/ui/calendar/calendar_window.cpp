// The base of the calendar windows.
#include "ui/calendar/calendar_window.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/calendar/calendar_events.h"
#include "core/common/texts.h"
#include "platform/host.h"
#include "ui/calendar/bitmap_button.h"
#include "widgets/frame.h"
#include "widgets/qt_text.h"
#include "widgets/window_message.h"

namespace zep {

namespace {

// Gives the calendar windows their common behaviour: moving the day by keys and buttons, showing a
// changed day, focus and Tab order, and the desktop records. A key in a pane or a click on a
// button moves the current day of the shared TCalendar and then broadcasts um_CalendarChanged;
// WindowMessage hands the day number to ShowDay, which sets the day and redraws the pane.
// SetLayout has to run after the children of the sheet exist, because it watches just the ones it
// finds. The reading functions take the values in the order in which the storing ones write them,
// so both sides must change together.
constexpr int kDateLength = 10;
constexpr size_t kFileNameField = 80;
// The scroller counts in units of 10 pixels.
constexpr int kScrollUnit = 10;

}  // namespace

// ---- Shared record pieces ----------------------------------------------

void WriteCalendarFileName(platform::ByteWriter& out, const std::string& name) {
  // A longer name is cut to 79 bytes, so the length fits its one byte and the field keeps its
  // size. The name "abc" gives the byte 3, the three letters and 76 zero bytes.
  const size_t length = std::min(name.size(), kFileNameField - 1);
  out.U8(static_cast<uint8_t>(length));
  std::string field = name.substr(0, length);
  field.resize(kFileNameField - 1, '\0');
  out.Bytes(field);
}

std::string ReadCalendarFileName(platform::ByteReader& in) {
  const uint8_t length = in.U8();
  // The whole field is read whatever the length byte says, so that the reader then stands at the
  // value behind it.
  std::string field = in.Bytes(kFileNameField - 1);
  if (!in.ok()) return {};
  // Cuts off the zero bytes behind the name. A length byte of 200 counts as 79, so the name cannot
  // grow beyond its field.
  field.resize(std::min<size_t>(length, kFileNameField - 1));
  return field;
}

platform::TWindowRecord ChildRecordOf(const QWidget* child, int id) {
  platform::TWindowRecord record;
  record.CreationOrder = 0;
  // The place is relative to the parent widget, as x() and y() give it. The id below is cast to 16
  // bits, so it has to lie between 0 and 65535 to be found again.
  record.Title = platform::FromQString(child->windowTitle());
  record.X = platform::Clamp16(child->x());
  record.Y = platform::Clamp16(child->y());
  record.W = platform::Clamp16(child->width());
  record.H = platform::Clamp16(child->height());
  record.Id = static_cast<uint16_t>(id);
  return record;
}

bool ReadPaneRecord(platform::TDesktopReader& in, platform::TLoadedObject& object) {
  std::vector<platform::TLoadedObject> children;
  // The child records are read to get past them in the stream and are then dropped.
  if (!in.ReadWindowRecord(object.Record, children)) return false;
  ReadCalendarFileName(in.In());
  const JulianDay day = in.In().I32();
  // Checked before the day is used, so that a record cut short leaves the current day as it is.
  if (!in.ok()) return false;
  // The calendar file named in the record is not read again: the window
  // always shows the current calendar.
  if (CurrentCalendar() && CurrentCalendar()->IsJulianDayValid(day)) {
    CurrentCalendar()->SetCurrentDay(day);
  }
  // A day the current calendar does not have, or no calendar at all, is no error: the record
  // counts as read and the current day stays.
  return true;
}

// ---- The pane ------------------------------------------------------------

TCalendarPane::TCalendarPane(TCalendarWindow* window, QWidget* parent, TCalendar& calendar, int id)
    : QWidget(parent), window_(window), calendar_(calendar), id_(id) {
  setFocusPolicy(Qt::StrongFocus);
  setFont(PaneFont());
  // Qt fills the pane with the palette's base colour before a paint event, so a derived pane has
  // to draw just what stands on that ground.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Base);
}

QFont TCalendarPane::PaneFont() const {
  return QGuiApplication::font();
}

QString PaneText(const std::string& text) {
  // A blank that pads a number to its width becomes a figure space, which
  // is as wide as a digit, so that right-aligned numbers line up in a
  // proportional font as they do in a fixed one. The single blank between
  // a date's month and its year separates and stays as it is.
  QString shown = platform::ToQString(text);
  const QChar figure(0x2007);
  // Goes from right to left so that a run of blanks is turned one after the other: in "  5" the
  // blank before the 5 becomes a figure space first, and that makes the blank before it one too.
  for (qsizetype i = shown.size() - 1; i > 0; --i) {
    const QChar next = shown.at(i);
    if (shown.at(i - 1) != QLatin1Char(' ') || !(next.isDigit() || next == figure)) continue;
    // In "1. 1. 2024" the blank before the second 1 has a single digit behind it and becomes a
    // figure space, while the blank before 2024 stands between a dot and four digits and stays.
    // The tests of i and size() keep the look at the neighbours inside the text.
    const bool yearOfDate = next.isDigit() && i >= 2 && shown.at(i - 2) == QLatin1Char('.') &&
                            i + 3 < shown.size() && shown.at(i + 1).isDigit() &&
                            shown.at(i + 2).isDigit() && shown.at(i + 3).isDigit();
    if (!yearOfDate) shown[i - 1] = figure;
  }
  return shown;
}

// The result says whether the key belongs to the pane, not whether the day moved. A key that
// leaves the day where it was is still used up and does not go on to the window.
bool TCalendarPane::NavigationKey(int key, bool control) {
  TCalendar& c = calendar_;
  const JulianDay before = c.CurrentDay();
  switch (key) {
    case Qt::Key_Left:
      if (control) {
        c.ShiftCurrentMonth(false);
      } else {
        c.ShiftCurrentDays(-1);
      }
      break;
    case Qt::Key_Right:
      if (control) {
        c.ShiftCurrentMonth(true);
      } else {
        c.ShiftCurrentDays(1);
      }
      break;
    case Qt::Key_Up:
      if (control) {
        c.ShiftCurrentYear(-1);
      } else {
        // The length of a week comes from the calendar and is not fixed at 7; the week buttons in
        // ButtonClicked take the same step.
        c.ShiftCurrentDays(-c.WeekdayCount());
      }
      break;
    case Qt::Key_Down:
      if (control) {
        c.ShiftCurrentYear(1);
      } else {
        c.ShiftCurrentDays(c.WeekdayCount());
      }
      break;
    case Qt::Key_PageUp:
      c.ShiftCurrentYear(control ? -100 : -10);
      break;
    case Qt::Key_PageDown:
      c.ShiftCurrentYear(control ? 100 : 10);
      break;
    case Qt::Key_Home:
      c.SetCurrentDay(c.FirstJulianDay());
      break;
    case Qt::Key_End:
      c.SetCurrentDay(c.LastJulianDay());
      break;
    default:
      return false;
  }
  // Compares with the day from before the key, so that a step without effect does not make all the
  // calendar windows redraw.
  if (c.CurrentDay() != before && window_) window_->PostDayChanged();
  return true;
}

void TCalendarPane::keyPressEvent(QKeyEvent* event) {
  // Arrow keys can carry the keypad modifier, which must not count here. With Shift or Alt held
  // the key is not the pane's and goes on to the base class.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if ((mods == Qt::NoModifier || mods == Qt::ControlModifier) &&
      NavigationKey(event->key(), mods == Qt::ControlModifier)) {
    event->accept();
    return;
  }
  // Every other key goes on up to the window and the workspace.
  QWidget::keyPressEvent(event);
}

void TCalendarPane::focusInEvent(QFocusEvent* event) {
  update();
  QWidget::focusInEvent(event);
}

void TCalendarPane::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}

void TCalendarPane::StorePaneRecord(platform::TDesktopWriter& out) const {
  out.WriteWindowRecord(ChildRecordOf(this, id_));
  WriteCalendarFileName(out.Out(), calendar_.FileName());
  out.Out().I32(calendar_.CurrentDay());
}

void TCalendarPane::StoreDesktop(platform::TDesktopWriter& out) const {
  StorePaneRecord(out);
}

// ---- The window ------------------------------------------------------------

TCalendarWindow::TCalendarWindow(QWidget* parent, TCalendar& calendar, Text titleText,
                                 int32_t helpContext, const char* className, int16_t bitmapBase)
    : platform::TChildWindow(parent,
                             platform::ToQString(GetText(titleText) + " - " + calendar.FileName()),
                             helpContext),
      className_(className),
      calendar_(calendar),
      bitmapBase_(bitmapBase) {
  setObjectName(QString::fromLatin1(className));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  scroller_ = new QScrollArea(this);
  scroller_->setFrameShape(QFrame::NoFrame);
  // The scroll area and the sheet take no focus themselves, so a click beside the children does
  // not draw it away from the pane, whose keys move the day.
  scroller_->setFocusPolicy(Qt::NoFocus);
  scroller_->setWidgetResizable(false);
  scroller_->horizontalScrollBar()->setSingleStep(kScrollUnit);
  scroller_->verticalScrollBar()->setSingleStep(kScrollUnit);
  // Made without a parent: setWidget below gives the sheet to the scroll area, which then owns and
  // deletes it.
  sheet_ = new QWidget;
  sheet_->setFocusPolicy(Qt::NoFocus);
  scroller_->setWidget(sheet_);
  layout->addWidget(scroller_);

  dayValid_ = calendar_.IsJulianDayValid(calendar_.CurrentDay());
  // New holidays of this window's calendar change what it shows of the current day.
  holidayChanges_ = HolidayChanges().Subscribe([this](const THolidaysChange& change) {
    // The notice is not bound to one calendar, so a change to another one is passed over here.
    if (change.Calendar != &calendar_) return;
    HolidaysChanged();
    ShowDay(calendar_.CurrentDay());
  });
  // A new window shows the current day like every other calendar window.
  platform::PostWindowMessage(this, platform::um_CalendarChanged, 0, calendar_.CurrentDay());
}

TCalendarWindow::~TCalendarWindow() = default;

void TCalendarWindow::SetLayout(QWidget* pane, const QRect& paneRect, uint16_t focusId,
                                const QSize& sheetSize) {
  pane_ = pane;
  paneRect_ = paneRect;
  focusId_ = focusId;
  sheet_->setFixedSize(sheetSize);
  // Watch calls a method of the pane, so it must not be null here. The event filter brings a
  // child's Alt letters to the buttons and keeps lastFocus_ up to date; a child put on the sheet
  // after this call has neither until Watch is called for it.
  Watch(pane);
  for (QObject* child : sheet_->children()) {
    if (auto* w = qobject_cast<QWidget*>(child); w && w != pane) Watch(w);
  }
  ApplyTabOrder();
}

void TCalendarWindow::ResizeSheet(const QSize& sheetSize) {
  if (sheetSize == sheet_->size()) return;
  QMdiSubWindow* sub = platform::SubWindowOf(this);
  // Both sizes are taken before the sheet changes, because afterwards it could no longer be told
  // whether the window had shown all of it.
  const QSize before = sub ? sub->size() : QSize();
  const QSize hintBefore = sub ? sub->sizeHint() : QSize();
  sheet_->setFixedSize(sheetSize);
  // Makes the layouts ask for sizeHint again, which follows the sheet, so that the subwindow's
  // hint below is the new one.
  updateGeometry();
  if (!sub || sub->isMinimized() || sub->isMaximized()) return;
  // Only a dimension in which the whole sheet was visible grows.
  const QSize hint = sub->sizeHint();
  QSize grown = before;
  // With an old hint of 400 and a new one of 450, a window 400 wide grows to 450, one 500 wide
  // keeps its 500, and one 300 wide was scrolled already and stays at 300.
  if (before.width() >= hintBefore.width()) grown.setWidth(std::max(before.width(), hint.width()));
  if (before.height() >= hintBefore.height())
    grown.setHeight(std::max(before.height(), hint.height()));
  if (grown != before) sub->resize(grown);
}

void TCalendarWindow::ApplyTabOrder() {
  // Tab runs from the pane through the buttons in the order of their rows,
  // then to the other children in the order TabChildren gives.
  QWidget* previous = pane_;
  std::vector<QWidget*> chain(buttons_.begin(), buttons_.end());
  for (QWidget* child : TabChildren()) chain.push_back(child);
  // setTabOrder links two widgets at a time, so the chain is tied pair by pair, and the order of
  // the calls matters. Without a pane it starts at the first widget of the chain.
  for (QWidget* next : chain) {
    if (previous) QWidget::setTabOrder(previous, next);
    previous = next;
  }
}

void TCalendarWindow::Watch(QWidget* child) {
  child->installEventFilter(this);
}

QSize TCalendarWindow::sizeHint() const {
  return sheet_->size();
}

TBitmapButton* TCalendarWindow::Button(int id) const {
  for (TBitmapButton* button : buttons_) {
    if (button->Id() == id) return button;
  }
  return nullptr;
}

// FocusId is compared with the ids of the panes directly on the sheet. The id of another kind of
// child finds nothing and gives pane_, which is null before SetLayout.
QWidget* TCalendarWindow::FocusChild() const {
  for (QObject* child : sheet_->children()) {
    auto* pane = dynamic_cast<TCalendarPane*>(child);
    if (pane && pane->Id() == focusId_) return pane;
  }
  return pane_;
}

// In the workspace it is the subwindow around this widget that is minimized, not the widget; its
// own state counts when it has no subwindow.
bool TCalendarWindow::IsIconic() const {
  const QMdiSubWindow* sub = platform::SubWindowOf(const_cast<TCalendarWindow*>(this));
  return sub ? sub->isMinimized() : isMinimized();
}

void TCalendarWindow::ButtonClicked(int id) {
  TCalendar& c = calendar_;
  switch (id) {
    case calendar_button::kDayOn:
      c.ShiftCurrentDays(1);
      break;
    case calendar_button::kDayBack:
      c.ShiftCurrentDays(-1);
      break;
    case calendar_button::kWeekOn:
      c.ShiftCurrentDays(c.WeekdayCount());
      break;
    case calendar_button::kWeekBack:
      c.ShiftCurrentDays(-c.WeekdayCount());
      break;
    case calendar_button::kMonthBack:
      c.ShiftCurrentMonth(false);
      break;
    case calendar_button::kMonthOn:
      c.ShiftCurrentMonth(true);
      break;
    case calendar_button::kYearBack:
      c.ShiftCurrentYear(-1);
      break;
    case calendar_button::kYearOn:
      c.ShiftCurrentYear(1);
      break;
    case calendar_button::kChangeDate:
      // ChangeDate broadcasts by itself once a date was accepted, so the common message below is
      // left out.
      ChangeDate();
      return;
    default:
      // An id without a case, such as kStartDay, has no effect here; a derived window gives it one
      // by overriding this method.
      return;
  }
  // Unlike NavigationKey, a click broadcasts even when the day could not move.
  PostDayChanged();
}

void TCalendarWindow::ChangeDate() {
  std::string text = calendar_.DateText();
  // Without blanks a full date such as 24.12.2024 just fits the ten characters of kDateLength.
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  const std::optional<std::string> typed = platform::CurrentHost().InputLine(
      GetText(Text::ChangeDateCaption), GetText(Text::NewDatePrompt), text, kDateLength);
  if (!typed) return;
  // ParseDate tells the user of a date it cannot read and leaves the day.
  if (calendar_.ParseDate(*typed)) PostDayChanged();
}

// Nothing is redrawn here: this window too shows the new day when the message comes to its
// WindowMessage.
void TCalendarWindow::PostDayChanged() {
  platform::BroadcastToChildren(platform::um_CalendarChanged, 0, calendar_.CurrentDay());
}

void TCalendarWindow::ShowDay(intptr_t dayNumber) {
  // Comes first because a derived window may give the sheet and PaneRect a new size here, and
  // InvalidatePane below uses them.
  ContentChanged();
  const auto day = static_cast<JulianDay>(dayNumber);
  // A number too large for a JulianDay would be changed by the cast and could then name some valid
  // day by chance; the comparison with the original refuses it.
  if (dayNumber == day && calendar_.IsJulianDayValid(day)) {
    dayValid_ = true;
    calendar_.SetCurrentDay(day);
    if (!IsIconic()) InvalidatePane();
  } else {
    // The calendar keeps its current day and nothing is redrawn here; DayValid tells of the
    // refused number.
    dayValid_ = false;
  }
}

void TCalendarWindow::InvalidatePane() {
  if (pane_) pane_->update();
  // PaneRect is in the sheet's coordinates, so this also reaches what lies in that area beside
  // pane_.
  sheet_->update(paneRect_);
}

long TCalendarWindow::WindowMessage(int message, uintptr_t wParam, intptr_t lParam) {
  switch (message) {
    case platform::um_CalendarChanged:
      ShowDay(lParam);
      return 0;
    case platform::um_Repaint:
      // The colours of weekends and holidays may have changed.
      if (!IsIconic()) InvalidatePane();
      return 0;
    default:
      return platform::THelpWindow::WindowMessage(message, wParam, lParam);
  }
}

TBitmapButton* TCalendarWindow::MnemonicButton(const QKeyEvent* event) const {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (mods != Qt::AltModifier) return nullptr;
  const QString text = QKeySequence(event->key()).toString();
  // A letter key gives one character, such as "T"; the names of other keys, such as "F1", are
  // longer and cannot be a button's letter.
  if (text.size() != 1) return nullptr;
  const QChar letter = text.at(0).toUpper();
  // A letter of an enabled menu of the menu bar opens that menu, as everywhere in the program.
  if (const QMenuBar* bar = window()->findChild<QMenuBar*>()) {
    for (const QAction* menu : bar->actions()) {
      // A disabled or hidden menu does not claim its letter, which is then free for a button. The
      // text "&Optionen" gives the sequence Alt+O, which is compared with the key pressed.
      if (menu->isEnabled() && menu->isVisible() &&
          QKeySequence::mnemonic(menu->text()) ==
              QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(event->key()))))
        return nullptr;
    }
  }
  for (TBitmapButton* button : buttons_) {
    if (button->isEnabled() && button->Mnemonic() == letter) return button;
  }
  return nullptr;
}

bool TCalendarWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride:
      // Alt and a button's letter belongs to the button, before any other shortcut; the
      // letters of the menu bar's menus stay with the menus (see MnemonicButton).
      if (MnemonicButton(static_cast<QKeyEvent*>(event))) {
        // Once this event is accepted, Qt sends the key as an ordinary KeyPress instead of trying
        // the shortcuts, and the case below turns that into the click. Both cases ask
        // MnemonicButton, so they agree on the key.
        event->accept();
        return true;
      }
      break;
    case QEvent::KeyPress:
      if (TBitmapButton* button = MnemonicButton(static_cast<QKeyEvent*>(event))) {
        button->click();
        return true;
      }
      break;
    case QEvent::FocusIn:
      // Just noted here; the event goes on to the child as usual. focusInEvent uses the note when
      // the window gets the focus back.
      if (auto* w = qobject_cast<QWidget*>(watched)) lastFocus_ = w;
      break;
    default:
      break;
  }
  return platform::THelpWindow::eventFilter(watched, event);
}

void TCalendarWindow::showEvent(QShowEvent* event) {
  // Placing the window into its subwindow rearranges the focus chain of its
  // children; the order is set again once the window is where it stays.
  ApplyTabOrder();
  platform::THelpWindow::showEvent(event);
}

void TCalendarWindow::focusInEvent(QFocusEvent* event) {
  // The focus goes on to the child that had it last, or else to FocusId's.
  QWidget* target = lastFocus_ ? lastFocus_.data() : FocusChild();
  // A child deleted in the meantime makes the QPointer null, and FocusChild has taken its place.
  // Without a child to go to, the base class handles the event.
  if (target && target != this) {
    target->setFocus(event->reason());
    return;
  }
  platform::THelpWindow::focusInEvent(event);
}

// ---- The desktop record ----------------------------------------------------

std::vector<const platform::TDesktopObject*> TCalendarWindow::DesktopChildren() const {
  std::vector<const platform::TDesktopObject*> children;
  // A pane that is not a TDesktopObject is left out of the record, and so is a missing one.
  if (auto* pane = dynamic_cast<const platform::TDesktopObject*>(pane_)) children.push_back(pane);
  for (TBitmapButton* button : buttons_) children.push_back(button);
  return children;
}

void TCalendarWindow::StoreWindowRecord(
    platform::TDesktopWriter& out,
    const std::vector<const platform::TDesktopObject*>& children) const {
  platform::TWindowRecord record = platform::WindowRecordOf(this);
  platform::TScrollerRecord scroll;
  // Positions are kept in whole units: 125 pixels are stored as 12, and the odd 5 are lost.
  scroll.XPos = scroller_->horizontalScrollBar()->value() / kScrollUnit;
  scroll.YPos = scroller_->verticalScrollBar()->value() / kScrollUnit;
  scroll.XUnit = kScrollUnit;
  scroll.YUnit = kScrollUnit;
  scroll.XRange = sheet_->width() / kScrollUnit;
  scroll.YRange = sheet_->height() / kScrollUnit;
  scroll.HasHScroll = 1;
  scroll.HasVScroll = 1;
  record.Scroller = scroll;
  // The children go out with the window record, ahead of the window's own fields; ReadWindowFields
  // expects them there.
  out.WriteWindowRecord(record, children);
  platform::ByteWriter& o = out.Out();
  WriteCalendarFileName(o, calendar_.FileName());
  o.I32(calendar_.CurrentDay());
  o.I16(platform::Clamp16(paneRect_.left()));
  o.I16(platform::Clamp16(paneRect_.top()));
  // The right edge is the first column outside the pane. QRect::right() would be one less: with
  // left 10 and width 200 this stores 210, not 209.
  o.I16(platform::Clamp16(paneRect_.left() + paneRect_.width()));
  o.I16(platform::Clamp16(paneRect_.top() + paneRect_.height()));
  o.U16(focusId_);
  o.U8(dayValid_ ? 1 : 0);
  o.U8(IsIconic() ? 1 : 0);
}

void TCalendarWindow::StoreDesktop(platform::TDesktopWriter& out) const {
  StoreWindowRecord(out, DesktopChildren());
}

bool TCalendarWindow::ReadWindowFields(platform::TDesktopReader& in,
                                       platform::TLoadedObject& object,
                                       TCalendarWindowFields& fields) {
  std::vector<platform::TLoadedObject> children;
  if (!in.ReadWindowRecord(object.Record, children)) return false;
  platform::ByteReader& r = in.In();
  ReadCalendarFileName(r);
  fields.CurrentDay = r.I32();
  // Left, top, right and bottom, as StoreWindowRecord writes them.
  for (int16_t& v : fields.PaneRect) v = r.I16();
  fields.FocusId = r.U16();
  fields.DayValid = r.U8();
  fields.Iconic = r.U8();
  // One check covers all the reads above; when one of them failed, the calendar keeps its day and
  // the caller must not use the fields.
  if (!in.ok()) return false;
  if (CurrentCalendar() && CurrentCalendar()->IsJulianDayValid(fields.CurrentDay)) {
    CurrentCalendar()->SetCurrentDay(fields.CurrentDay);
  }
  return true;
}

// The day counts as valid when the record says so and this calendar has it too. The other fields
// are not applied here.
void TCalendarWindow::RestoreFields(const TCalendarWindowFields& fields) {
  dayValid_ = calendar_.IsJulianDayValid(fields.CurrentDay) && fields.DayValid != 0;
}

// ---- The buttons ------------------------------------------------------------

void BuildCalendarButtons(TCalendarWindow& window, int x, int y, int width, int height,
                          bool withStartDay) {
  struct Row {
    int backId;
    const char* backLabel;
    int onId;
    const char* onLabel;
  };
  // The order of the rows fixes the order in buttons_, on which both the places in
  // PlaceCalendarButtons and the Tab order rest.
  static constexpr Row kRows[] = {
      // The letters leave those of the menu bar (&Abteilung, &Optionen, ...) to the menus.
      {calendar_button::kDayBack, "&Tag", calendar_button::kDayOn, "Ta&g"},
      {calendar_button::kWeekBack, "&Woche", calendar_button::kWeekOn, "Wo&che"},
      {calendar_button::kMonthBack, "&Monat", calendar_button::kMonthOn, "Mo&nat"},
      {calendar_button::kYearBack, "&Jahr", calendar_button::kYearOn, "Jah&r"},
  };
  QWidget* sheet = window.Sheet();
  const int16_t base = window.BitmapBase();
  auto make = [&](int id, const char* label, int16_t bitmap) {
    // The sheet owns the button as its parent; buttons_ holds bare pointers and deletes nothing.
    auto* button = new TBitmapButton(sheet, id, label, bitmap);
    // With the window as context the connection ends when the window goes. The id is captured by
    // value because the click comes long after this function has returned, and the virtual
    // ButtonClicked lets a derived window answer it.
    QObject::connect(button, &QPushButton::clicked, &window,
                     [w = &window, id] { w->ButtonClicked(id); });
    window.buttons_.push_back(button);
  };
  for (const Row& row : kRows) {
    make(row.backId, row.backLabel, base);
    make(row.onId, row.onLabel, static_cast<int16_t>(base + 1));
  }
  make(calendar_button::kChangeDate, "Dat&um ändern", static_cast<int16_t>(base + 3));
  if (withStartDay) make(calendar_button::kStartDay, "&Startdatum", static_cast<int16_t>(base + 4));
  PlaceCalendarButtons(window, x, y, width, height);
}

void PlaceCalendarButtons(TCalendarWindow& window, int x, int y, int width, int height) {
  // The buttons stand in the order they were made: two to a row, back on
  // the left, then "Dat&um ändern", double wide when it stands alone.
  const std::vector<TBitmapButton*>& buttons = window.buttons_;
  // Taken from the buttons themselves, so a later call to place them anew needs no flag.
  const bool withStartDay = window.Button(calendar_button::kStartDay) != nullptr;
  int top = y;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const bool left = i % 2 == 0;
    const bool last = buttons[i]->Id() == calendar_button::kChangeDate;
    // Without the start button the ninth button, index 8, stands alone in the fifth row and takes
    // both columns; with it, index 9 stands beside it.
    const int w = last && !withStartDay ? 2 * width : width;
    buttons[i]->setGeometry(left ? x : x + width, top, w, height);
    // The next row begins after a right button, so indexes 0 and 1 stand at y, 2 and 3 at y +
    // height, and 8 at y + 4 * height. A button put in between would shift all that follow it.
    if (!left) top += height;
  }
}

}  // namespace zep
