// The print preview shows the pages the job prints: the same texts at the same positions on the
// same pages as the PDF file, whatever font the printout was given.
#include <gtest/gtest.h>

#include <QPrintPreviewWidget>
#include <QPrinter>

#include "print/employee_printout.h"
#include "print/evaluation_printout.h"
#include "print/print_device.h"
#include "print/qt_printer_system.h"
#include "print/recording_surface.h"
#include "print_fixture.h"

namespace zep::print {
namespace {

using print_fixture::MakePlan;
using testing_support::ScratchDir;

// A surface that passes every call on to a real one and records the texts it placed.
class TTapSurface : public TPrintSurface {
 public:
  TTapSurface(std::unique_ptr<TPrintSurface> inner, std::shared_ptr<TRecording> recording)
      : inner_(std::move(inner)), recording_(std::move(recording)) {}
  int HorzRes() const override { return inner_->HorzRes(); }
  int VertRes() const override { return inner_->VertRes(); }
  double HorzSizeMm() const override { return inner_->HorzSizeMm(); }
  double VertSizeMm() const override { return inner_->VertSizeMm(); }
  int LogPixelsY() const override { return inner_->LogPixelsY(); }
  void SelectFont(const platform::LogFont& font) override {
    font_ = font;
    inner_->SelectFont(font);
  }
  TTextMetrics Metrics() const override { return inner_->Metrics(); }
  int TextWidth(std::string_view text) const override { return inner_->TextWidth(text); }
  bool TextOut(int x, int y, std::string_view text) override {
    recording_->Calls.push_back({TPrintCall::Kind::Text, x, y, std::string(text), font_, page_});
    return inner_->TextOut(x, y, text);
  }
  int StartDoc(const std::string& title) override {
    page_ = 1;
    return inner_->StartDoc(title);
  }
  int NewPage() override {
    ++page_;
    return inner_->NewPage();
  }
  int EndDoc() override { return inner_->EndDoc(); }
  void AbortDoc() override { inner_->AbortDoc(); }

 private:
  std::unique_ptr<TPrintSurface> inner_;
  std::shared_ptr<TRecording> recording_;
  platform::LogFont font_;
  int page_ = 0;
};

class TTapSystem : public TPrinterSystem {
 public:
  explicit TTapSystem(TPrinterSystem& inner) : inner_(inner) {}
  std::string PrinterEntry(const TPrinterSetup& setup) const override {
    return inner_.PrinterEntry(setup);
  }
  std::unique_ptr<TPrintSurface> OpenSurface(const TPrinterSetup& setup) override {
    std::unique_ptr<TPrintSurface> surface = inner_.OpenSurface(setup);
    if (!surface) return nullptr;
    return std::make_unique<TTapSurface>(std::move(surface), Recording);
  }
  bool PrinterSetup(void*, TPrinterSetup&) override { return false; }
  int ScreenPixelsY() const override { return inner_.ScreenPixelsY(); }
  bool HasCancelDialog() const override { return false; }
  std::shared_ptr<TRecording> Recording = std::make_shared<TRecording>();

 private:
  TPrinterSystem& inner_;
};

using Job = std::function<void(TFontPrintDevice&)>;

// The texts the job placed in its PDF file, with their pages.
std::vector<TPrintCall> PrintedToPdf(const Job& job, const std::string& file) {
  TPdfPrinterSystem pdf(file);
  TTapSystem tap(pdf);
  TFontPrintDevice device(nullptr, &tap);
  job(device);
  return tap.Recording->Calls;
}

// The texts the preview of the job placed, drawn by Qt's preview widget on
// the printer the print dialogs' preview uses.
std::vector<TPrintCall> Previewed(const Job& job, const TPrinterSetup& setup) {
  std::unique_ptr<QPrinter> printer = MakePreviewPrinter(setup);
  QPrintPreviewWidget preview(printer.get());
  std::shared_ptr<TRecording> recording;
  QObject::connect(&preview, &QPrintPreviewWidget::paintRequested, [&](QPrinter* target) {
    TGivenPrinterSystem given(target);
    TTapSystem tap(given);
    recording = tap.Recording;
    TFontPrintDevice device(nullptr, &tap);
    job(device);
  });
  preview.updatePreview();
  EXPECT_NE(recording, nullptr);
  return recording ? recording->Calls : std::vector<TPrintCall>{};
}

void ExpectSamePages(const std::vector<TPrintCall>& pdf, const std::vector<TPrintCall>& preview) {
  ASSERT_FALSE(pdf.empty());
  ASSERT_EQ(pdf.size(), preview.size());
  for (size_t i = 0; i < pdf.size(); ++i) {
    SCOPED_TRACE(pdf[i].text);
    EXPECT_EQ(preview[i].text, pdf[i].text);
    EXPECT_EQ(preview[i].x, pdf[i].x);
    EXPECT_EQ(preview[i].y, pdf[i].y);
    EXPECT_EQ(preview[i].page, pdf[i].page);
  }
}

class PrintPreviewTest : public ::testing::Test {
 protected:
  PrintPreviewTest() : previous_(SetPrinterSystem(&machine_)) {}
  ~PrintPreviewTest() override { SetPrinterSystem(previous_); }

  ScratchDir dir_{ScratchDir::AsProgramDirectory::Yes};
  print_fixture::PrintWorld world_;
  TQtPrinterSystem machine_;
  TPrinterSystem* previous_;
};

// The heights of a chosen font are device units of the printer it was chosen for (50 units are
// 12 points at 300 dots per inch): the preview draws them at the same size, so that the
// evaluation's columns and the employee plan's large name take the room they take on paper.
TEST_F(PrintPreviewTest, PreviewAndPdfPlaceTheSameTextsOnTheSamePagesForEveryFont) {
  auto p = MakePlan(2024, {"Meier", "Schulze-Wagenknecht", "Ötztal"});
  p.Mark(0, 3, 6, 1);
  const platform::LogFont fonts[] = {
      {},  // the device's default font
      {.Height = -50, .Weight = 400, .FaceName = "DejaVu Sans"},
      {.Height = -83, .Weight = 700, .FaceName = "DejaVu Serif"},
  };
  for (const TPrinterSetup& setup :
       {TPrinterSetup{"", "A4", false}, TPrinterSetup{"", "A4", true}}) {
    for (const platform::LogFont& font : fonts) {
      SCOPED_TRACE(font.FaceName + " " + std::to_string(font.Height) +
                   (setup.Landscape ? " quer" : " hoch"));
      TEvaluationPrintSettings evaluation;
      evaluation.Font = font;
      evaluation.Setup = setup;
      const Job evaluationJob = [&](TFontPrintDevice& d) {
        d.Setup = setup;
        d.SetLogFont(evaluation.Font);
        RunEvaluationPrintout(d, *p.plan, evaluation, 0, 0, nullptr);
      };
      ExpectSamePages(PrintedToPdf(evaluationJob, dir_.File("A.pdf")),
                      Previewed(evaluationJob, setup));

      TEmployeePlanPrintSettings employees;
      employees.PlanFont = font;
      employees.NameFont = {.Height = -83, .Weight = 700, .FaceName = "DejaVu Sans"};
      employees.Selection = {0, 2};
      employees.Setup = setup;
      const Job employeeJob = [&](TFontPrintDevice& d) {
        d.Setup = setup;
        d.SetLogFont(employees.PlanFont);
        RunEmployeePlanPrintout(d, *p.plan, employees, nullptr);
      };
      ExpectSamePages(PrintedToPdf(employeeJob, dir_.File("M.pdf")), Previewed(employeeJob, setup));
    }
  }
}

}  // namespace
}  // namespace zep::print
