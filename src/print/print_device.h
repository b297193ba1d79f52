// The print device every printout goes through: job control with its cancel dialog, the error
// messages, line output with page breaks, text at device positions, and the printer font.
#pragma once

#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log_font.h"
#include "print/print_surface.h"

class QWidget;

namespace zep::print {

class TPrintCancelDialog;

// Set by the cancel dialog's button, cleared when a print device is made.
extern bool UserAbort;

// The printer system the print commands use: the machine's printers and PDF
// files unless a test installs another one (nullptr restores the machine's).
TPrinterSystem& CurrentPrinterSystem();
TPrinterSystem* SetPrinterSystem(TPrinterSystem* system);

// The three parts of a printer entry "device,driver,port": the device name
// runs to the first comma, the driver name to the next, the port is the
// rest, each kept to 79 characters.
struct TPrinterEntry {
  std::string Device;
  std::string Driver;
  std::string Port;
};
TPrinterEntry ParsePrinterEntry(const std::string& entry);

// Whether the system has anything to print on. With a PDF file as the
// fallback a machine always has; a test's system may have none.
bool IsPrinterDefined();

// The error kinds of a print job, with their messages.
enum class PrintError {
  AppAbort = 0,
  General = 1,
  OutOfDisk = 2,
  OutOfMemory = 3,
  SpoolerAbort = 4,
  StartDoc = 5,
  CancelDialog = 6,
  AbortProcedure = 7,
};

class TPrintDevice {
 public:
  explicit TPrintDevice(QWidget* owner = nullptr, TPrinterSystem* system = nullptr);
  virtual ~TPrintDevice();
  TPrintDevice(const TPrintDevice&) = delete;
  TPrintDevice& operator=(const TPrintDevice&) = delete;

  // The device.
  virtual void CloseDevice();
  // The system's page setup (printer, paper, orientation) over Setup.
  virtual void PrinterSetup(QWidget* owner);
  virtual bool ReadDefaultPrinter();
  virtual bool OpenDevice();
  bool HasDevice() const { return surface_ != nullptr; }
  const std::string& DeviceName() const { return device_; }
  const std::string& DriverName() const { return driver_; }
  const std::string& PortName() const { return port_; }

  // The job.
  virtual bool StartDoc();
  virtual bool EndDoc();
  // Ends the page and begins the next one.
  virtual bool NewFrame();
  void EndPrinting();
  // Reports a negative result by its error kind and returns it unchanged.
  int DoEscape(int result);
  void ReportError(PrintError kind);
  void AbortDoc();
  void AbortPrinting();
  bool StartPrint(const std::string& title, QWidget* owner);
  // The name a job that writes a file (a PDF) proposes for it, for the next StartPrint.
  void SuggestFileName(std::string name) { fileSuggestion_ = std::move(name); }
  bool BeginDocument();
  void EndDocument();
  bool CreateCancelDialog();
  void DestroyCancelDialog();
  void FinishDocument();
  // Lets the cancel dialog work; true to go on with the job.
  bool CheckCancel();

  // Line output at the current position.
  bool Write(std::string_view text);
  bool WriteLn(std::string_view text);
  bool TextOutHere(std::string_view text);
  // Writes the text at the current position with its tabs expanded to the
  // stops (measured from X), then begins a new line.
  bool TabbedWriteLn(std::string_view text, const std::vector<int>& tabStops);
  int LineHeight() const;
  void NewLine();
  void CheckPageBreak();
  void NewPage();
  void Home() { X = 0, Y = 0; }

  // Text at a device position, or its first maxLength characters; false when no device is open.
  bool TextOutAt(int x, int y, std::string_view text, int maxLength = -1);
  // The same, aligned in a rectangle: 0 left, 1 centred, 2 right.
  bool TextInRect(int left, int top, int right, int bottom, std::string_view text, int alignment);
  int TextWidth(std::string_view text) const;
  // A run of characters one per cell of cellWidth from x (blanks left
  // empty), in one call; false when no device is open.
  bool TextCellsAt(int x, int y, std::string_view text, int cellWidth);
  // A rectangle filled with a colour (0xRRGGBB).
  void FillRect(int x, int y, int width, int height, uint32_t rgb);
  // The colour of the text from now on (0x00BBGGRR).
  void SetTextColour(uint32_t colour);
  int AverageCharWidth() const { return Metrics.AveCharWidth; }
  int CharHeight() const { return Metrics.Height; }
  // Horizontal and vertical resolution of the device.
  int PageWidth() const;
  int PageHeight() const;
  double HorzMillimetresPerPixel() const;
  double VertMillimetresPerPixel() const;
  void SetOwnerWindow(QWidget* owner);
  QWidget* OwnerWindow() const { return owner_; }
  TPrinterSystem& System() const { return *system_; }
  // The cancel dialog while a job runs, else nullptr.
  TPrintCancelDialog* CancelDialog() const { return cancelDialog_; }

  // The printer, paper and orientation to open the device with.
  TPrinterSetup Setup;
  int MaxX = 0;
  int MaxY = 0;
  int X = 0;
  int Y = 0;
  TTextMetrics Metrics;
  bool Printing = false;
  // Whether an error of the job has been reported since it began.
  bool JobFailed = false;

 protected:
  TPrintSurface* Surface() const { return surface_.get(); }
  void ReadMetrics();

 private:
  TPrinterSystem* system_;
  std::unique_ptr<TPrintSurface> surface_;
  QPointer<QWidget> owner_;
  QPointer<QWidget> disabled_;
  // The widget that had the keyboard when the frame was disabled; it gets it back at the end.
  QPointer<QWidget> focus_;
  TPrintCancelDialog* cancelDialog_ = nullptr;
  std::string device_, driver_, port_;
  std::string title_;
  std::string fileSuggestion_;
  bool aborted_ = false;
  int outputs_ = 0;
};

// The device with a selectable printer font.
class TFontPrintDevice : public TPrintDevice {
 public:
  explicit TFontPrintDevice(QWidget* owner = nullptr, TPrinterSystem* system = nullptr);

  void CloseDevice() override;
  bool OpenDevice() override;
  bool NewFrame() override;

  // The printer font dialog over the held font: true and the new font in
  // font when the user confirmed it; a cancel keeps the held font.
  bool ChooseFont(platform::LogFont& font);
  bool GetLogFont(platform::LogFont& font) const;
  bool SetLogFont(const platform::LogFont& font);
  // Bit 0 bold, bit 1 italic, bit 2 underlined, on the held font.
  void SetStyle(int flags);
  void SetupFont();

  const platform::LogFont& Font() const { return font_; }
  uint32_t FontColour = 0;
  int CellWidth = 0;
  int CellHeight = 0;

 private:
  void MeasureCell();

  platform::LogFont font_;
};

}  // namespace zep::print
