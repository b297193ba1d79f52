// The fields shared by the desktop records of the document windows and their grids.
#include "ui/plans/document_desktop.h"

#include <QMdiSubWindow>
#include <algorithm>

#include "core/plans/plan.h"
#include "ui/plans/document_window.h"
#include "widgets/frame.h"
#include "widgets/qt_text.h"

namespace zep {

// Collects what a document window and its grid put into the desktop: their base fields, the grid's
// window record with its scroller, and the help context. The functions read the live widgets and
// fill plain records, which the header's templates write through TFieldWriter and read back
// through TFieldReader. FixedText stores no length, so the writing and the reading side must name
// the same size.
void TFieldWriter::FixedText(const std::string& text, size_t size) {
  // size must be at least 1, as size - 1 would wrap at 0. With a size of 367, a text of 400
  // characters is cut to 366, and the resize below adds the zero.
  std::string field = text.substr(0, size - 1);
  field.resize(size, '\0');
  out_.Bytes(field);
}

void TFieldReader::FixedText(std::string& text, size_t size) {
  text = in_.Bytes(size);
  // Without a zero in the field, find gives npos and the smaller value keeps the whole text.
  text.resize(std::min(text.find('\0'), text.size()));
}

TGridBaseFields GridBaseOf(const TDocumentGrid& grid) {
  TGridBaseFields fields;
  fields.Font = platform::FromQFont(grid.Font());
  fields.CellWidth = platform::Clamp16(grid.CellWidth());
  fields.CellHeight = platform::Clamp16(grid.CellHeight());
  fields.YearWord = grid.YearWord;
  fields.HeadingLines = platform::Clamp16(grid.HeadingLineCount());
  fields.PlanFile = grid.Plan() ? grid.Plan()->FileName : std::string();
  return fields;
}

TDocumentBaseFields DocumentBaseOf(const TDocumentWindow& window) {
  TDocumentBaseFields fields;
  fields.CharWidth = platform::Clamp16(window.CharWidth());
  fields.LineHeight = platform::Clamp16(window.LineHeight());
  fields.Year = platform::Clamp16(window.Year());
  const QMdiSubWindow* sub = platform::SubWindowOf(const_cast<TDocumentWindow*>(&window));
  // A window without a sub-window counts as not minimized.
  fields.Minimized = sub && sub->isMinimized() ? 1 : 0;
  fields.Font = platform::FromQFont(window.Font());
  fields.PlanFile = window.Plan() ? window.Plan()->FileName : std::string();
  return fields;
}

platform::TWindowRecord GridWindowRecordOf(const TDocumentGrid& grid) {
  platform::TWindowRecord record;
  const QRect g = grid.geometry();
  record.X = platform::Clamp16(g.x());
  record.Y = platform::Clamp16(g.y());
  record.W = platform::Clamp16(g.width());
  record.H = platform::Clamp16(g.height());
  record.Id = 1;
  platform::TScrollerRecord scroller;
  scroller.XPos = grid.XPos();
  scroller.YPos = grid.YPos();
  // The units are pixels per cell, while positions, ranges and pages count cells.
  scroller.XUnit = platform::Clamp16(grid.CellWidth());
  scroller.YUnit = platform::Clamp16(grid.CellHeight());
  scroller.XRange = grid.MaxXPos();
  scroller.YRange = grid.MaxYPos();
  scroller.XPage = platform::Clamp16(grid.PageWidth());
  scroller.YPage = platform::Clamp16(grid.PageHeight());
  scroller.HasHScroll = 1;
  scroller.HasVScroll = 1;
  record.Scroller = scroller;
  return record;
}

int32_t GridHelpContext(const TDocumentGrid& grid) {
  return grid.Document() ? grid.Document()->HelpContext() : 0;
}

void WriteDocumentWindowRecord(platform::TDesktopWriter& out, const TDocumentWindow& window,
                               const platform::TDesktopObject& grid) {
  out.WriteHelpWindowRecord(platform::WindowRecordOf(&window), {&grid}, window.HelpContext());
}

}  // namespace zep
