// zep print: the printouts as PDF files without a display, their text read back with pdftotext.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/calendar/calendar.h"
#include "core/departments/department.h"
#include "department_fixture.h"
#include "support/calendar_builders.h"
#include "support/run_tool.h"
#include "support/test_host.h"

namespace {

// Saturday and Sunday free, 1 January a holiday, German month names.
std::string CalendarBytes() {
  // Day 1 of the year is 1 January. The German month names matter, as the tests below look for
  // "Januar" and "März" in the printed text.
  return testing_support::CalendarBytes({testing_support::FixedHoliday("Neujahr", 1)},
                                        testing_support::MonthNames::German);
}

// The text of a PDF file as pdftotext reads it (UTF-8), empty when it cannot be read.
std::string PdfText(const std::string& path) {
  std::string text;
  // The lone "-" sends the text to standard output, which the pipe reads. popen succeeds whenever
  // the shell starts, so a missing pdftotext or PDF shows up as empty text and not as a null pipe.
  if (FILE* pipe = ::popen(("pdftotext -layout " + path + " - 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
    ::pclose(pipe);
  }
  return text;
}

// Each test starts from a fresh 2024 plan of three employees with one kind of absence each: leave
// for Meier, special leave for Schulze, days missed for Wagner. The expected symbols, legend words
// and totals all follow from these marks.
class PrintTool : public tool_testing::DepartmentToolTest {
 protected:
  void SetUp() override {
    WriteDepartment(CalendarBytes(),
                    {{1, "Meier", "Eva", 30}, {2, "Schulze", "Eva", 30}, {3, "Wagner", "Eva", 30}});
    const auto made = Zep("plan new " + dir_.File("VERKAUF.ABT") + " 2024");
    ASSERT_EQ(made.exitCode, 0) << made.err;
    // The plan's extension is the last three digits of its year, so 2024 gives .024.
    plan_ = dir_.File("VERKAUF.024");
    // The two numbers after the kind are the first and last employee to mark. 4 to 8 March 2024
    // runs from Monday to Friday, so no weekend breaks up the five days of leave.
    for (const char* mark :
         {"urlaub 1 1 2024-03-04 2024-03-08", "sonderurlaub 2 2 2024-07-10 2024-07-10",
          "fehltag 3 3 2024-11-04 2024-11-05"}) {
      const auto r = Zep("plan mark " + plan_ + " " + mark);
      ASSERT_EQ(r.exitCode, 0) << mark << ": " << r.err;
    }
  }
  // Every command of these tests reads the department's calendar.
  testing_support::ToolResult Zep(const std::string& args) {
    // This Zep hides the one of the base class, so the call has to name the base or it would call
    // itself without end.
    return DepartmentToolTest::Zep(args + " --calendar " + calendar_);
  }
};

TEST_F(PrintTool, ThePlanAsPdfHoldsEveryNameMonthAndMarkedSymbolAsText) {
  const std::string pdf = dir_.File("plan.pdf");
  const auto r = Zep("print plan " + plan_ + " --pdf " + pdf);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string text = PdfText(pdf);
  // Stops here when no text could be read, instead of failing once for each word below.
  ASSERT_FALSE(text.empty());
  for (const char* word :
       {"Meier", "Schulze", "Wagner", "Januar", "Februar", "März", "April", "Mai", "Juni", "Juli",
        "August", "September", "Oktober", "November", "Dezember"})
    EXPECT_NE(text.find(word), std::string::npos) << word;
  // Five days of leave in a row, the special leave and two absences.
  EXPECT_NE(text.find("UUUUU"), std::string::npos);
  EXPECT_NE(text.find("S"), std::string::npos);
  // The C++ literal stands for two backslashes, the symbols of Wagner's neighbouring days 4 and 5
  // November.
  EXPECT_NE(text.find("\\\\"), std::string::npos);

  const std::string march = dir_.File("maerz.pdf");
  ASSERT_EQ(Zep("print plan " + plan_ + " --pdf " + march + " --month 3").exitCode, 0);
  const std::string marchText = PdfText(march);
  EXPECT_NE(marchText.find("März"), std::string::npos);
  EXPECT_EQ(marchText.find("Januar"), std::string::npos);
}

TEST_F(PrintTool, ThePlanInColourEndsWithTheLegendUnlessSwitchedOff) {
  // The legend line names the kinds the coloured cells show.
  const auto legendOf = [&](const std::string& options) {
    const std::string pdf = dir_.File("farbe.pdf");
    const auto r = Zep("print plan " + plan_ + " --pdf " + pdf + options);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string text = PdfText(pdf);
    // A month name proves that the PDF was readable, so an empty result means no legend and not a
    // failed conversion.
    EXPECT_NE(text.find("Januar"), std::string::npos);
    std::vector<std::string> named;
    // The order is that of the expected list, as the vectors are compared element by element. The
    // search minds case, so "Sonderurlaub" does not count as "Urlaub".
    for (const char* kind : {"Urlaub", "Sonderurlaub", "Fehltag", "Wochenende", "Feiertag"})
      if (text.find(kind) != std::string::npos) named.push_back(kind);
    return named;
  };
  const std::vector<std::string> all{"Urlaub", "Sonderurlaub", "Fehltag", "Wochenende", "Feiertag"};
  EXPECT_EQ(legendOf(""), all);
  EXPECT_TRUE(legendOf(" --no-colour").empty());
  // The print dialog's setting is followed.
  program_.Write("ZEPW.INI", "[Plan Drucken]\r\nFarbig=0\r\n");
  // No option is given here, so the setting alone has to switch the legend off.
  EXPECT_TRUE(legendOf("").empty());
  program_.Write("ZEPW.INI", "[Plan Drucken]\r\nFarbig=1\r\n");
  EXPECT_EQ(legendOf(""), all);
}

TEST_F(PrintTool, EvaluationEmployeePlansAndStatistics) {
  const std::string evaluation = dir_.File("auswertung.pdf");
  ASSERT_EQ(Zep("print evaluation " + plan_ + " --pdf " + evaluation + " --month 3").exitCode, 0);
  const std::string e = PdfText(evaluation);
  EXPECT_NE(e.find("3/2024"), std::string::npos);
  EXPECT_NE(e.find("genom."), std::string::npos);
  // Meier's leave lies wholly in March, so the month's figure is the full five days.
  EXPECT_NE(e.find("5.0"), std::string::npos);

  const std::string employees = dir_.File("mitarbeiter.pdf");
  const auto r =
      Zep("print employees " + plan_ + " --pdf " + employees + " --employee 3 --employee 1");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string m = PdfText(employees);
  // One page each, in the order asked for; pages are separated by form feeds.
  const size_t wagner = m.find("Wagner"), meier = m.find("Meier");
  // Both names must be found before their places are compared: npos is the largest size_t, so a
  // missing Meier would pass as coming after Wagner.
  ASSERT_NE(wagner, std::string::npos);
  ASSERT_NE(meier, std::string::npos);
  EXPECT_LT(wagner, meier);
  EXPECT_NE(m.find('\f'), std::string::npos);
  EXPECT_EQ(m.find("Schulze"), std::string::npos);
  EXPECT_NE(m.find("Fehltag(e)"), std::string::npos);
  // Meier's 30 days less the five marked in March.
  EXPECT_NE(m.find("Verbleiben 25.0 Urlaubstage"), std::string::npos);

  const std::string statistics = dir_.File("statistik.pdf");
  // The plan named by its department file and year.
  ASSERT_EQ(Zep("print statistics " + dir_.File("VERKAUF.ABT") + " --year 2024 --pdf " + statistics)
                .exitCode,
            0);
  const std::string s = PdfText(statistics);
  EXPECT_NE(s.find("mit 3 Mitarbeitern, 2024"), std::string::npos);
  EXPECT_NE(s.find("Arbeitstage/Jahr:"), std::string::npos);
  EXPECT_NE(s.find("Halbe Tage:"), std::string::npos);
}

TEST_F(PrintTool, MistakesAreReportedAndWriteNoFile) {
  // Without --pdf the command line itself is wrong, which gives exit code 2; the well-formed
  // commands below that fail give 1.
  EXPECT_EQ(Zep("print plan " + plan_).exitCode, 2);
  const auto unknown =
      Zep("print employees " + plan_ + " --pdf " + dir_.File("x.pdf") + " --employee 9");
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_NE(unknown.err.find("9"), std::string::npos);
  const auto unwritable = Zep("print plan " + plan_ + " --pdf /nowhere/at/all.pdf");
  EXPECT_EQ(unwritable.exitCode, 1);
  EXPECT_EQ(unwritable.err,
            "zep: /nowhere/at/all.pdf kann nicht geschrieben werden: Pfad nicht gefunden\n");
  // x.pdf is the target of the refused command for employee 9; the stream is good only if that
  // file exists and opens.
  EXPECT_FALSE(std::ifstream(dir_.File("x.pdf")).good());
}

}  // namespace
