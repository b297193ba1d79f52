// The desktop records of the document windows and their grids: each record's fields are described
// once, and the same description reads and writes them.
#pragma once

#include <QWidget>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/byte_stream.h"
#include "platform/log_font.h"
#include "widgets/desktop_stream.h"

namespace zep {

class TDocumentGrid;
class TDocumentWindow;

// Writes the fields a record's description names, in its order.
class TFieldWriter {
 public:
  explicit TFieldWriter(platform::ByteWriter& out) : out_(out) {}
  void U8(uint8_t v) { out_.U8(v); }
  void U16(uint16_t v) { out_.U16(v); }
  void I16(int16_t v) { out_.I16(v); }
  void Font(const platform::LogFont& font) { platform::WriteLogFont(out_, font); }
  // A text after a length byte.
  void ShortText(const std::string& text) { out_.ShortString(text); }
  // A text after a 2-byte length.
  void LongText(const std::string& text) { out_.LongString(text); }
  // A text in a field of size bytes, cut to leave room for the terminating zero.
  void FixedText(const std::string& text, size_t size);

 private:
  platform::ByteWriter& out_;
};

// Reads the fields a record's description names, in its order. A short record leaves the
// reader's ok flag false, to be checked once after the record.
class TFieldReader {
 public:
  explicit TFieldReader(platform::ByteReader& in) : in_(in) {}
  void U8(uint8_t& v) { v = in_.U8(); }
  void U16(uint16_t& v) { v = in_.U16(); }
  void I16(int16_t& v) { v = in_.I16(); }
  void Font(platform::LogFont& font) { font = platform::ReadLogFont(in_); }
  void ShortText(std::string& text) { text = in_.ShortString(); }
  void LongText(std::string& text) { text = in_.LongString(); }
  // The text of a field of size bytes ends at its first zero.
  void FixedText(std::string& text, size_t size);

 private:
  platform::ByteReader& in_;
};

// Each record below names its fields once, in a static Describe(fields, record) that a
// TFieldWriter walks over a const record and a TFieldReader over one to fill.

// The fields every grid's record starts with.
struct TGridBaseFields {
  platform::LogFont Font;
  int16_t CellWidth = 0;
  int16_t CellHeight = 0;
  uint16_t YearWord = 0;
  int16_t HeadingLines = 0;
  std::string PlanFile;

  template <class Fields, class Record>
  static void Describe(Fields& f, Record& r) {
    f.Font(r.Font);
    f.I16(r.CellWidth);
    f.I16(r.CellHeight);
    f.U16(r.YearWord);
    f.I16(r.HeadingLines);
    f.ShortText(r.PlanFile);
  }
};

// The fields every document window's record starts with.
struct TDocumentBaseFields {
  uint16_t GridChild = 1;  // the grid is the window's first child
  int16_t CharWidth = 0;
  int16_t LineHeight = 0;
  int16_t Year = 0;
  uint8_t Minimized = 0;  // the window record's style tells it as well
  platform::LogFont Font;
  std::string PlanFile;

  template <class Fields, class Record>
  static void Describe(Fields& f, Record& r) {
    f.U16(r.GridChild);
    f.I16(r.CharWidth);
    f.I16(r.LineHeight);
    f.I16(r.Year);
    f.U8(r.Minimized);
    f.Font(r.Font);
    f.ShortText(r.PlanFile);
  }
};

// The three heading lines of the plan and group windows, each kept as 366 characters and a
// terminating zero, and their labels.
struct THeadingFields {
  static constexpr size_t kLineSize = 367;
  std::array<std::string, 3> Lines;
  std::array<std::string, 3> Labels;

  template <class Fields, class Record>
  static void Describe(Fields& f, Record& r) {
    for (auto& line : r.Lines) f.FixedText(line, kLineSize);
    for (auto& label : r.Labels) f.LongText(label);
  }
};

template <class Record>
void WriteFields(platform::ByteWriter& out, const Record& record) {
  TFieldWriter writer(out);
  Record::Describe(writer, record);
}

template <class Record>
void ReadFields(platform::ByteReader& in, Record& record) {
  TFieldReader reader(in);
  Record::Describe(reader, record);
}

// The base fields as a grid or a document window has them now.
TGridBaseFields GridBaseOf(const TDocumentGrid& grid);
TDocumentBaseFields DocumentBaseOf(const TDocumentWindow& window);

// The window record of a grid: its place in the document window and its scroller.
platform::TWindowRecord GridWindowRecordOf(const TDocumentGrid& grid);
// A grid's record has the help context of its document window.
int32_t GridHelpContext(const TDocumentGrid& grid);

// The record of a grid, for the moment its window's record is written: the grid's window
// record with the help context of its document window, then the fields of its kind.
template <class Record>
class TGridDesktopRecord : public platform::TDesktopObject {
 public:
  TGridDesktopRecord(const TDocumentGrid& grid, uint16_t type, Record fields)
      : grid_(grid), type_(type), fields_(std::move(fields)) {}
  uint16_t DesktopType() const override { return type_; }
  void StoreDesktop(platform::TDesktopWriter& out) const override {
    out.WriteHelpWindowRecord(GridWindowRecordOf(grid_), {}, GridHelpContext(grid_));
    WriteFields(out.Out(), fields_);
  }

 private:
  const TDocumentGrid& grid_;
  uint16_t type_;
  Record fields_;
};

// Writes a document window's record: its window record with the grid as its one child and its
// help context, then the fields of its kind.
void WriteDocumentWindowRecord(platform::TDesktopWriter& out, const TDocumentWindow& window,
                               const platform::TDesktopObject& grid);
template <class Record>
void WriteDocumentRecord(platform::TDesktopWriter& out, const TDocumentWindow& window,
                         const platform::TDesktopObject& grid, const Record& fields) {
  WriteDocumentWindowRecord(out, window, grid);
  WriteFields(out.Out(), fields);
}

// Reads the record of a window or a grid: its window record with its children and its help
// context, then the fields of its kind; false when the record is damaged.
template <class Record>
bool ReadRecord(platform::TDesktopReader& reader, platform::TLoadedObject& object,
                std::vector<platform::TLoadedObject>& children, Record& fields) {
  int32_t context = 0;
  if (!reader.ReadHelpWindowRecord(object.Record, children, context)) return false;
  ReadFields(reader.In(), fields);
  return reader.In().ok();
}

// What a grid's record held, until its window is restored: the view its scroller kept, and
// the fields of its kind.
class TLoadedGridView : public QWidget {
 public:
  int XPos = 0;
  int YPos = 0;
};
template <class Record>
class TLoadedGrid : public TLoadedGridView {
 public:
  Record Fields;
};

// The loader of a grid's record; its document window restores the view.
template <class Record>
bool LoadGridRecord(platform::TDesktopReader& reader, platform::TLoadedObject& object) {
  std::vector<platform::TLoadedObject> children;
  Record fields;
  if (!ReadRecord(reader, object, children, fields)) return false;
  auto loaded = std::make_unique<TLoadedGrid<Record>>();
  loaded->Fields = std::move(fields);
  if (object.Record.Scroller) {
    loaded->XPos = object.Record.Scroller->XPos;
    loaded->YPos = object.Record.Scroller->YPos;
  }
  object.Window = std::move(loaded);
  return true;
}

}  // namespace zep
