// A print surface that keeps every call, so that tests can check a printout to the device unit.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "print/print_surface.h"

namespace zep::print {

// One call on the surface, with the page it fell on (1 for the first page).
struct TPrintCall {
  enum class Kind { StartDoc, Text, NewPage, EndDoc, AbortDoc, Fill };
  Kind kind = Kind::Text;
  int x = 0;
  int y = 0;
  std::string text;        // the title for StartDoc
  platform::LogFont font;  // the font selected at the time
  int page = 0;
  // For a Fill its size and its colour (0xRRGGBB); for a Text the text
  // colour at the time (0x00BBGGRR, as the font dialog gives it).
  int width = 0;
  int height = 0;
  uint32_t colour = 0;
};

// The page of the recording surface and what its calls answer.
struct TRecordingPage {
  int HorzRes = 2480;  // A4 at 300 dots per inch
  int VertRes = 3508;
  double HorzSizeMm = 210;
  double VertSizeMm = 297;
  int LogPixelsY = 300;
  // Results of the job operations, for the failure paths.
  int StartDocResult = result::kOk;
  int NewPageResult = result::kOk;
  int EndDocResult = result::kOk;
};

// Everything a recording surface was asked to do, kept beyond the surface's life.
struct TRecording {
  std::vector<TPrintCall> Calls;

  // The texts placed, in order.
  std::vector<TPrintCall> Texts() const;
  // The texts placed on one page.
  std::vector<TPrintCall> TextsOnPage(int page) const;
  // The number of pages of the last job begun (0 when none was).
  int Pages() const;
  // Whether a call of that kind was made.
  bool Has(TPrintCall::Kind kind) const;
  // The fills, in order.
  std::vector<TPrintCall> Fills() const;
  // The runs of cells placed with one call each; their characters are
  // recorded as texts of their own, where they stand.
  int CellRuns = 0;
};

// The recording surface measures text by a model of its own instead of real
// fonts, so that every figure is known exactly. The cell of a font is
// |Height| units high (50 for the default font, Height 0), of which an
// eighth is internal leading, with a tenth of the height as external
// leading. A fixed-pitch font or the default font is Width wide per
// character (half the height when Width is 0); a variable-pitch font has
// narrow characters ("il.,:;'!| " half as wide) and wide ones ("MW" half as
// wide again).
class TRecordingSurface : public TPrintSurface {
 public:
  TRecordingSurface(std::shared_ptr<TRecording> recording, TRecordingPage page = {});

  int HorzRes() const override { return page_.HorzRes; }
  int VertRes() const override { return page_.VertRes; }
  double HorzSizeMm() const override { return page_.HorzSizeMm; }
  double VertSizeMm() const override { return page_.VertSizeMm; }
  int LogPixelsY() const override { return page_.LogPixelsY; }

  void SelectFont(const platform::LogFont& font) override { font_ = font; }
  TTextMetrics Metrics() const override;
  int TextWidth(std::string_view text) const override;
  bool TextOut(int x, int y, std::string_view text) override;
  bool TextCells(int x, int y, std::string_view text, int cellWidth) override;
  void FillRect(int x, int y, int width, int height, uint32_t rgb) override;
  void SetTextColour(uint32_t colour) override { colour_ = colour; }

  int StartDoc(const std::string& title) override;
  int NewPage() override;
  int EndDoc() override;
  void AbortDoc() override;

  // The model's character width of a character in a font.
  static int CharWidth(const platform::LogFont& font, char c);
  static int CellHeightOf(const platform::LogFont& font);

 private:
  void Add(TPrintCall::Kind kind, int x, int y, std::string text);

  std::shared_ptr<TRecording> recording_;
  TRecordingPage page_;
  platform::LogFont font_;
  uint32_t colour_ = 0;
  int pageNumber_ = 0;
};

// A printer system of recording surfaces: every surface it opens records
// into the same recording, on the page the test chose.
class TRecordingPrinterSystem : public TPrinterSystem {
 public:
  TRecordingPrinterSystem();

  std::string PrinterEntry(const TPrinterSetup& setup) const override;
  std::unique_ptr<TPrintSurface> OpenSurface(const TPrinterSetup& setup) override;
  bool PrinterSetup(void* ownerWidget, TPrinterSetup& setup) override;
  int ScreenPixelsY() const override { return ScreenDpi; }
  void ProcessEvents() override {
    ++EventRounds;
    if (OnEvents) OnEvents();
  }

  std::shared_ptr<TRecording> Recording = std::make_shared<TRecording>();
  TRecordingPage Page;
  // The printer entry reported; empty for a system without any printer.
  std::string Entry = "Aufzeichnung,REC,LPT1:";
  bool CanOpen = true;
  int ScreenDpi = 96;
  // What the setup dialog does: the setup it gives, or nothing for a cancel.
  std::optional<TPrinterSetup> SetupAnswer;
  std::vector<TPrinterSetup> Opened;  // the setups surfaces were opened with
  int EventRounds = 0;
  std::function<void()> OnEvents;  // called at every round of events
};

}  // namespace zep::print
