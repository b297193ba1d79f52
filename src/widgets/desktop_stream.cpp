// The shared records of the desktop file.
#include "widgets/desktop_stream.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QVariant>
#include <QWindowStateChangeEvent>
#include <algorithm>

#include "widgets/qt_text.h"

namespace platform {

// Saturates instead of wrapping: 40000 becomes 32767, where a bare cast would give -25536.
int16_t Clamp16(int v) {
  return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

namespace {

// The table is built on first use, so a registration made during static initialisation still finds
// it ready.
std::map<uint16_t, DesktopLoader>& Loaders() {
  static std::map<uint16_t, DesktopLoader> loaders;
  return loaders;
}

// A missing scroller is a zero in place of the type word. The order and widths of the fields must
// match ReadScroller(), since nothing in the record names them.
void WriteScroller(ByteWriter& out, const std::optional<TScrollerRecord>& scroller) {
  if (!scroller) {
    out.U16(0);
    return;
  }
  const TScrollerRecord& s = *scroller;
  out.U16(kScrollerType);
  out.I32(s.XPos);
  out.I32(s.YPos);
  out.I16(s.XUnit);
  out.I16(s.YUnit);
  out.I32(s.XRange);
  out.I32(s.YRange);
  out.I16(s.XLine);
  out.I16(s.YLine);
  out.I16(s.XPage);
  out.I16(s.YPage);
  out.U8(s.AutoMode);
  out.U8(s.TrackMode);
  out.U8(s.AutoOrg);
  out.U8(s.HasHScroll);
  out.U8(s.HasVScroll);
}

// True with an empty scroller means that none was stored; false means an unknown type or a read
// that failed. The fields are gathered in a local, so the caller never gets a half-read scroller.
bool ReadScroller(ByteReader& in, std::optional<TScrollerRecord>& scroller) {
  scroller.reset();
  const uint16_t type = in.U16();
  if (!in.ok()) return false;
  if (type == 0) return true;
  if (type != kScrollerType) return false;
  TScrollerRecord s;
  s.XPos = in.I32();
  s.YPos = in.I32();
  s.XUnit = in.I16();
  s.YUnit = in.I16();
  s.XRange = in.I32();
  s.YRange = in.I32();
  s.XLine = in.I16();
  s.YLine = in.I16();
  s.XPage = in.I16();
  s.YPage = in.I16();
  s.AutoMode = in.U8();
  s.TrackMode = in.U8();
  s.AutoOrg = in.U8();
  s.HasHScroll = in.U8();
  s.HasVScroll = in.U8();
  if (!in.ok()) return false;
  scroller = s;
  return true;
}

// The property under which a subwindow keeps its normal geometry.
constexpr const char* kNormalGeometryProperty = "zepNormalGeometry";

// Both bits are tested because a window can be minimised and maximised at once.
bool IsNormalState(const QWidget* w) {
  return (w->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) == 0;
}

// Notes the geometry of a subwindow after every move and resize it makes in
// its normal state, and once more when it leaves that state: the filter sees
// the change of state before the subwindow gives itself its icon or full
// size, and it sees it even while the window is hidden and its moves are
// still pending (as when the desktop restores a window minimised).
class NormalGeometryTracker : public QObject {
 public:
  // As a child of the subwindow the tracker is deleted with it. The geometry is noted at once,
  // since a window that is never moved may send no further event.
  explicit NormalGeometryTracker(QMdiSubWindow* sub) : QObject(sub) {
    sub->installEventFilter(this);
    if (IsNormalState(sub)) Note(sub);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return false;
    switch (event->type()) {
      case QEvent::Move:
      case QEvent::Resize:
        if (IsNormalState(w)) Note(w);
        break;
      case QEvent::WindowStateChange: {
        const auto* change = static_cast<QWindowStateChangeEvent*>(event);
        // The subwindow also sends itself changes of state marked as
        // overrides, some after it has taken its full size; only the
        // change itself comes before.
        if (!change->isOverride() &&
            (change->oldState() & (Qt::WindowMinimized | Qt::WindowMaximized)) == 0) {
          // Going from minimised straight to maximised fails the test above, so the last normal
          // geometry stays noted.
          Note(w);
        }
        break;
      }
      default:
        break;
    }
    // The filter only watches; returning true would keep the event from the subwindow.
    return false;
  }

 private:
  static void Note(QWidget* w) { w->setProperty(kNormalGeometryProperty, w->geometry()); }
};

}  // namespace

// The type word goes first because ReadObject() picks the loader by it; a null object is type 0
// alone. While StoreDesktop() runs, the object is on top of writing_, which is how
// WriteWindowRecord() knows whose record it writes.
void TDesktopWriter::WriteObject(const TDesktopObject* object) {
  if (!object) {
    out_.U16(0);
    return;
  }
  out_.U16(object->DesktopType());
  writing_.push_back(object);
  object->StoreDesktop(*this);
  writing_.pop_back();
}

uint16_t TDesktopWriter::CreationOrderOf(const TDesktopObject* object) const {
  auto it = orders_.find(object);
  return it == orders_.end() ? 0 : it->second;
}

void TDesktopWriter::WriteWindowRecord(const TWindowRecord& record,
                                       const std::vector<const TDesktopObject*>& children) {
  uint16_t order = record.CreationOrder;
  // An order set in the record wins; otherwise the object takes the number its parent gave it, or
  // 0 when it was not written as a child.
  if (order == 0 && !writing_.empty()) order = CreationOrderOf(writing_.back());
  out_.I16(record.Status);
  out_.U8(record.Flags);
  out_.U16(order);
  out_.I16(static_cast<int16_t>(children.size()));
  // All children are numbered from 1 before the first is written, so the second of three finds 2
  // when its own record asks for its order.
  for (size_t i = 0; i < children.size(); ++i) {
    orders_[children[i]] = static_cast<uint16_t>(i + 1);
  }
  for (const TDesktopObject* child : children) WriteObject(child);
  // ReadWindowRecord() makes the same test on the flags it has already read, so the flags must
  // precede this block and both sides must skip the same fields.
  if ((record.Flags & kWindowFlagFromResource) == 0) {
    out_.LongString(record.Title);
    out_.U32(record.Style);
    out_.U32(record.ExStyle);
    out_.I16(record.X);
    out_.I16(record.Y);
    out_.I16(record.W);
    out_.I16(record.H);
    out_.U32(record.Param);
  }
  out_.U16(record.Id);
  WriteScroller(out_, record.Scroller);
}

void TDesktopWriter::WriteHelpWindowRecord(const TWindowRecord& record,
                                           const std::vector<const TDesktopObject*>& children,
                                           int32_t context) {
  WriteWindowRecord(record, children);
  out_.I32(context);
}

// Type 0 succeeds with no window, standing for a null object. On failure the window is dropped and
// the whole reader is marked as failed.
bool TDesktopReader::ReadObject(TLoadedObject& object) {
  object = TLoadedObject{};
  const uint16_t type = in_.U16();
  if (!ok()) return false;
  object.Type = type;
  if (type == 0) return true;
  auto it = Loaders().find(type);
  // An object is stored without its length, so one of unknown type cannot be skipped and ends the
  // reading. The nesting limit bounds the recursion through loaders that read children in turn.
  if (it == Loaders().end() || nesting_ >= kMaxNesting) {
    Fail();
    return false;
  }
  ++nesting_;
  const bool loaded = it->second(*this, object);
  --nesting_;
  if (!loaded || !ok()) {
    object.Window.reset();
    Fail();
    return false;
  }
  return true;
}

bool TDesktopReader::ReadWindowRecord(TWindowRecord& record, std::vector<TLoadedObject>& children) {
  record = TWindowRecord{};
  children.clear();
  record.Status = in_.I16();
  record.Flags = in_.U8();
  record.CreationOrder = in_.U16();
  const int16_t count = in_.I16();
  // Each child takes at least its two-byte type word, so a count of 1000 needs 2000 bytes left; a
  // damaged count is refused before the loop starts.
  if (!ok() || count < 0 || !in_.Need(static_cast<size_t>(count) * 2)) {
    Fail();
    return false;
  }
  for (int i = 0; i < count; ++i) {
    TLoadedObject child;
    if (!ReadObject(child)) return false;
    children.push_back(std::move(child));
  }
  if ((record.Flags & kWindowFlagFromResource) == 0) {
    record.Title = in_.LongString();
    record.Style = in_.U32();
    record.ExStyle = in_.U32();
    record.X = in_.I16();
    record.Y = in_.I16();
    record.W = in_.I16();
    record.H = in_.I16();
    record.Param = in_.U32();
  }
  record.Id = in_.U16();
  // This one check covers the whole run of reads above.
  if (!ok() || !ReadScroller(in_, record.Scroller)) {
    Fail();
    return false;
  }
  return true;
}

// The context follows the complete window record, scroller included, as WriteHelpWindowRecord()
// puts it.
bool TDesktopReader::ReadHelpWindowRecord(TWindowRecord& record,
                                          std::vector<TLoadedObject>& children, int32_t& context) {
  if (!ReadWindowRecord(record, children)) return false;
  context = in_.I32();
  return ok();
}

// A later registration of the same type replaces the earlier one. A type must be registered before
// a file holding it is read, or ReadObject() fails.
void RegisterDesktopType(uint16_t type, DesktopLoader loader) {
  Loaders()[type] = std::move(loader);
}

void UnregisterDesktopType(uint16_t type) {
  Loaders().erase(type);
}

bool IsDesktopTypeRegistered(uint16_t type) {
  return Loaders().count(type) != 0;
}

// Fills in only the title, the geometry and the two state bits of the style; the other fields keep
// their defaults. A null window gives a default record.
TWindowRecord WindowRecordOf(const QWidget* window) {
  TWindowRecord record;
  if (!window) return record;
  record.Title = FromQString(window->windowTitle());
  const QWidget* outer = window;
  // The position belongs to the enclosing subwindow, not to the document inside it; a window
  // without one is measured itself.
  for (const QWidget* w = window; w; w = w->parentWidget()) {
    if (qobject_cast<const QMdiSubWindow*>(w)) {
      outer = w;
      break;
    }
  }
  QRect g = outer->geometry();
  if (!IsNormalState(outer)) {
    const QVariant noted = outer->property(kNormalGeometryProperty);
    // The tracker's note comes first, Qt's normal geometry is the fallback, and if the chosen one
    // is invalid the present geometry stays.
    const QRect normal = noted.isValid() ? noted.toRect() : outer->normalGeometry();
    if (normal.isValid()) g = normal;
  }
  record.X = Clamp16(g.x());
  record.Y = Clamp16(g.y());
  record.W = Clamp16(g.width());
  record.H = Clamp16(g.height());
  if (outer->isMinimized()) record.Style |= kStyleMinimize;
  if (outer->isMaximized()) record.Style |= kStyleMaximize;
  return record;
}

// May be called repeatedly: a subwindow keeps a single tracker. The search uses dynamic_cast
// because the tracker has no Q_OBJECT, so qobject_cast could not tell it apart.
void TrackNormalGeometry(QMdiSubWindow* sub) {
  if (!sub) return;
  for (QObject* child : sub->children()) {
    if (dynamic_cast<NormalGeometryTracker*>(child)) return;
  }
  new NormalGeometryTracker(sub);
}

}  // namespace platform
