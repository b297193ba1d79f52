// The print device: printer entries, line output and page breaks, the printer font and its
// dialog, the job's errors and its cancel dialog.
#include "print/print_device.h"

#include <gtest/gtest.h>

#include <QPageSetupDialog>
#include <QPrinter>

#include "core/departments/department.h"
#include "print/print_cancel_dialog.h"
#include "print/qt_printer_system.h"
#include "print_fixture.h"
#include "support/test_host.h"
#include "widgets/dialog.h"

namespace zep::print {
namespace {

using testing_support::TestHost;
using Kind = TPrintCall::Kind;

// Gives its tests a host that collects the message boxes and a printer system that records the
// drawing calls in Recording. A test sets system_.Entry or system_.Page before its device is
// opened and then reads back what was recorded. The devices are locals of the tests, so they are
// gone before the system they were given a pointer to.
class PrintDeviceTest : public ::testing::Test {
 protected:
  TestHost host_;
  TRecordingPrinterSystem system_;
};

// The entry is split at its first two commas. What follows the second comma is the port, further
// commas included, as in "LPT1:,weiter", and parts that are not there come back empty. The device
// name is cut to 79 characters, but the 100 letter name still yields driver "D" and port "P", so
// the cut must not shift the search for the commas.
TEST(PrinterEntry, PartsRunToTheCommas) {
  struct Case {
    std::string entry, device, driver, port;
  } cases[] = {
      {"HP LaserJet,HPPCL,LPT1:", "HP LaserJet", "HPPCL", "LPT1:"},
      {"HP,HPPCL,LPT1:,weiter", "HP", "HPPCL", "LPT1:,weiter"},
      {"HP,HPPCL", "HP", "HPPCL", ""},
      {"HP", "HP", "", ""},
      {"", "", "", ""},
      {std::string(100, 'x') + ",D,P", std::string(79, 'x'), "D", "P"},
  };
  for (const Case& c : cases) {
    const TPrinterEntry e = ParsePrinterEntry(c.entry);
    EXPECT_EQ(e.Device, c.device) << c.entry;
    EXPECT_EQ(e.Driver, c.driver) << c.entry;
    EXPECT_EQ(e.Port, c.port) << c.entry;
  }
}

// "Drucker" has no comma, so its driver part is empty and the entry does not count as a printer.
// StartPrint must then give up before it asks the system for a device, which the empty Opened list
// shows.
TEST_F(PrintDeviceTest, AnEntryWithoutDriverOpensNoDeviceAndPrintsNothing) {
  system_.Entry = "Drucker";
  TFontPrintDevice device(nullptr, &system_);
  EXPECT_FALSE(device.ReadDefaultPrinter());
  EXPECT_FALSE(device.StartPrint("Titel", nullptr));
  EXPECT_TRUE(system_.Opened.empty());
  EXPECT_TRUE(system_.Recording->Calls.empty());
}

// Write draws at the current X and moves X on by the width of the text. Whether the text fits is
// decided before it is drawn, and a text that does not fit moves to the next line as a whole
// instead of being split.
TEST_F(PrintDeviceTest, WriteStartsANewLineWhenTheTextWouldPassTheRightEdge) {
  system_.Page.HorzRes = 501;  // MaxX 500: twenty characters of 25 units
  TFontPrintDevice device(nullptr, &system_);
  ASSERT_TRUE(device.StartPrint("Titel", nullptr));
  EXPECT_EQ(device.LineHeight(), 55);
  EXPECT_TRUE(device.Write("0123456789"));  // 250 wide
  // Starting at 250 and 250 wide, the text ends exactly at MaxX. Reaching the edge is allowed; the
  // line breaks when the end lies beyond it.
  EXPECT_TRUE(device.Write("0123456789"));  // ends at 500: still fits
  EXPECT_TRUE(device.Write("x"));           // would end at 525
  // WriteLn goes on behind the "x" at 25 and ends the line afterwards, so "neu" starts at X 0, one
  // line height of 55 further down.
  EXPECT_TRUE(device.WriteLn("yz"));
  EXPECT_TRUE(device.Write("neu"));
  device.EndDocument();
  const std::vector<print_fixture::Placed> expected = {
      {0, 0, "0123456789"}, {250, 0, "0123456789"}, {0, 55, "x"}, {25, 55, "yz"}, {0, 110, "neu"}};
  EXPECT_EQ(print_fixture::PlacedTexts(system_.Recording->Calls), expected);
}

// Runs the same four lines twice, first on a device that is merely open and then within a job. A
// page can be ended only in a job, so without one Y just keeps growing.
TEST_F(PrintDeviceTest, ANewLinePastTheBottomBreaksThePageOnlyWhilePrinting) {
  system_.Page.VertRes = 111;  // MaxY 110: lines at 0, 55 and 110 fit
  {
    TFontPrintDevice device(nullptr, &system_);
    ASSERT_TRUE(device.OpenDevice());
    for (int i = 0; i < 4; ++i) device.WriteLn("a");
    // Four line heights of 55 make 220, well past MaxY 110, and still no page was ended.
    EXPECT_EQ(device.Y, 220);
    EXPECT_FALSE(system_.Recording->Has(Kind::NewPage));
  }
  // Both devices write into the one recording of system_, so the calls of the first must go before
  // the texts and pages of the second are counted.
  system_.Recording->Calls.clear();
  TFontPrintDevice device(nullptr, &system_);
  ASSERT_TRUE(device.StartPrint("Titel", nullptr));
  for (int i = 0; i < 4; ++i) device.WriteLn("a");
  device.EndDocument();
  const auto texts = system_.Recording->Texts();
  ASSERT_EQ(texts.size(), 4u);
  // The third line starts exactly at MaxY and stays on page 1. The line after it would start at
  // 165, so the page is broken and the fourth text begins at Y 0 of page 2.
  EXPECT_EQ(texts[2].y, 110);
  EXPECT_EQ(texts[2].page, 1);
  EXPECT_EQ(texts[3].y, 0);
  EXPECT_EQ(texts[3].page, 2);
  EXPECT_EQ(system_.Recording->Pages(), 2);
  EXPECT_TRUE(system_.Recording->Has(Kind::EndDoc));
}

// Stops count from the X at which the call begins, not from the left edge of the page. The first
// call begins at 100, which turns the stops 250 and 600 into 350 and 700. It ends its line, so the
// second call begins at 0 and the same stops stay 250 and 600.
TEST_F(PrintDeviceTest, TabsGoToTheNextStopRightOfTheTextSoFar) {
  TFontPrintDevice device(nullptr, &system_);
  ASSERT_TRUE(device.StartPrint("Titel", nullptr));
  device.X = 100;
  EXPECT_TRUE(device.TabbedWriteLn("Urlaub:\t 30.0 Tage =\t 12.5%", {250, 600}));
  EXPECT_TRUE(device.TabbedWriteLn("ein sehr langer Text\tx", {250, 600}));
  device.EndDocument();
  const std::vector<print_fixture::Placed> expected = {
      {100, 0, "Urlaub:"},
      {350, 0, " 30.0 Tage ="},
      {700, 0, " 12.5%"},
      // 500 units of text pass the first stop: the tab goes to the second.
      {0, 55, "ein sehr langer Text"},
      {600, 55, "x"}};
  EXPECT_EQ(print_fixture::PlacedTexts(system_.Recording->Calls), expected);
}

// The style is a sum of flags: 1 is bold, 2 italic and 4 underline, so 5 means bold and
// underlined. Setting a style replaces the one before, and height, strikeout and face of the held
// font are left as they were.
TEST_F(PrintDeviceTest, StyleSetsWeightItalicAndUnderlineOfTheHeldFont) {
  TFontPrintDevice device(nullptr, &system_);
  device.SetLogFont(
      platform::LogFont{.Height = -40, .Weight = 400, .StrikeOut = 1, .FaceName = "Courier"});
  ASSERT_TRUE(device.StartPrint("Titel", nullptr));
  device.SetStyle(5);
  device.TextOutAt(0, 0, "a");
  device.SetStyle(2);
  device.TextOutAt(0, 0, "b");
  device.EndDocument();
  const auto texts = system_.Recording->Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].font.Weight, 700);
  EXPECT_EQ(texts[0].font.Italic, 0);
  EXPECT_EQ(texts[0].font.Underline, 1);
  EXPECT_EQ(texts[0].font.Height, -40);
  EXPECT_EQ(texts[0].font.StrikeOut, 1);
  EXPECT_EQ(texts[0].font.FaceName, "Courier");
  // Style 2 has no bold flag, so the weight must return to 400 instead of staying at the 700 of
  // the style before.
  EXPECT_EQ(texts[1].font.Weight, 400);
  EXPECT_EQ(texts[1].font.Italic, 1);
  EXPECT_EQ(texts[1].font.Underline, 0);
  // The font's height is negative, the cell's height is its amount: -40 gives a cell 40 high, and
  // here 20 wide.
  EXPECT_EQ(device.CellHeight, 40);
  EXPECT_EQ(device.CellWidth, 20);
}

// A host that also notes the font the dialog was opened with.
class FontDialogHost : public TestHost {
 public:
  bool ChoosePrintFont(platform::LogFont& font, uint32_t& colour) override {
    // The copy is taken before the base class runs, because that call replaces font with the
    // queued answer.
    shown.push_back(font);
    return TestHost::ChoosePrintFont(font, colour);
  }
  // Holds one entry for each opening of the dialog, oldest first.
  std::vector<platform::LogFont> shown;
};

// A font is kept in printer units but shown in screen units, so its height is converted on the way
// into the dialog and again on the way out: -50 × 96 / 300 = -16, and -16 × 300 / 96 = -50. A font
// confirmed unchanged must therefore keep its height.
TEST(PrintDeviceFont, TheDialogShowsScreenUnitsAndHandsBackPrinterUnits) {
  FontDialogHost host;
  TRecordingPrinterSystem system;  // printer 300 dots per inch, screen 96
  TFontPrintDevice device(nullptr, &system);
  platform::LogFont font{.Height = -50, .Weight = 400, .FaceName = "Serif"};
  // The user keeps the font as shown, 12 points on the screen.
  host.QueueFont(platform::LogFont{.Height = -16, .Weight = 700, .FaceName = "Serif"});
  ASSERT_TRUE(device.ChooseFont(font));
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(host.shown[0].Height, -16);
  EXPECT_EQ(font.Height, -50);
  EXPECT_EQ(font.Weight, 700);
  // The choice goes both into the caller's record and into the device, which prints with it from
  // then on. Choosing a font leaves no device open behind it.
  EXPECT_EQ(device.Font(), font);
  EXPECT_FALSE(device.HasDevice());

  // A record without a height opens the dialog on the font the device
  // prints with then: DejaVu Sans Mono of 10 points, 13 pixels on the screen.
  platform::LogFont none;
  host.QueueFont(platform::LogFont{.Height = -20, .FaceName = "Sans"});
  ASSERT_TRUE(device.ChooseFont(none));
  EXPECT_EQ(host.shown[1].Height, -13);
  EXPECT_EQ(host.shown[1].Weight, 400);
  EXPECT_EQ(host.shown[1].FaceName, "DejaVu Sans Mono");
  EXPECT_EQ(none.Height, -63);  // 20 × 300 / 96 = 62.5, rounded
}

// The font asked for is not the one the device holds, so the test can tell them apart. After a
// cancel the device must not have taken over the asked font, and the caller's record must not be
// left with the height converted for the screen.
TEST(PrintDeviceFont, CancellingTheDialogKeepsTheHeldFont) {
  TestHost host;
  TRecordingPrinterSystem system;
  TFontPrintDevice device(nullptr, &system);
  const platform::LogFont held{.Height = -50, .Weight = 700, .FaceName = "Serif"};
  device.SetLogFont(held);
  platform::LogFont asked{.Height = -80, .FaceName = "Mono"};
  // An empty optional stands for a dialog closed without a choice.
  host.QueueFont(std::nullopt);
  EXPECT_FALSE(device.ChooseFont(asked));
  EXPECT_EQ(device.Font(), held);
  EXPECT_EQ(asked.Height, -80);
}

// Lets one operation fail in each row while the other two return 1. Whichever it is, the user gets
// a single message and the job and its device are closed afterwards. The same kGeneralError reads
// differently by operation: starting the document says that the printer cannot be activated, a new
// page reports an unknown error.
TEST_F(PrintDeviceTest, FailedJobOperationsReportTheirErrorKinds) {
  struct Case {
    int startDoc, newPage, endDoc;
    const char* text;
    const char* caption;
  } cases[] = {
      {result::kGeneralError, 1, 1, "Ich kann den Drucker nicht aktivieren", "Drucker-Fehler"},
      {1, result::kGeneralError, 1, "Unbekannter Drucker-Fehler", "Gesamtfehler"},
      {1, result::kAppAbort, 1, "Die Anwendung hat den Druckvorgang abgebrochen",
       "Abbruch durch Anwendung"},
      {1, result::kUserAbort, 1, "Spooling durch Anwender abgebrochen", "Abbruch durch Anwender"},
      {1, result::kOutOfDisk, 1, "Nicht genug freier Disketten-Speicherplatz f\xFCr den Spooler",
       "Nicht gen\xFCgend Disketten-Speicher"},
      {1, 1, result::kOutOfMemory, "Nicht gen\xFCgend Speicher f\xFCr Spooling",
       "Nicht gen\xFCgend Speicherplatz"},
  };
  for (const Case& c : cases) {
    system_.Page.StartDocResult = c.startDoc;
    system_.Page.NewPageResult = c.newPage;
    system_.Page.EndDocResult = c.endDoc;
    TFontPrintDevice device(nullptr, &system_);
    // A failed StartPrint has already cleaned up after itself, so the checks below hold without
    // EndDocument. Once the job has started, EndDocument is called even when NewFrame failed, and
    // it must not report the error a second time.
    if (device.StartPrint("Titel", nullptr)) {
      device.NewFrame();
      device.EndDocument();
    }
    EXPECT_FALSE(device.Printing);
    EXPECT_FALSE(device.HasDevice());
    // Taking the messages also empties the host's list, so the next row counts its own message
    // alone.
    const auto messages = host_.TakeMessages();
    ASSERT_EQ(messages.size(), 1u) << c.text;
    EXPECT_EQ(messages[0].text, c.text);
    EXPECT_EQ(messages[0].caption, c.caption);
    EXPECT_EQ(messages[0].icon, platform::Icon::Exclamation);
  }
}

// The button does not end the job by itself. It sets the global UserAbort, and the next NewFrame
// or output finds the flag and fails. The document is then closed with AbortDoc in place of
// EndDoc.
TEST_F(PrintDeviceTest, TheCancelDialogsButtonEndsTheJobAtItsNextCheck) {
  QWidget frame;
  // The job is given the inner window, but it is the frame around it that gets disabled. The frame
  // owns the window as its Qt parent and deletes it.
  auto* window = new QWidget(&frame);
  TFontPrintDevice device(window, &system_);
  ASSERT_TRUE(device.StartPrint("VERKAUF.996", window));
  ASSERT_NE(device.CancelDialog(), nullptr);
  EXPECT_EQ(device.CancelDialog()->windowTitle().toStdString(), "Drucke...");
  // Control 101 of the cancel dialog shows the title the job was started with.
  EXPECT_EQ(device.CancelDialog()->Text(101), "VERKAUF.996");
  // The window's frame takes no input while the job runs; the cancel dialog does.
  EXPECT_FALSE(frame.isEnabled());
  EXPECT_TRUE(device.CancelDialog()->isEnabled());
  EXPECT_TRUE(device.TextOutAt(0, 0, "Seite 1"));
  device.CancelDialog()->Click(platform::kIdCancel);
  EXPECT_TRUE(UserAbort);
  EXPECT_FALSE(device.NewFrame());
  EXPECT_FALSE(device.TextOutAt(0, 0, "Seite 2"));
  // EndDocument is needed after an abort too: the frame takes input again and the cancel dialog is
  // gone once it has run.
  device.EndDocument();
  EXPECT_TRUE(frame.isEnabled());
  EXPECT_EQ(device.CancelDialog(), nullptr);
  EXPECT_TRUE(system_.Recording->Has(Kind::AbortDoc));
  EXPECT_FALSE(system_.Recording->Has(Kind::EndDoc));
  EXPECT_FALSE(system_.Recording->Has(Kind::NewPage));
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{"Die Anwendung hat den Druckvorgang abgebrochen"});
  host_.TakeMessages();
}

// A host that notes whether the frame took input when a message appeared.
class FrameWatchingHost : public TestHost {
 public:
  explicit FrameWatchingHost(QWidget* frame) : frame_(frame) {}
  platform::Answer MessageBox(const std::string& text, const std::string& caption,
                              platform::Buttons buttons, platform::Icon icon,
                              platform::Modality modality) override {
    // The state is noted while the message is up, before the base class returns the answer,
    // because it may be different again by the time the caller can look.
    frameEnabled.push_back(frame_->isEnabled());
    return TestHost::MessageBox(text, caption, buttons, icon, modality);
  }
  std::vector<bool> frameEnabled;

 private:
  // Not owned. The test declares the frame before the host, so the frame outlives it.
  QWidget* frame_;
};

// A message box in a disabled frame could not be answered, so the device enables the frame for as
// long as the message is shown and disables it again while the job is still open. EndDocument then
// enables it for good.
TEST(PrintDeviceJob, AMessageDuringTheJobCanBeAnsweredWhileTheFrameIsDisabled) {
  QWidget frame;
  auto* window = new QWidget(&frame);
  FrameWatchingHost host(&frame);
  TRecordingPrinterSystem system;
  system.Page.NewPageResult = result::kGeneralError;
  TFontPrintDevice device(window, &system);
  ASSERT_TRUE(device.StartPrint("Titel", window));
  EXPECT_FALSE(device.NewFrame());
  EXPECT_FALSE(frame.isEnabled());
  device.EndDocument();
  EXPECT_TRUE(frame.isEnabled());
  // A single entry also shows that EndDocument added no second message to that of the failed page.
  EXPECT_EQ(host.frameEnabled, std::vector<bool>{true});
  EXPECT_EQ(host.MessageTexts(), std::vector<std::string>{"Unbekannter Drucker-Fehler"});
  host.TakeMessages();
}

// Without an open device the result is 0. With one, the paper's width in millimetres is divided by
// the number of pixels, 210 / 2480, and not by MaxX, which is one less because it is the last
// pixel's position.
TEST_F(PrintDeviceTest, MillimetresPerPixelComeFromTheOpenDevice) {
  TFontPrintDevice device(nullptr, &system_);
  EXPECT_EQ(device.HorzMillimetresPerPixel(), 0);
  ASSERT_TRUE(device.OpenDevice());
  EXPECT_DOUBLE_EQ(device.HorzMillimetresPerPixel(), 210.0 / 2480);
  EXPECT_DOUBLE_EQ(device.VertMillimetresPerPixel(), 297.0 / 3508);
  EXPECT_EQ(device.MaxX, 2479);
  EXPECT_EQ(device.MaxY, 3507);
  EXPECT_FALSE(device.OpenDevice());  // a device is already open
}

// This runs on the real Qt printer system, where the PDF printer asks for a file before the job
// starts. Closing that dialog is the user's decision and no error, so StartPrint returns false
// without a message and leaves no device open.
TEST(PdfSurface, ClosingTheFileDialogStartsNoJobAndSaysNothing) {
  TestHost host;
  TQtPrinterSystem machine;
  TFontPrintDevice device(nullptr, &machine);
  device.Setup.Printer = kPdfPrinterName;
  host.QueueSaveFile(std::nullopt);
  EXPECT_FALSE(device.StartPrint("Plan", nullptr));
  EXPECT_FALSE(device.HasDevice());
  EXPECT_TRUE(host.Messages().empty());
}

// The PDF file of a printout: proposed with its plain ending, the ending added to a name typed
// without it, an existing file replaced only when the user agrees, the system's files refused.
TEST(PdfSurface, TheSaveDialogProposesNamePdfAndNeverReplacesTheSystemsFiles) {
  TestHost host;
  testing_support::ScratchDir dir;
  TQtPrinterSystem machine;
  // Prints with the names typed into the file dialog, one for each time it opens.
  auto printTyped = [&](const std::vector<std::string>& typed) {
    TFontPrintDevice device(nullptr, &machine);
    device.Setup.Printer = kPdfPrinterName;
    for (const std::string& name : typed) host.QueueSaveFile(name);
    if (!device.StartPrint("Statistik", nullptr)) return false;
    device.EndDocument();
    return !device.JobFailed;
  };
  auto print = [&](const std::string& typed) { return printTyped({typed}); };
  EXPECT_TRUE(print(dir.File("bericht")));
  ASSERT_EQ(host.SaveDialogs().size(), 1u);
  // The proposed name is the job's title with the ending added.
  EXPECT_EQ(host.SaveDialogs()[0].suggestion, "Statistik.pdf");
  EXPECT_EQ(host.SaveDialogs()[0].pattern, "*.pdf");
  EXPECT_TRUE(dir.Read("bericht.pdf").starts_with("%PDF"));

  // An existing file of another program is replaced only after the question; Nein opens the
  // dialog again with the name, where another one can be given.
  dir.Write("alt.pdf", "alt");
  // Two names are queued because the dialog opens twice: No rejects alt.pdf, and the second
  // opening takes neu.pdf. The answer has to be queued before printing starts.
  host.QueueAnswer(platform::Answer::No);
  EXPECT_TRUE(printTyped({dir.File("alt.pdf"), dir.File("neu.pdf")}));
  EXPECT_EQ(dir.Read("alt.pdf"), "alt");
  EXPECT_EQ(host.SaveDialogs().back().suggestion, dir.File("alt.pdf"));
  EXPECT_TRUE(dir.Read("neu.pdf").starts_with("%PDF"));
  host.QueueAnswer(platform::Answer::Yes);
  EXPECT_TRUE(print(dir.File("alt.pdf")));
  EXPECT_TRUE(dir.Read("alt.pdf").starts_with("%PDF"));
  // The two questions come from the No run and the Yes run, both for alt.pdf. bericht.pdf and
  // neu.pdf did not exist yet and were written without asking.
  EXPECT_EQ(host.MessageTexts(),
            (std::vector<std::string>{"Datei " + dir.File("alt.pdf") + " überschreiben?",
                                      "Datei " + dir.File("alt.pdf") + " überschreiben?"}));
  host.TakeMessages();

  // A department file is refused whatever its name, and no job starts.
  dir.Write("abteilung.pdf", zep::kDepartmentHeader);
  // The file is recognised by the header it begins with, not by its ending. There is no question
  // to answer with Yes here: printing is refused and the content stays as it was.
  EXPECT_FALSE(print(dir.File("abteilung.pdf")));
  EXPECT_EQ(dir.Read("abteilung.pdf"), zep::kDepartmentHeader);
  EXPECT_EQ(host.MessageTexts(),
            std::vector<std::string>{dir.File("abteilung.pdf") +
                                     " ist eine Abteilungsdatei und wird nicht überschrieben!"});
  host.TakeMessages();
}

}  // namespace
// Margins set in Qt's page setup would be lost, so their fields are hidden. The fields are found
// by the object names Qt's own dialog gives them, and the test fails if these names are no longer
// there.
TEST(PrinterSetup, ThePageSetupOffersNoMarginsThatTheSetupWouldDrop) {
  auto printer = MakePrinter(TPrinterSetup{kPdfPrinterName, "A4", false});
  QPageSetupDialog dialog(printer.get());
  auto* top = dialog.findChild<QWidget*>(QStringLiteral("topMargin"));
  ASSERT_NE(top, nullptr);  // the name the page setup gives its margin field
  // The field must count as visible before the call, or finding it hidden afterwards would prove
  // nothing. The dialog is never shown, so isVisible would be false for everything in it;
  // isVisibleTo asks whether the field would appear together with the dialog.
  ASSERT_TRUE(top->isVisibleTo(&dialog));
  HideMarginFields(dialog);
  for (const char* name : {"topMargin", "bottomMargin", "leftMargin", "rightMargin"}) {
    SCOPED_TRACE(name);
    auto* field = dialog.findChild<QWidget*>(QLatin1String(name));
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->isVisibleTo(&dialog));
  }
  // Paper and orientation stay.
  auto* paper = dialog.findChild<QWidget*>(QStringLiteral("pageSizeCombo"));
  ASSERT_NE(paper, nullptr);
  EXPECT_TRUE(paper->isVisibleTo(&dialog));
}

}  // namespace zep::print
