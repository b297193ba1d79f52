// Absences from a spreadsheet: the forms of file and line that are taken, each fault that refuses
// the whole file with its line, and the lines applied by the rules of the day-kind commands.
#include "core/plans/absence_import.h"

#include <gtest/gtest.h>

#include "core/plans/plan.h"
#include "core/plans/plan_events.h"
#include "plan_fixture.h"

namespace zep {
namespace {

using plan_fixture::Doy;
using testing_support::TestHost;

constexpr int kYear = 2027;  // 1 January 2027 is a Friday

class AbsenceImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Kind 1 "Schulung": counts as a working day, weekdays only. Kind 2
    // "Überstunden": counts as leave. Kind 3 is not active.
    UserKinds()[0].Active = 1;
    UserKinds()[0].SetName("Schulung");
    UserKinds()[1].Active = 1;
    UserKinds()[1].CountsAs = 1;
    UserKinds()[1].SetName(
        "\xDC"
        "berstunden");
    UserKinds()[2].SetName("Kur");
    const std::string department = plan_fixture::WriteDepartment(
        dir_, "VERKAUF.ABT",
        {plan_fixture::Employee(7, "Meier", 30), plan_fixture::Employee(9, "Adam", 2)});
    plan_ = OpenPlan(plan_fixture::MakePlanFile(department, kYear));
    ASSERT_NE(plan_, nullptr);
  }
  void TearDown() override {
    if (plan_) ClosePlan(plan_);
  }
  DayWord Day(int row, int day, int month) const {
    return plan_->Rows[row].Days[static_cast<size_t>(Doy(day, month, kYear))];
  }

  plan_fixture::PlanWorld world_;
  testing_support::ScratchDir dir_;
  TPlan* plan_ = nullptr;
};

TEST_F(AbsenceImportTest, TheFormsOfFileAndLineThatAreTaken) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::array<int, 4>> lines;  // row, value, first and last day
  } cases[] = {
      {"a heading, CRLF and the three date forms",
       "Nummer;Art;Von;Bis\r\n7;Urlaub;2027-05-03;7.5.2027\r\n9;HALBTAG;4.3.27;4.3.27\r\n",
       {{0, dkLeave, Doy(3, 5, kYear), Doy(7, 5, kYear)},
        {1, dkHalfDay, Doy(4, 3, kYear), Doy(4, 3, kYear)}}},
      {"tabs, a byte order mark, an empty Bis and the rows a spreadsheet leaves",
       "\xEF\xBB\xBF"
       "7\tsperre\t2027-08-02\t\n\t\t\t\n9\t1\t2027-01-04\t2027-01-08\n",
       {{0, dkLeaveLock, Doy(2, 8, kYear), Doy(2, 8, kYear)},
        {1, UserKindBit(0), Doy(4, 1, kYear), Doy(8, 1, kYear)}}},
      {"user kinds by name in UTF-8, quoted, and no heading",
       "7;\"\xC3\x9C"
       "berstunden\";2027-02-01;2027-02-02\n9; schulung ;2027-02-03;;\n",
       {{0, UserKindBit(1), Doy(1, 2, kYear), Doy(2, 2, kYear)},
        {1, UserKindBit(0), Doy(3, 2, kYear), Doy(3, 2, kYear)}}},
      {"a name in Windows-1252",
       "7;\xDC"
       "berstunden;2027-02-01;2027-02-01\n",
       {{0, UserKindBit(1), Doy(1, 2, kYear), Doy(1, 2, kYear)}}},
      {"every fixed word",
       "7;sonderurlaub;1.6.27;1.6.27\n7;arbeitstag;2.6.27;2.6.27\n"
       "7;frei;3.6.27;3.6.27\n7;fehltag;4.6.27;4.6.27\n"
       "7;sperre-aufheben;5.6.27;5.6.27\n",
       {{0, dkSpecialLeave, Doy(1, 6, kYear), Doy(1, 6, kYear)},
        {0, dkWorkday, Doy(2, 6, kYear), Doy(2, 6, kYear)},
        {0, kFreeDayCommand, Doy(3, 6, kYear), Doy(3, 6, kYear)},
        {0, dkAbsence, Doy(4, 6, kYear), Doy(4, 6, kYear)},
        {0, kUnlockCommand, Doy(5, 6, kYear), Doy(5, 6, kYear)}}},
      {"an empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TAbsenceList list = ReadAbsenceList(c.bytes, *plan_);
    EXPECT_EQ(list.Error, "");
    std::vector<std::array<int, 4>> lines;
    for (const TAbsenceLine& l : list.Lines)
      lines.push_back({l.Row, l.Value, l.FirstDay, l.LastDay});
    EXPECT_EQ(lines, c.lines);
  }
}

TEST_F(AbsenceImportTest, OneWrongLineRefusesTheWholeFileWithItsNumber) {
  const std::string good = "Nummer;Art;Von;Bis\n7;urlaub;2027-05-03;2027-05-07\n";
  struct Case {
    std::string line;  // the third line of the file
    std::string error;
  } cases[] = {
      {"12;urlaub;2027-05-03;2027-05-07", "Zeile 3: kein Mitarbeiter mit der Nummer 12"},
      {"sieben;urlaub;2027-05-03;2027-05-07", "Zeile 3: kein Mitarbeiter mit der Nummer sieben"},
      {"7;ferien;2027-05-03;2027-05-07",
       "Zeile 3: unbekannte Art \"ferien\" (erwartet: urlaub, sonderurlaub, arbeitstag, halbtag, "
       "frei, fehltag, sperre, sperre-aufheben, 1 bis 8 oder der Name einer eigenen Art)"},
      {"7;Kur;2027-05-03;2027-05-07", "Zeile 3: die Abwesenheitsart Kur ist nicht aktiv"},
      {"7;3;2027-05-03;2027-05-07", "Zeile 3: die Abwesenheitsart 3 ist nicht aktiv"},
      {"7;urlaub;2027-02-30;2027-03-02",
       "Zeile 3: Von \"2027-02-30\": Datum als JJJJ-MM-TT, T.M.JJJJ oder T.M.JJ erwartet"},
      {"7;urlaub;3.5.2027;morgen",
       "Zeile 3: Bis \"morgen\": Datum als JJJJ-MM-TT, T.M.JJJJ oder T.M.JJ erwartet"},
      {"7;urlaub;2026-12-28;2027-01-04",
       "Zeile 3: Von 2026-12-28 liegt nicht im Jahr 2027 des Plans"},
      {"7;urlaub;2027-05-07;2027-05-03", "Zeile 3: Bis 2027-05-03 liegt vor Von 2027-05-07"},
      {"7;urlaub",
       "Zeile 3: die Zeile hat 2 Felder, erwartet: Nummer;Art;Von;Bis (ein Feld mit "
       "Semikolon gehört in doppelte Anführungszeichen)"},
      {"7;urlaub;2027-05-03;2027-05-07;Sa;So",
       "Zeile 3: die Zeile hat 6 Felder, erwartet: Nummer;Art;Von;Bis (ein Feld mit Semikolon "
       "gehört in doppelte Anführungszeichen)"},
      {"7;\"urlaub;2027-05-03;2027-05-07",
       "Zeile 3: ein Anführungszeichen wird nicht geschlossen."},
      {"7;\xC3\x9C"
       "berstunden;2027-05-03;2027-05-07\n9;\xDC;2027-05-03;2027-05-07",
       "Zeile 4: die Datei ist UTF-8, diese Zeile aber nicht."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const TAbsenceList list = ReadAbsenceList(good + c.line + "\n9;urlaub;3.5.27;3.5.27\n", *plan_);
    EXPECT_EQ(list.Error, c.error);
    EXPECT_TRUE(list.Lines.empty());
  }
}

TEST_F(AbsenceImportTest, TheLinesAreAppliedAsTheDayKindCommandsApplyThem) {
  // Meier: leave from Friday 30 April to Tuesday 4 May lands on the working
  // days only (1 May is a Saturday and a holiday, 2 May a Sunday); a half day
  // on Sunday 9 May lands as a single day does, not within a range.
  // Adam: three days of leave with two days of entitlement, and leave over a lock.
  const TAbsenceList list = ReadAbsenceList(
      "7;urlaub;2027-04-30;2027-05-04\n7;halbtag;9.5.27;9.5.27\n7;halbtag;15.5.27;16.5.27\n"
      "9;sperre;2027-06-07;2027-06-07\n9;urlaub;2027-06-07;2027-06-09\n",
      *plan_);
  ASSERT_EQ(list.Error, "");
  int told = 0;
  TNotices<TPlanChanged>::TSubscription subscription =
      PlanChanges().Subscribe([&told](const TPlanChanged&) { ++told; });
  const TAbsenceImport done = ApplyAbsenceList(*plan_, list.Lines);
  subscription.End();

  EXPECT_TRUE(plan_->Modified);
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(Day(0, 30, 4) & dkLeave);
  EXPECT_FALSE(Day(0, 1, 5) & dkLeave);
  EXPECT_FALSE(Day(0, 2, 5) & dkLeave);
  EXPECT_TRUE(Day(0, 3, 5) & dkLeave);
  EXPECT_TRUE(Day(0, 4, 5) & dkLeave);
  EXPECT_TRUE(Day(0, 9, 5) & dkHalfDay);
  EXPECT_FALSE(Day(0, 15, 5) & dkHalfDay);
  EXPECT_EQ(plan_->Rows[0].LeaveTaken, 3.5);
  EXPECT_EQ(plan_->Rows[1].LeaveRemaining, -1);
  // 3 leave days and a half day for Meier; a lock and three leave days for Adam.
  EXPECT_EQ(done.ChangedDays, 4 + 3);
  // The warnings of the commands, once per employee whatever the number of lines.
  EXPECT_EQ(done.Warnings,
            (std::vector<std::string>{"Mitarbeiter Adam: 1.0 Tag(e) Urlaub zuviel!",
                                      "Mitarbeiter Adam: Urlaub trotz Urlaubssperre!"}));
}

}  // namespace
}  // namespace zep
