// The records of the desktop file shared by every window kind, and the registry of the kinds.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/byte_stream.h"

class QMdiSubWindow;

namespace platform {

// A position or size as a desktop record's 16-bit field holds it, clamped to its range.
int16_t Clamp16(int v);

// Bits of a window record's flags.
constexpr uint8_t kWindowFlagFromResource = 2;  // the attribute block is absent
constexpr uint8_t kWindowFlagCreated = 4;       // re-created on loading
// The state bits of a window record's style.
constexpr uint32_t kStyleMinimize = 0x20000000;
constexpr uint32_t kStyleMaximize = 0x01000000;
// The stream type number of a scroller.
constexpr uint16_t kScrollerType = 117;

struct TScrollerRecord {
  int32_t XPos = 0, YPos = 0;
  int16_t XUnit = 0, YUnit = 0;
  int32_t XRange = 0, YRange = 0;
  int16_t XLine = 1, YLine = 1;
  int16_t XPage = 1, YPage = 1;
  uint8_t AutoMode = 1, TrackMode = 1, AutoOrg = 1, HasHScroll = 0, HasVScroll = 0;
  bool operator==(const TScrollerRecord&) const = default;
};

// The record every window object starts with; the children are read and written apart.
struct TWindowRecord {
  int16_t Status = 0;
  uint8_t Flags = kWindowFlagCreated;
  uint16_t CreationOrder = 0;  // 0: the writer numbers it
  std::string Title;           // Windows-1252
  uint32_t Style = 0;
  uint32_t ExStyle = 0;
  int16_t X = 0, Y = 0, W = 0, H = 0;
  uint32_t Param = 0;
  uint16_t Id = 0;
  std::optional<TScrollerRecord> Scroller;

  bool Minimized() const { return (Style & kStyleMinimize) != 0; }
  bool Maximized() const { return (Style & kStyleMaximize) != 0; }
};

class TDesktopWriter;

// A window kind kept in the desktop file.
class TDesktopObject {
 public:
  virtual ~TDesktopObject() = default;
  virtual uint16_t DesktopType() const = 0;
  // Writes the kind's record: its window record (WriteWindowRecord, which
  // writes its children) and then the kind's own fields.
  virtual void StoreDesktop(TDesktopWriter& out) const = 0;
};

class TDesktopWriter {
 public:
  ByteWriter& Out() { return out_; }
  // A typed object: its type number and its record, or 0 for none.
  void WriteObject(const TDesktopObject* object);
  // The window record of the object being written. Its children are written
  // as typed objects and numbered 1, 2, … in the order given (bottom of the
  // stacking order first). A creation order of 0 is taken from the numbering
  // of the window that writes this one.
  void WriteWindowRecord(const TWindowRecord& record,
                         const std::vector<const TDesktopObject*>& children = {});
  // The window record followed by a help context.
  void WriteHelpWindowRecord(const TWindowRecord& record,
                             const std::vector<const TDesktopObject*>& children, int32_t context);
  // The number the writing window gave an object, 0 when none.
  uint16_t CreationOrderOf(const TDesktopObject* object) const;

 private:
  ByteWriter out_;
  std::map<const TDesktopObject*, uint16_t> orders_;
  std::vector<const TDesktopObject*> writing_;
};

// One object read from the desktop file. Window may be empty although the
// record was read: the kind chose not to restore it (a calendar window
// without a calendar, say).
struct TLoadedObject {
  uint16_t Type = 0;  // 0: no object
  std::unique_ptr<QWidget> Window;
  TWindowRecord Record;
};

class TDesktopReader {
 public:
  // The deepest nesting of typed objects a desktop file may hold; the
  // planner's windows nest a few levels, and a damaged file must not
  // nest them deep enough to exhaust the stack.
  static constexpr int kMaxNesting = 64;

  explicit TDesktopReader(ByteReader& in) : in_(in) {}
  ByteReader& In() { return in_; }
  bool ok() const { return in_.ok() && !failed_; }
  void Fail() {
    failed_ = true;
    in_.Fail();
  }
  // Reads a typed object through the loader of its type. False when the
  // stream ends early, the type is not registered, the object lies deeper
  // than kMaxNesting objects or the loader fails.
  bool ReadObject(TLoadedObject& object);
  // Reads a window record with its children.
  bool ReadWindowRecord(TWindowRecord& record, std::vector<TLoadedObject>& children);
  bool ReadHelpWindowRecord(TWindowRecord& record, std::vector<TLoadedObject>& children,
                            int32_t& context);

 private:
  ByteReader& in_;
  bool failed_ = false;
  int nesting_ = 0;  // the typed objects being read, one inside the other
};

// Reads the record of one kind into object (Type is set already); false when
// the record is damaged.
using DesktopLoader = std::function<bool(TDesktopReader& in, TLoadedObject& object)>;
void RegisterDesktopType(uint16_t type, DesktopLoader loader);
void UnregisterDesktopType(uint16_t type);
bool IsDesktopTypeRegistered(uint16_t type);

// The window record of a frame child as the desktop keeps it: the title and
// the position, size and state of its MDI subwindow (or of the widget itself
// when it has none). A minimised or maximised window records the position
// and size it has when restored.
TWindowRecord WindowRecordOf(const QWidget* window);

// Keeps note of the position and size an MDI subwindow has while it is
// neither minimised nor maximised; Qt keeps them only for top-level windows.
// The frame calls it for every document and calendar window it shows.
void TrackNormalGeometry(QMdiSubWindow* sub);

}  // namespace platform
