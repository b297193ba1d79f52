// A print surface that keeps every call, so that tests can check a printout to the device unit.
#include "print/recording_surface.h"

#include <cstdlib>
#include <cstring>

namespace zep::print {

namespace {

constexpr int kDefaultHeight = 50;
// Compared with the low two bits of PitchAndFamily only, since the higher bits hold the font
// family.
constexpr int kVariablePitch = 2;

}  // namespace

std::vector<TPrintCall> TRecording::Texts() const {
  std::vector<TPrintCall> texts;
  for (const TPrintCall& c : Calls)
    if (c.kind == TPrintCall::Kind::Text) texts.push_back(c);
  return texts;
}

// Page numbers start again at 1 with each job, so a recording of two jobs gives the texts of both
// first pages for page 1.
std::vector<TPrintCall> TRecording::TextsOnPage(int page) const {
  std::vector<TPrintCall> texts;
  for (const TPrintCall& c : Calls)
    if (c.kind == TPrintCall::Kind::Text && c.page == page) texts.push_back(c);
  return texts;
}

// A StartDoc sets the count back to 1 instead of adding to it, so earlier jobs drop out: StartDoc,
// NewPage, NewPage gives 3. Refused calls are not recorded and so do not count.
int TRecording::Pages() const {
  int pages = 0;
  for (const TPrintCall& c : Calls) {
    if (c.kind == TPrintCall::Kind::StartDoc) pages = 1;
    if (c.kind == TPrintCall::Kind::NewPage) ++pages;
  }
  return pages;
}

std::vector<TPrintCall> TRecording::Fills() const {
  std::vector<TPrintCall> fills;
  for (const TPrintCall& c : Calls)
    if (c.kind == TPrintCall::Kind::Fill) fills.push_back(c);
  return fills;
}

bool TRecording::Has(TPrintCall::Kind kind) const {
  for (const TPrintCall& c : Calls)
    if (c.kind == kind) return true;
  return false;
}

TRecordingSurface::TRecordingSurface(std::shared_ptr<TRecording> recording, TRecordingPage page)
    : recording_(std::move(recording)), page_(page) {}

int TRecordingSurface::CellHeightOf(const platform::LogFont& font) {
  return font.Height == 0 ? kDefaultHeight : std::abs(font.Height);
}

// Halves are whole-number divisions. A variable-pitch font of Height -40 and Width 0 has a base of
// 20, so 'x' is 20 wide, 'i' 10 and 'M' 30.
int TRecordingSurface::CharWidth(const platform::LogFont& font, char c) {
  const int base = font.Width != 0 ? std::abs(font.Width) : CellHeightOf(font) / 2;
  // Height 0 is tested first, so the default font keeps one width for all characters whatever its
  // pitch bits say.
  if (font.Height == 0 || (font.PitchAndFamily & 3) != kVariablePitch) return base;
  if (std::strchr("il.,:;'!| ", c) != nullptr) return base / 2;
  if (c == 'M' || c == 'W') return base + base / 2;
  return base;
}

TTextMetrics TRecordingSurface::Metrics() const {
  TTextMetrics m;
  m.Height = CellHeightOf(font_);
  m.InternalLeading = m.Height / 8;
  m.ExternalLeading = m.Height / 10;
  m.Descent = m.Height / 5;
  // Taken as the remainder so that ascent and descent add up to the height despite rounding: 48
  // gives 9 and 39.
  m.Ascent = m.Height - m.Descent;
  m.AveCharWidth = CharWidth(font_, 'x');
  m.MaxCharWidth = CharWidth(font_, 'M');
  return m;
}

int TRecordingSurface::TextWidth(std::string_view text) const {
  int width = 0;
  for (char c : text) width += CharWidth(font_, c);
  return width;
}

bool TRecordingSurface::TextOut(int x, int y, std::string_view text) {
  Add(TPrintCall::Kind::Text, x, y, std::string(text));
  return true;
}

bool TRecordingSurface::TextCells(int x, int y, std::string_view text, int cellWidth) {
  // Counted apart from Calls, because the base class does the placing and the run itself leaves no
  // entry there.
  ++recording_->CellRuns;
  return TPrintSurface::TextCells(x, y, text, cellWidth);
}

void TRecordingSurface::FillRect(int x, int y, int width, int height, uint32_t rgb) {
  Add(TPrintCall::Kind::Fill, x, y, {});
  // Add has just appended this entry with the text colour and no size; the fill's own values
  // replace them.
  TPrintCall& fill = recording_->Calls.back();
  fill.width = width;
  fill.height = height;
  fill.colour = rgb;
}

int TRecordingSurface::StartDoc(const std::string& title) {
  if (page_.StartDocResult > 0) {
    // Set before Add, which stamps the current page on the entry. A refused start changes and
    // records nothing.
    pageNumber_ = 1;
    Add(TPrintCall::Kind::StartDoc, 0, 0, title);
  }
  return page_.StartDocResult;
}

int TRecordingSurface::NewPage() {
  if (page_.NewPageResult > 0) {
    // Raised first, so the NewPage entry carries the number of the page it begins.
    ++pageNumber_;
    Add(TPrintCall::Kind::NewPage, 0, 0, {});
  }
  return page_.NewPageResult;
}

int TRecordingSurface::EndDoc() {
  if (page_.EndDocResult > 0) Add(TPrintCall::Kind::EndDoc, 0, 0, {});
  return page_.EndDocResult;
}

void TRecordingSurface::AbortDoc() {
  Add(TPrintCall::Kind::AbortDoc, 0, 0, {});
}

void TRecordingSurface::Add(TPrintCall::Kind kind, int x, int y, std::string text) {
  recording_->Calls.push_back(
      TPrintCall{kind, x, y, std::move(text), font_, pageNumber_, 0, 0, colour_});
}

TRecordingPrinterSystem::TRecordingPrinterSystem() = default;

std::string TRecordingPrinterSystem::PrinterEntry(const TPrinterSetup&) const {
  return Entry;
}

std::unique_ptr<TPrintSurface> TRecordingPrinterSystem::OpenSurface(const TPrinterSetup& setup) {
  if (!CanOpen) return nullptr;
  // Only surfaces really opened are listed; a refused opening leaves no trace.
  Opened.push_back(setup);
  // The recording is shared, but the page is copied: later changes to Page reach only surfaces
  // opened afterwards.
  return std::make_unique<TRecordingSurface>(Recording, Page);
}

bool TRecordingPrinterSystem::PrinterSetup(void*, TPrinterSetup& setup) {
  // A cancel leaves the caller's setup untouched.
  if (!SetupAnswer) return false;
  setup = *SetupAnswer;
  return true;
}

}  // namespace zep::print
