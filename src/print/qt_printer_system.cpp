// The print surfaces of the machine: the system's printers through Qt (CUPS) and PDF files, and
// the printer system that offers them.
#include "print/qt_printer_system.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QPageSetupDialog>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>
#include <cmath>

#include "core/common/texts.h"
#include "core/exports/export_target.h"
#include "platform/host.h"
#include "widgets/dialog_help.h"
#include "widgets/qt_host.h"
#include "widgets/qt_text.h"

namespace zep::print {

// Draws print jobs through a QPainter, on a system printer or into a PDF held in memory, and turns
// stored setups into Qt printers and back. TQtPrinterSystem resolves the setup's printer name and
// opens a TPrinterSurface, or a TPdfSurface when there is no printer to use. StartDoc has to
// succeed before text, fills or NewPage take effect, while fonts and metrics work from
// construction on; EndDoc or AbortDoc then ends the painter. Font and colour are kept in the
// surface, so a choice made before the job carries over into it.
QFont DeviceFont(const platform::LogFont& font, int dpi) {
  QFont q(font.FaceName.empty() ? QString::fromLatin1(kDefaultPrintFace)
                                : platform::ToQString(font.FaceName));
  // The hint leads Qt to another fixed-pitch face where the default one is not installed.
  if (font.FaceName.empty()) q.setStyleHint(QFont::TypeWriter);
  int pixels = 0;
  // A negative height is the character size itself: -16 gives 16 pixels. A positive one is a cell
  // height, so 20 also gives 16. With 0 the size follows from the resolution: 10 points at 1200
  // dpi are 167 pixels.
  if (font.Height < 0)
    pixels = -font.Height;
  else if (font.Height > 0)
    pixels = std::max(1, font.Height * 4 / 5);  // a cell height holds about a fifth of leading
  else
    pixels = static_cast<int>(std::lround(kDefaultPrintPoints * dpi / 72.0));
  q.setPixelSize(std::max(1, pixels));
  q.setWeight(font.Weight >= 600 ? QFont::Bold : QFont::Normal);
  q.setItalic(font.Italic != 0);
  q.setUnderline(font.Underline != 0);
  q.setStrikeOut(font.StrikeOut != 0);
  // Without kerning a character keeps its advance whatever letter follows it.
  q.setKerning(false);
  return q;
}

// ---- TPainterSurface ------------------------------------------------------

TPainterSurface::TPainterSurface(QPagedPaintDevice* device) : device_(device) {
  // Metrics and TextWidth dereference metrics_ unchecked, so a font has to be selected before the
  // constructor ends. The device must already exist at this point.
  TPainterSurface::SelectFont(platform::LogFont{});
}

int TPainterSurface::HorzRes() const {
  return device_->width();
}

int TPainterSurface::VertRes() const {
  return device_->height();
}

double TPainterSurface::HorzSizeMm() const {
  return device_->pageLayout().paintRect(QPageLayout::Millimeter).width();
}

double TPainterSurface::VertSizeMm() const {
  return device_->pageLayout().paintRect(QPageLayout::Millimeter).height();
}

int TPainterSurface::LogPixelsY() const {
  return device_->logicalDpiY();
}

void TPainterSurface::SelectFont(const platform::LogFont& font) {
  font_ = DeviceFont(font, device_->logicalDpiY());
  // Measured against the device, so that widths and heights come in its units and not in the
  // screen's.
  metrics_.emplace(font_, device_);
  if (painter_.isActive()) painter_.setFont(font_);
}

TTextMetrics TPainterSurface::Metrics() const {
  TTextMetrics m;
  m.Ascent = metrics_->ascent();
  m.Descent = metrics_->descent();
  m.Height = metrics_->height();
  m.ExternalLeading = std::max(0, metrics_->leading());
  // What the height has beyond the character size: a height of 19 with a pixel size of 16 gives 3.
  m.InternalLeading = std::max(0, m.Height - font_.pixelSize());
  m.AveCharWidth = metrics_->averageCharWidth();
  m.MaxCharWidth = metrics_->maxWidth();
  return m;
}

int TPainterSurface::TextWidth(std::string_view text) const {
  return metrics_->horizontalAdvance(platform::ToQString(text));
}

bool TPainterSurface::TextOut(int x, int y, std::string_view text) {
  if (!painter_.isActive()) return false;
  // Qt places text by its baseline, while y is the top of the cell; the ascent leads from one to
  // the other.
  painter_.drawText(QPointF(x, y + metrics_->ascent()), platform::ToQString(text));
  return true;
}

// Builds a font's glyph table once and keeps it under the font's key, so that changing between
// fonts on a page costs no new lookup. An unusable font is kept too, and its check is not
// repeated.
const TPainterSurface::TCellGlyphs& TPainterSurface::GlyphsOf(const QFont& font) {
  const QString key = font.key();
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found->second;
  TCellGlyphs& cells = glyphs_[key];
  cells.Raw = QRawFont::fromFont(font);
  // An italic the system only slants on the fly has no face to take glyphs
  // from; such a font is drawn as text.
  cells.Usable = cells.Raw.isValid() && (cells.Raw.style() != QFont::StyleNormal) == font.italic();
  if (!cells.Usable) return cells;
  for (int c = 1; c < 256; ++c) {
    const QString one = platform::ToQString(std::string(1, static_cast<char>(c)));
    if (one.size() != 1) continue;
    const QList<quint32> glyphs = cells.Raw.glyphIndexesForString(one);
    // A character without exactly one glyph gets 0, which is also the index of a face's missing
    // glyph; TextCells draws both cases as text.
    cells.Glyphs[static_cast<size_t>(c)] = glyphs.size() == 1 ? glyphs.front() : 0;
  }
  return cells;
}

bool TPainterSurface::TextCells(int x, int y, std::string_view text, int cellWidth) {
  if (!painter_.isActive()) return false;
  const TCellGlyphs& cells = GlyphsOf(font_);
  if (!cells.Usable) return TPrintSurface::TextCells(x, y, text, cellWidth);
  // The glyphs of the face go straight to their cells as one run, without
  // text shaping; a character the face has no glyph for is drawn as text.
  QList<quint32> indexes;
  QList<QPointF> positions;
  indexes.reserve(static_cast<qsizetype>(text.size()));
  positions.reserve(static_cast<qsizetype>(text.size()));
  const QPointF origin(x, y + metrics_->ascent());
  // Draws the glyphs collected so far and empties both lists, which must stay equally long because
  // each index belongs to the position of the same rank.
  auto flush = [&] {
    if (indexes.isEmpty()) return;
    QGlyphRun run;
    run.setRawFont(cells.Raw);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    run.setUnderline(font_.underline());
    run.setStrikeOut(font_.strikeOut());
    painter_.drawGlyphRun(origin, run);
    indexes.clear();
    positions.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<uint8_t>(text[i]);
    if (c == ' ' || c == 0) continue;
    // Counted from the character's index, so skipped blanks keep their cells: with a cellWidth of
    // 20 the character at index 3 stands 60 units from x.
    const qreal cellX = static_cast<qreal>(i) * cellWidth;
    if (const quint32 glyph = cells.Glyphs[c]; glyph != 0) {
      indexes.push_back(glyph);
      positions.push_back(QPointF(cellX, 0));
      continue;
    }
    // The collected run goes out first, so that characters are painted in the order of the text.
    flush();
    painter_.drawText(origin + QPointF(cellX, 0),
                      platform::ToQString(std::string(text.substr(i, 1))));
  }
  flush();
  return true;
}

void TPainterSurface::FillRect(int x, int y, int width, int height, uint32_t rgb) {
  if (!painter_.isActive()) return;
  painter_.fillRect(QRect(x, y, width, height),
                    QColor(static_cast<int>((rgb >> 16) & 0xFF),
                           static_cast<int>((rgb >> 8) & 0xFF), static_cast<int>(rgb & 0xFF)));
}

// Red is in the low byte here, the other way round from FillRect: 0x0000FF is red here and blue
// there.
void TPainterSurface::SetTextColour(uint32_t colour) {
  colour_ = QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                   static_cast<int>((colour >> 16) & 0xFF));
  if (painter_.isActive()) painter_.setPen(colour_);
}

// A painter that has just begun knows nothing of earlier choices, so font and colour are handed to
// it here. If begin fails, the painter stays inactive and the drawing methods do nothing.
int TPainterSurface::BeginPainting() {
  if (!painter_.begin(device_)) return result::kGeneralError;
  painter_.setFont(font_);
  painter_.setPen(colour_);
  return result::kOk;
}

int TPainterSurface::NewPage() {
  if (!painter_.isActive()) return result::kGeneralError;
  return device_->newPage() ? result::kOk : result::kGeneralError;
}

// ---- TPdfSurface ----------------------------------------------------------

TPdfTarget::TPdfTarget(const TPrinterSetup& setup) : Writer(std::make_unique<QPdfWriter>(&File)) {
  // MakePreviewPrinter uses the same resolution for PDF jobs, so both count positions in the same
  // units.
  Writer->setResolution(TPdfSurface::kResolution);
  Writer->setPageLayout(QPageLayout(
      PageSizeOf(setup.Paper), setup.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
      QMarginsF(0, 0, 0, 0)));
  Writer->setCreator(QStringLiteral("zepw"));
}

TPdfTarget::~TPdfTarget() = default;

// TPdfTarget has to be built before TPainterSurface, whose constructor already measures a font on
// Writer. An empty fileName makes StartDoc ask for one.
TPdfSurface::TPdfSurface(const TPrinterSetup& setup, std::string fileName)
    : TPdfTarget(setup), TPainterSurface(Writer.get()), fileName_(std::move(fileName)) {}

// Ends an unfinished job while the writer and its buffer still exist.
TPdfSurface::~TPdfSurface() {
  if (Painter().isActive()) TPdfSurface::AbortDoc();
}

int TPdfSurface::StartDoc(const std::string& title) {
  // Asked before anything is opened, so a closed file dialog leaves no job behind. The chosen name
  // is kept, and a further job on this surface does not ask again.
  if (fileName_.empty()) {
    std::optional<std::string> chosen = ChooseExportFile(
        GetText(Text::PdfFileCaption), "*.pdf", suggestion_.empty() ? title + ".pdf" : suggestion_);
    if (!chosen || chosen->empty()) return result::kCancelledQuietly;
    fileName_ = *chosen;
  }
  Writer->setTitle(platform::ToQString(title));
  File.buffer().clear();
  if (!File.open(QIODevice::WriteOnly)) return result::kGeneralError;
  return BeginPainting();
}

int TPdfSurface::EndDoc() {
  if (!Painter().isActive()) return result::kGeneralError;
  // The PDF is complete only once the painter has ended, so this comes before the buffer is read.
  // Nothing goes to the file before SaveExport, and an aborted job therefore leaves no partial
  // file.
  Painter().end();
  File.close();
  const QByteArray& pdf = File.buffer();
  // The user has been told of a failed write, and chose not to retry.
  if (!SaveExport(fileName_, std::string(pdf.constData(), static_cast<size_t>(pdf.size()))))
    return result::kCancelledQuietly;
  return result::kOk;
}

void TPdfSurface::AbortDoc() {
  if (Painter().isActive()) Painter().end();
  File.close();
  File.buffer().clear();
}

// ---- TPrinterSurface ------------------------------------------------------

TPrinterSurface::TPrinterSurface(std::unique_ptr<QPrinter> printer)
    : TPainterSurface(printer.get()), owned_(std::move(printer)), printer_(owned_.get()) {}

// Borrows the printer: owned_ stays empty, and the caller has to keep the printer alive longer
// than the surface.
TPrinterSurface::TPrinterSurface(QPrinter* printer) : TPainterSurface(printer), printer_(printer) {}

// owned_ is destroyed before the base class with its painter, so an open job has to end here,
// while the printer still exists.
TPrinterSurface::~TPrinterSurface() {
  if (Painter().isActive()) Painter().end();
}

int TPrinterSurface::StartDoc(const std::string& title) {
  printer_->setDocName(platform::ToQString(title));
  return BeginPainting();
}

int TPrinterSurface::EndDoc() {
  if (!Painter().isActive()) return result::kGeneralError;
  return Painter().end() ? result::kOk : result::kGeneralError;
}

void TPrinterSurface::AbortDoc() {
  // Comes before the painter's end, which would otherwise finish the job and hand it over for
  // printing.
  printer_->abort();
  if (Painter().isActive()) Painter().end();
}

// ---- Setups and the machine -----------------------------------------------

QPageSize PageSizeOf(const std::string& paper) {
  // Compares with the keys that SetupOf stores, ignoring case, so "a5" finds A5. A name that
  // matches none, the empty one included, gives A4.
  for (int id = 0; id <= static_cast<int>(QPageSize::LastPageSize); ++id) {
    const auto pageId = static_cast<QPageSize::PageSizeId>(id);
    if (QPageSize::key(pageId).compare(QString::fromStdString(paper), Qt::CaseInsensitive) == 0)
      return QPageSize(pageId);
  }
  return QPageSize(QPageSize::A4);
}

// An empty printer name leaves Qt's default in place, and an empty paper name leaves the printer's
// own page size.
std::unique_ptr<QPrinter> MakePrinter(const TPrinterSetup& setup) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!setup.Printer.empty() && setup.Printer != kPdfPrinterName)
    printer->setPrinterName(platform::ToQString(setup.Printer));
  if (setup.Printer == kPdfPrinterName) printer->setOutputFormat(QPrinter::PdfFormat);
  if (!setup.Paper.empty()) printer->setPageSize(PageSizeOf(setup.Paper));
  printer->setPageOrientation(setup.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  // A PDF file has no unprintable edge: its page is used whole, as the PDF surface uses it,
  // so that the preview shows the pages the job writes.
  if (printer->outputFormat() == QPrinter::PdfFormat)
    printer->setPageMargins(QMarginsF(0, 0, 0, 0));
  return printer;
}

// Resolves the name as OpenSurface does, so that the preview is laid out for the device the job
// will use.
std::unique_ptr<QPrinter> MakePreviewPrinter(const TPrinterSetup& setup) {
  TPrinterSetup job = setup;
  job.Printer = TQtPrinterSystem().ResolvedPrinter(setup);
  if (!job.Printer.empty()) return MakePrinter(job);
  // Without a printer the job writes a PDF file (TPdfSurface).
  job.Printer = kPdfPrinterName;
  std::unique_ptr<QPrinter> printer = MakePrinter(job);
  printer->setResolution(TPdfSurface::kResolution);
  return printer;
}

TPrinterSetup SetupOf(const QPrinter& printer) {
  TPrinterSetup setup;
  if (printer.outputFormat() == QPrinter::PdfFormat)
    setup.Printer = kPdfPrinterName;
  else
    setup.Printer = platform::FromQString(printer.printerName());
  setup.Paper = printer.pageLayout().pageSize().key().toStdString();
  setup.Landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
  return setup;
}

// An empty answer means a PDF file: either the setup asks for one or the system has no default
// printer. A stored name that is not among the present printers gives way to the default printer.
std::string TQtPrinterSystem::ResolvedPrinter(const TPrinterSetup& setup) const {
  if (setup.Printer == kPdfPrinterName) return {};
  const QStringList names = QPrinterInfo::availablePrinterNames();
  if (!setup.Printer.empty() && names.contains(platform::ToQString(setup.Printer)))
    return setup.Printer;
  return platform::FromQString(QPrinterInfo::defaultPrinterName());
}

std::string TQtPrinterSystem::PrinterEntry(const TPrinterSetup& setup) const {
  const std::string printer = ResolvedPrinter(setup);
  // This system can print to a file at any time, so its entry is never empty.
  if (printer.empty()) return "PDF,PDF,FILE:";
  return printer + ",CUPS," + printer;
}

std::unique_ptr<TPrintSurface> TQtPrinterSystem::OpenSurface(const TPrinterSetup& setup) {
  const std::string printer = ResolvedPrinter(setup);
  if (printer.empty()) return std::make_unique<TPdfSurface>(setup);
  TPrinterSetup resolved = setup;
  resolved.Printer = printer;
  auto qprinter = MakePrinter(resolved);
  if (!qprinter->isValid()) return nullptr;
  return std::make_unique<TPrinterSurface>(std::move(qprinter));
}

// Finds the fields by their object names inside Qt's dialog; a name that is not there is passed
// over. Hiding the parent takes the labels along, and the check against the dialog keeps the
// dialog itself from being hidden.
void HideMarginFields(QWidget& dialog) {
  for (const char* name : {"topMargin", "bottomMargin", "leftMargin", "rightMargin"}) {
    if (auto* field = dialog.findChild<QWidget*>(QLatin1String(name))) {
      if (QWidget* group = field->parentWidget(); group && group != &dialog) group->hide();
    }
  }
}

bool TQtPrinterSystem::PrinterSetup(void* ownerWidget, TPrinterSetup& setup) {
  auto* owner = static_cast<QWidget*>(ownerWidget);
  // The dialogs work on a copy, and setup is replaced only after confirmation, so cancelling
  // leaves it as it was.
  TPrinterSetup start = setup;
  if (start.Printer.empty()) start.Printer = ResolvedPrinter(setup);
  if (start.Printer.empty()) start.Printer = kPdfPrinterName;
  auto printer = MakePrinter(start);
  // MakePrinter leaves the page size alone when no paper is named; A4 is what PageSizeOf gives the
  // PDF surface in that case.
  if (printer->outputFormat() == QPrinter::PdfFormat && start.Paper.empty())
    printer->setPageSize(QPageSize(QPageSize::A4));
  bool accepted = false;
  const platform::GiveBackFocus focus(owner);
  if (QPrinterInfo::availablePrinterNames().isEmpty()) {
    // Only PDF files: paper and orientation.
    QPageSetupDialog dialog(printer.get(), owner);
    dialog.setWindowTitle(QStringLiteral("Druckereinrichtung"));
    platform::AddHelpKey(
        &dialog, platform::StandardDialogHelpContext(platform::StandardDialog::PageSetup, {}));
    HideMarginFields(dialog);
    accepted = dialog.exec() == QDialog::Accepted;
  } else {
    // The printer, with its paper and orientation under its properties.
    QPrintDialog dialog(printer.get(), owner);
    dialog.setWindowTitle(QStringLiteral("Druckereinrichtung"));
    // With no options set the dialog does not offer to print a selection or a page range.
    dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
    platform::AddHelpKey(
        &dialog, platform::StandardDialogHelpContext(platform::StandardDialog::PageSetup, {}));
    accepted = dialog.exec() == QDialog::Accepted;
  }
  if (accepted) {
    // SetupOf replaces the printer name too, and with no printer present it would put
    // kPdfPrinterName over the stored one.
    const std::string printerBefore = setup.Printer;
    setup = SetupOf(*printer);
    // Without printers of its own the system prints to PDF files whatever the setup names.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) setup.Printer = printerBefore;
  }
  return accepted;
}

void TQtPrinterSystem::ProcessEvents() {
  QCoreApplication::processEvents();
}

// Takes paper and orientation from the setup but not its printer. With fileName_ filled, StartDoc
// opens no file dialog.
std::unique_ptr<TPrintSurface> TPdfPrinterSystem::OpenSurface(const TPrinterSetup& setup) {
  return std::make_unique<TPdfSurface>(setup, fileName_);
}

// The surface borrows printer_ and does not delete it; the setup has no influence here.
std::unique_ptr<TPrintSurface> TGivenPrinterSystem::OpenSurface(const TPrinterSetup&) {
  return std::make_unique<TPrinterSurface>(printer_);
}

}  // namespace zep::print
