// The print surface: what the print engine needs of a printer, a PDF file or a test's recording.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/log_font.h"

namespace zep::print {

// The font a device prints with while no font was chosen (a font record of
// height 0): a fixed-pitch face of 10 points.
constexpr const char* kDefaultPrintFace = "DejaVu Sans Mono";
constexpr double kDefaultPrintPoints = 10.0;

// The metrics of the selected font, in device units.
struct TTextMetrics {
  int Height = 0;  // ascent + descent
  int Ascent = 0;
  int Descent = 0;
  int InternalLeading = 0;
  int ExternalLeading = 0;
  int AveCharWidth = 0;
  int MaxCharWidth = 0;
};

// The results of the job operations, with the negative codes of the old
// printer escapes: -1 general error, -2 cancelled by the application, -3
// cancelled by the user in the spooler, -4 no disk space, -5 no memory.
// A positive result is success; 0 is a cancel that needs no message (the
// user closed the file dialog of a PDF job).
namespace result {
constexpr int kOk = 1;
constexpr int kCancelledQuietly = 0;
constexpr int kGeneralError = -1;
constexpr int kAppAbort = -2;
constexpr int kUserAbort = -3;
constexpr int kOutOfDisk = -4;
constexpr int kOutOfMemory = -5;
}  // namespace result

// A page device. Coordinates are device units with the origin at the top
// left of the printable area; a text position is the top left corner of its
// cell. Texts are Windows-1252.
class TPrintSurface {
 public:
  virtual ~TPrintSurface() = default;

  // Resolution (device units across and down the printable area) and the
  // printable area's size in millimetres.
  virtual int HorzRes() const = 0;
  virtual int VertRes() const = 0;
  virtual double HorzSizeMm() const = 0;
  virtual double VertSizeMm() const = 0;
  // Device units per inch down the page.
  virtual int LogPixelsY() const = 0;

  // Selects a font; a font record of height 0 selects the device's default font.
  virtual void SelectFont(const platform::LogFont& font) = 0;
  virtual TTextMetrics Metrics() const = 0;
  // The width of a text in the selected font.
  virtual int TextWidth(std::string_view text) const = 0;
  // The text's cell has its top left corner at (x, y); false when it could not be placed.
  virtual bool TextOut(int x, int y, std::string_view text) = 0;
  // The same, aligned in the rectangle from left to right at top: 0 left, 1 centred, 2 right.
  virtual bool TextInRect(int left, int top, int right, int bottom, std::string_view text,
                          int alignment);

  // The job: StartDoc begins it with a title, NewPage ends the current page
  // and begins the next, EndDoc ends the last page and the job, AbortDoc
  // throws the job away. Each answers a code of the namespace result.
  virtual int StartDoc(const std::string& title) = 0;
  virtual int NewPage() = 0;
  virtual int EndDoc() = 0;
  virtual void AbortDoc() = 0;
  // The colour of the text from now on (0x00BBGGRR, as the font dialog gives it).
  virtual void SetTextColour(uint32_t) {}
  // The name a surface that writes a file proposes for it when the job starts; a surface
  // without a file of its own ignores it.
  virtual void SuggestFileName(const std::string&) {}

  // Places the characters of a text one per cell of cellWidth, the first in
  // the cell at x, as a text's top left corner at (x, y) is placed; blanks
  // leave their cells empty. A surface that can draws the whole run in one
  // call; by default each character is a TextOut of its own.
  virtual bool TextCells(int x, int y, std::string_view text, int cellWidth);
  // Fills a rectangle with a colour (0xRRGGBB), under what is placed after it.
  virtual void FillRect(int x, int y, int width, int height, uint32_t rgb) {
    (void)x, (void)y, (void)width, (void)height, (void)rgb;
  }
};

// The printer setup kept per printout: the printer's name (empty: the
// system's default, or a PDF file when it has none), the paper's name and
// the orientation.
struct TPrinterSetup {
  std::string Printer;
  std::string Paper;
  bool Landscape = false;

  bool operator==(const TPrinterSetup&) const = default;
};

// What a machine offers to print on: the default printer entry, the
// surfaces, the setup dialog and the screen's resolution for the font
// dialog. The print engine asks it for everything that depends on the system.
class TPrinterSystem {
 public:
  virtual ~TPrinterSystem() = default;
  // "device,driver,port" of the printer the setup names (or of the default
  // printer); empty when there is none.
  virtual std::string PrinterEntry(const TPrinterSetup& setup) const = 0;
  // A surface for the setup, or nullptr when the device cannot be opened.
  virtual std::unique_ptr<TPrintSurface> OpenSurface(const TPrinterSetup& setup) = 0;
  // The system's page setup dialog over the setup; true when the user confirmed it.
  virtual bool PrinterSetup(void* ownerWidget, TPrinterSetup& setup) = 0;
  // Screen units per inch down, for the height in the font dialog.
  virtual int ScreenPixelsY() const = 0;
  // Lets waiting user input through while a job runs (the cancel dialog).
  virtual void ProcessEvents() {}
  // Whether a job on this system shows the cancel dialog "Drucke...".
  virtual bool HasCancelDialog() const { return true; }
};

}  // namespace zep::print
