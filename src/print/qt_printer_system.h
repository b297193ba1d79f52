// The print surfaces of the machine: the system's printers through Qt (CUPS) and PDF files, and
// the printer system that offers them.
#pragma once

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPageSize>
#include <QPainter>
#include <QRawFont>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "print/print_surface.h"

class QPagedPaintDevice;
class QPdfWriter;
class QPrinter;
class QWidget;

namespace zep::print {

// The name a setup gives for "a PDF file" instead of a printer.
constexpr const char* kPdfPrinterName = "PDF";

// The font of a record on a device: a negative height is the character
// height in device units, a positive one the cell height, 0 the default
// size of 10 points; an empty face name is the default face, DejaVu Sans
// Mono, a fixed-pitch face.
QFont DeviceFont(const platform::LogFont& font, int dpi);

// A surface that paints with QPainter on a paged device.
class TPainterSurface : public TPrintSurface {
 public:
  int HorzRes() const override;
  int VertRes() const override;
  double HorzSizeMm() const override;
  double VertSizeMm() const override;
  int LogPixelsY() const override;

  void SelectFont(const platform::LogFont& font) override;
  TTextMetrics Metrics() const override;
  int TextWidth(std::string_view text) const override;
  bool TextOut(int x, int y, std::string_view text) override;
  void SetTextColour(uint32_t colour) override;
  bool TextCells(int x, int y, std::string_view text, int cellWidth) override;
  void FillRect(int x, int y, int width, int height, uint32_t rgb) override;

  int NewPage() override;

 protected:
  explicit TPainterSurface(QPagedPaintDevice* device);
  // Begins painting, with the font and colour chosen so far.
  int BeginPainting();
  QPainter& Painter() { return painter_; }

 private:
  QPagedPaintDevice* device_;
  QPainter painter_;
  QFont font_;
  std::optional<QFontMetrics> metrics_;
  QColor colour_ = Qt::black;

  // The glyphs of a font for the runs of cells: the face and the glyph of
  // each Windows-1252 character, 0 where the face has none.
  struct TCellGlyphs {
    QRawFont Raw;
    std::array<quint32, 256> Glyphs{};
    bool Usable = false;
  };
  const TCellGlyphs& GlyphsOf(const QFont& font);
  std::map<QString, TCellGlyphs> glyphs_;
};

// The buffer and writer of a PDF surface, made before the painting part that draws on them.
struct TPdfTarget {
  explicit TPdfTarget(const TPrinterSetup& setup);
  ~TPdfTarget();
  QBuffer File;
  std::unique_ptr<QPdfWriter> Writer;
};

// A PDF file, made in memory and written as an export once the job ended
// well (a file replaced atomically, a pipe or device written into, "-" standard
// output). Without a file name it asks for one when the job starts.
class TPdfSurface : private TPdfTarget, public TPainterSurface {
 public:
  TPdfSurface(const TPrinterSetup& setup, std::string fileName = {});
  ~TPdfSurface() override;

  int StartDoc(const std::string& title) override;
  int EndDoc() override;
  void AbortDoc() override;
  void SuggestFileName(const std::string& name) override { suggestion_ = name; }

  // The resolution of the PDF's device units.
  static constexpr int kResolution = 300;

 private:
  std::string fileName_;
  // The name the save dialog proposes; without one, the job's title with ".pdf".
  std::string suggestion_;
};

// A printer: one the surface makes for the setup, or one it is handed (the print preview's).
class TPrinterSurface : public TPainterSurface {
 public:
  explicit TPrinterSurface(std::unique_ptr<QPrinter> printer);
  explicit TPrinterSurface(QPrinter* printer);
  ~TPrinterSurface() override;

  int StartDoc(const std::string& title) override;
  int EndDoc() override;
  void AbortDoc() override;

 private:
  std::unique_ptr<QPrinter> owned_;
  QPrinter* printer_;
};

// Hides the margin fields of the system's page setup dialog. The setup
// keeps paper and orientation only; the printouts have margins of their own
// in millimetres in each print dialog, and margins typed here would be dropped.
void HideMarginFields(QWidget& dialog);

// The page size of a setup's paper name ("A4", "A3", "Letter"…); A4 for a name Qt does not know.
QPageSize PageSizeOf(const std::string& paper);
// A printer for the setup: its printer (or the default), paper and orientation.
std::unique_ptr<QPrinter> MakePrinter(const TPrinterSetup& setup);
// A printer for the print preview of a job with the setup: the pages of the
// surface the job would print on, with their paper, printable area and
// resolution. Fonts are kept in the device units of the printer they were
// chosen for, so only a preview of the same resolution shows them at their
// size; the job's PDF file has a resolution of its own.
std::unique_ptr<QPrinter> MakePreviewPrinter(const TPrinterSetup& setup);
// The setup a printer holds now.
TPrinterSetup SetupOf(const QPrinter& printer);

// The machine: its printers through Qt, and PDF files when it has none or
// the setup asks for one.
class TQtPrinterSystem : public TPrinterSystem {
 public:
  std::string PrinterEntry(const TPrinterSetup& setup) const override;
  std::unique_ptr<TPrintSurface> OpenSurface(const TPrinterSetup& setup) override;
  bool PrinterSetup(void* ownerWidget, TPrinterSetup& setup) override;
  int ScreenPixelsY() const override { return 96; }
  void ProcessEvents() override;

  // The printer the setup means: its own when the system has it, else the
  // default; empty for a PDF file.
  std::string ResolvedPrinter(const TPrinterSetup& setup) const;
};

// One PDF file of a given name, whatever the setup says of printers; the
// command-line tool prints with it.
class TPdfPrinterSystem : public TPrinterSystem {
 public:
  explicit TPdfPrinterSystem(std::string fileName) : fileName_(std::move(fileName)) {}
  std::string PrinterEntry(const TPrinterSetup&) const override { return "PDF,PDF,FILE:"; }
  std::unique_ptr<TPrintSurface> OpenSurface(const TPrinterSetup& setup) override;
  bool PrinterSetup(void*, TPrinterSetup&) override { return false; }
  int ScreenPixelsY() const override { return 96; }

 private:
  std::string fileName_;
};

// A printer handed in from outside (the print preview's): every surface draws on it.
class TGivenPrinterSystem : public TPrinterSystem {
 public:
  explicit TGivenPrinterSystem(QPrinter* printer) : printer_(printer) {}
  std::string PrinterEntry(const TPrinterSetup&) const override { return "Vorschau,QT,PREVIEW:"; }
  std::unique_ptr<TPrintSurface> OpenSurface(const TPrinterSetup& setup) override;
  bool PrinterSetup(void*, TPrinterSetup&) override { return false; }
  int ScreenPixelsY() const override { return 96; }
  // The preview draws its pages at once; there is nothing to cancel.
  bool HasCancelDialog() const override { return false; }

 private:
  QPrinter* printer_;
};

}  // namespace zep::print
