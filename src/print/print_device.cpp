// The print device every printout goes through: job control with its cancel dialog, the error
// messages, line output with page breaks, text at device positions, and the printer font.
#include "print/print_device.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "core/common/messages.h"
#include "core/common/texts.h"
#include "platform/host.h"
#include "print/print_cancel_dialog.h"
#include "print/qt_printer_system.h"

namespace zep::print {

bool UserAbort = false;

namespace {

TPrinterSystem* installedSystem = nullptr;

constexpr size_t kEntryPartLength = 79;
constexpr size_t kTitleLength = 100;
// Text outputs between two looks at the cancel dialog.
constexpr int kOutputsPerCheck = 64;

PrintError ErrorOfResult(int result) {
  switch (result) {
    case result::kAppAbort:
      return PrintError::AppAbort;
    case result::kUserAbort:
      return PrintError::SpoolerAbort;
    case result::kOutOfDisk:
      return PrintError::OutOfDisk;
    case result::kOutOfMemory:
      return PrintError::OutOfMemory;
    default:
      return PrintError::General;
  }
}

}  // namespace

TPrinterSystem& CurrentPrinterSystem() {
  if (installedSystem) return *installedSystem;
  static TQtPrinterSystem machine;
  return machine;
}

TPrinterSystem* SetPrinterSystem(TPrinterSystem* system) {
  TPrinterSystem* previous = installedSystem;
  installedSystem = system;
  return previous;
}

TPrinterEntry ParsePrinterEntry(const std::string& entry) {
  TPrinterEntry parts;
  const size_t first = entry.find(',');
  parts.Device = entry.substr(0, first);
  if (first != std::string::npos) {
    const size_t second = entry.find(',', first + 1);
    parts.Driver = entry.substr(
        first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    if (second != std::string::npos) parts.Port = entry.substr(second + 1);
  }
  for (std::string* part : {&parts.Device, &parts.Driver, &parts.Port})
    if (part->size() > kEntryPartLength) part->resize(kEntryPartLength);
  return parts;
}

bool IsPrinterDefined() {
  return !CurrentPrinterSystem().PrinterEntry(TPrinterSetup{}).empty();
}

// ---- TPrintDevice ---------------------------------------------------------

TPrintDevice::TPrintDevice(QWidget* owner, TPrinterSystem* system)
    : system_(system ? system : &CurrentPrinterSystem()), owner_(owner) {
  UserAbort = false;
}

TPrintDevice::~TPrintDevice() {
  if (Printing) {
    // What AbortPrinting does, with the base's own CloseDevice, the only one left by now.
    AbortDoc();
    TPrintDevice::CloseDevice();
    FinishDocument();
  }
  DestroyCancelDialog();
  surface_.reset();
}

void TPrintDevice::CloseDevice() {
  surface_.reset();
}

void TPrintDevice::PrinterSetup(QWidget* owner) {
  if (!ReadDefaultPrinter()) return;
  system_->PrinterSetup(owner, Setup);
}

bool TPrintDevice::ReadDefaultPrinter() {
  const TPrinterEntry entry = ParsePrinterEntry(system_->PrinterEntry(Setup));
  device_ = entry.Device;
  driver_ = entry.Driver;
  port_ = entry.Port;
  return !device_.empty() && !driver_.empty();
}

bool TPrintDevice::OpenDevice() {
  surface_ = system_->OpenSurface(Setup);
  if (surface_) ReadMetrics();
  return surface_ != nullptr;
}

void TPrintDevice::ReadMetrics() {
  if (!surface_) return;
  Metrics = surface_->Metrics();
  MaxX = surface_->HorzRes() - 1;
  MaxY = surface_->VertRes() - 1;
}

bool TPrintDevice::StartDoc() {
  if (!surface_) return false;
  return surface_->StartDoc(title_) > 0;
}

bool TPrintDevice::EndDoc() {
  if (!surface_) return false;
  return DoEscape(surface_->EndDoc()) > 0;
}

bool TPrintDevice::NewFrame() {
  if (!surface_ || !CheckCancel()) return false;
  return DoEscape(surface_->NewPage()) > 0;
}

void TPrintDevice::EndPrinting() {
  if (surface_ && !aborted_ && CheckCancel()) EndDoc();
  CloseDevice();
}

int TPrintDevice::DoEscape(int code) {
  if (code < 0) ReportError(ErrorOfResult(code));
  return code;
}

void TPrintDevice::ReportError(PrintError kind) {
  JobFailed = true;
  // A message box is a child of the active window; the disabled frame would
  // disable it too, so the frame takes input again while the message shows.
  const bool frameDisabled = disabled_ && !disabled_->isEnabled();
  if (frameDisabled) disabled_->setEnabled(true);
  // Kind k has the text k places of two after the first and its caption behind it.
  const Text text = TextAt(Text::PrintAbortedByApplication, 2 * static_cast<int>(kind));
  ShowText(GetText(text).substr(0, kTitleLength), GetText(TextAt(text, 1)).substr(0, 50),
           platform::Icon::Exclamation, platform::Buttons::Ok, platform::Modality::Task);
  if (frameDisabled && disabled_ && Printing) disabled_->setEnabled(false);
}

void TPrintDevice::AbortDoc() {
  if (surface_ && Printing && !aborted_) surface_->AbortDoc();
  aborted_ = true;
}

void TPrintDevice::AbortPrinting() {
  AbortDoc();
  CloseDevice();
}

bool TPrintDevice::StartPrint(const std::string& title, QWidget* owner) {
  SetOwnerWindow(owner);
  CloseDevice();
  if (!ReadDefaultPrinter()) return false;
  if (!OpenDevice()) return false;
  title_ = title.substr(0, kTitleLength);
  ReadMetrics();
  return BeginDocument();
}

bool TPrintDevice::BeginDocument() {
  Printing = false;
  JobFailed = false;
  aborted_ = false;
  outputs_ = 0;
  // The job starts before the frame is disabled: a PDF job asks for its file
  // name first, and that dialog must take input.
  if (!fileSuggestion_.empty()) surface_->SuggestFileName(fileSuggestion_);
  const int started = surface_->StartDoc(title_);
  if (started <= 0) {
    CloseDevice();
    if (started != result::kCancelledQuietly) ReportError(PrintError::StartDoc);
    return false;
  }
  if (!CreateCancelDialog()) {
    surface_->AbortDoc();
    CloseDevice();
    ReportError(PrintError::CancelDialog);
    return false;
  }
  // The frame of the window the job runs for stays visible but takes no input
  // while it runs, menus included, so that nothing can change or close the
  // printed plan while the cancel dialog lets events through.
  // A modal dialog that runs the job (the statistics) already keeps the
  // other windows from input; it stays enabled so that its cancel dialog works.
  if (owner_ && owner_->window() != QApplication::activeModalWidget()) {
    disabled_ = owner_->window();
    // A disabled window drops its focus widget, and enabling it again does not bring it back:
    // the widget that had the keys is kept to be given them again when the job ends.
    QWidget* focus = QApplication::focusWidget();
    focus_ = focus && focus->window() == disabled_ ? focus : owner_.data();
    disabled_->setEnabled(false);
  }
  Printing = true;
  return true;
}

void TPrintDevice::EndDocument() {
  EndPrinting();
  FinishDocument();
}

bool TPrintDevice::CreateCancelDialog() {
  DestroyCancelDialog();
  // Without widgets (the command-line tool) a job runs without a cancel dialog.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !system_->HasCancelDialog())
    return true;
  // The dialog has no parent, so that it stays usable while the frame is
  // disabled; while a modal dialog runs it is that dialog's child, since a
  // modal dialog lets only its own children take input.
  cancelDialog_ = new TPrintCancelDialog(QApplication::activeModalWidget(), title_);
  if (owner_) {
    cancelDialog_->adjustSize();
    const QRect frame = owner_->window()->geometry();
    cancelDialog_->move(frame.center() - cancelDialog_->rect().center());
  }
  cancelDialog_->show();
  return true;
}

void TPrintDevice::DestroyCancelDialog() {
  delete cancelDialog_;
  cancelDialog_ = nullptr;
}

void TPrintDevice::FinishDocument() {
  // A guard of its own, made from the pointer rather than copied from disabled_: the static
  // analyzer cannot follow the reference count that two copies of a QPointer share, and took
  // the reset of disabled_ below and the end of the copy for two deletions of one count.
  const QPointer<QWidget> frame(disabled_.data());
  if (disabled_) disabled_->setEnabled(true);
  disabled_ = nullptr;
  DestroyCancelDialog();
  Printing = false;
  // The window that printed takes the keys again: without this the frame looked active after
  // the job, but arrows and control keys went nowhere until a click into the window.
  if (frame && frame->isVisible()) {
    const QWidget* active = QApplication::activeWindow();
    if (!active || !active->isVisible() || active == frame) {
      frame->activateWindow();
      if (focus_ && focus_->isVisible() && focus_->isEnabled())
        focus_->setFocus(Qt::ActiveWindowFocusReason);
    }
  }
  focus_ = nullptr;
}

bool TPrintDevice::CheckCancel() {
  if (aborted_) return false;
  if (!Printing) return true;
  system_->ProcessEvents();
  if (UserAbort) {
    AbortDoc();
    DoEscape(result::kAppAbort);
    return false;
  }
  return true;
}

bool TPrintDevice::Write(std::string_view text) {
  const int width = TextWidth(text);
  if (X + width > MaxX) NewLine();
  if (!TextOutHere(text)) return false;
  X += width;
  return true;
}

bool TPrintDevice::WriteLn(std::string_view text) {
  const bool ok = Write(text);
  NewLine();
  return ok;
}

bool TPrintDevice::TextOutHere(std::string_view text) {
  return TextOutAt(X, Y, text);
}

bool TPrintDevice::TabbedWriteLn(std::string_view text, const std::vector<int>& tabStops) {
  bool ok = true;
  int offset = 0;
  size_t start = 0;
  while (ok) {
    const size_t tab = text.find('\t', start);
    const std::string_view part =
        text.substr(start, tab == std::string_view::npos ? tab : tab - start);
    if (!part.empty()) ok = TextOutAt(X + offset, Y, part);
    offset += TextWidth(part);
    if (tab == std::string_view::npos) break;
    // The next stop right of the text so far; past the last stop a tab is one character wide.
    int next = offset + AverageCharWidth();
    for (int stop : tabStops)
      if (stop > offset) {
        next = stop;
        break;
      }
    offset = next;
    start = tab + 1;
  }
  NewLine();
  return ok;
}

int TPrintDevice::LineHeight() const {
  return Metrics.Height + Metrics.ExternalLeading;
}

void TPrintDevice::NewLine() {
  X = 0;
  Y += LineHeight();
  CheckPageBreak();
}

void TPrintDevice::CheckPageBreak() {
  if (Y > MaxY) NewPage();
}

void TPrintDevice::NewPage() {
  if (!Printing) return;
  Home();
  NewFrame();
}

bool TPrintDevice::TextOutAt(int x, int y, std::string_view text, int maxLength) {
  if (!surface_ || aborted_) return false;
  if (++outputs_ % kOutputsPerCheck == 0 && !CheckCancel()) return false;
  if (maxLength >= 0 && text.size() > static_cast<size_t>(maxLength))
    text = text.substr(0, static_cast<size_t>(maxLength));
  return surface_->TextOut(x, y, text);
}

bool TPrintDevice::TextInRect(int left, int top, int right, int bottom, std::string_view text,
                              int alignment) {
  if (!surface_ || aborted_) return false;
  return surface_->TextInRect(left, top, right, bottom, text, alignment);
}

bool TPrintDevice::TextCellsAt(int x, int y, std::string_view text, int cellWidth) {
  if (!surface_ || aborted_) return false;
  if (++outputs_ % kOutputsPerCheck == 0 && !CheckCancel()) return false;
  return surface_->TextCells(x, y, text, cellWidth);
}

void TPrintDevice::FillRect(int x, int y, int width, int height, uint32_t rgb) {
  if (surface_ && !aborted_ && width > 0 && height > 0)
    surface_->FillRect(x, y, width, height, rgb);
}

void TPrintDevice::SetTextColour(uint32_t colour) {
  if (surface_) surface_->SetTextColour(colour);
}

int TPrintDevice::TextWidth(std::string_view text) const {
  if (!surface_ || text.empty()) return 0;
  return surface_->TextWidth(text);
}

int TPrintDevice::PageWidth() const {
  return surface_ ? surface_->HorzRes() : 0;
}

int TPrintDevice::PageHeight() const {
  return surface_ ? surface_->VertRes() : 0;
}

double TPrintDevice::HorzMillimetresPerPixel() const {
  if (!surface_ || surface_->HorzRes() <= 0) return 0;
  return surface_->HorzSizeMm() / surface_->HorzRes();
}

double TPrintDevice::VertMillimetresPerPixel() const {
  if (!surface_ || surface_->VertRes() <= 0) return 0;
  return surface_->VertSizeMm() / surface_->VertRes();
}

void TPrintDevice::SetOwnerWindow(QWidget* owner) {
  owner_ = owner;
}

// ---- TFontPrintDevice -----------------------------------------------------

TFontPrintDevice::TFontPrintDevice(QWidget* owner, TPrinterSystem* system)
    : TPrintDevice(owner, system) {}

void TFontPrintDevice::CloseDevice() {
  TPrintDevice::CloseDevice();
}

bool TFontPrintDevice::OpenDevice() {
  if (HasDevice()) return false;
  if (!TPrintDevice::OpenDevice()) return false;
  SetupFont();
  return true;
}

bool TFontPrintDevice::NewFrame() {
  if (!TPrintDevice::NewFrame()) return false;
  SetLogFont(font_);
  return true;
}

void TFontPrintDevice::SetupFont() {
  if (!Surface()) return;
  Surface()->SelectFont(font_.Height != 0 ? font_ : platform::LogFont{});
  Surface()->SetTextColour(FontColour);
  ReadMetrics();
  MeasureCell();
}

void TFontPrintDevice::MeasureCell() {
  CellWidth = TextWidth("M");
  CellHeight = Surface() ? Surface()->Metrics().Height : 0;
}

bool TFontPrintDevice::SetLogFont(const platform::LogFont& font) {
  font_ = font;
  if (Surface()) {
    Surface()->SelectFont(font_);
    ReadMetrics();
    MeasureCell();
  }
  return true;
}

bool TFontPrintDevice::GetLogFont(platform::LogFont& font) const {
  font = font_;
  return true;
}

void TFontPrintDevice::SetStyle(int flags) {
  platform::LogFont font = font_;
  font.Weight = (flags & 1) ? 700 : 400;
  font.Italic = (flags & 2) ? 1 : 0;
  font.Underline = (flags & 4) ? 1 : 0;
  SetLogFont(font);
}

namespace {

int16_t ConvertHeight(int height, int to, int from) {
  if (from <= 0) return static_cast<int16_t>(height);
  return static_cast<int16_t>(std::lround(static_cast<double>(height) * to / from));
}

}  // namespace

bool TFontPrintDevice::ChooseFont(platform::LogFont& font) {
  if (!ReadDefaultPrinter() || !OpenDevice()) return false;
  const platform::LogFont saved = font_;
  font_ = font.Height != 0 ? font : platform::LogFont{};
  const int printerDpi = Surface()->LogPixelsY();
  const int screenDpi = System().ScreenPixelsY();
  platform::LogFont shown = font_;
  shown.Height = ConvertHeight(shown.Height, screenDpi, printerDpi);
  if (shown.Height == 0) {
    // Without a chosen font the dialog starts from the one the device
    // prints with, so that confirming it unchanged keeps the printout as it was.
    shown = platform::LogFont{};
    shown.Height =
        static_cast<int16_t>(-std::lround(kDefaultPrintPoints * std::max(screenDpi, 1) / 72.0));
    shown.Weight = 400;
    shown.FaceName = kDefaultPrintFace;
  }
  uint32_t colour = FontColour;
  const bool chosen = platform::CurrentHost().ChoosePrintFont(shown, colour);
  if (chosen) {
    shown.Height = ConvertHeight(shown.Height, printerDpi, screenDpi);
    font = shown;
    SetLogFont(shown);
    FontColour = colour;
  } else {
    font_ = saved;
  }
  CloseDevice();
  return chosen;
}

}  // namespace zep::print
