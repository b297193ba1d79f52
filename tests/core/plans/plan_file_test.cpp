// Plan files of all three versions, refused and damaged files, file names and the shared open
// plans.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/common/named_stream.h"
#include "core/plans/plan.h"
#include "plan_fixture.h"
#include "platform/files.h"
#include "platform/real48.h"
#include "platform/text.h"

namespace zep {
namespace {

using plan_fixture::Doy;
using testing_support::ScratchDir;
using testing_support::TestHost;

// Gives each test a scratch folder holding a department file of two employees. The tests either
// build exact file bytes with PlanBytes and load them, or let the plan code write a file. Messages
// and retry questions end up in host_, and an answer has to be queued before the call that asks.
class PlanFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Sets just the name. No calendar file is written here, so a test that needs its time stamp
    // writes the file itself.
    CurrentCalendar()->SetFileName(dir_.File("Z_KAL.KDF"));
    departmentFile_ = plan_fixture::WriteDepartment(
        dir_, "VERKAUF.ABT",
        {plan_fixture::Employee(1, "Meier", 30), plan_fixture::Employee(2, "Adam", 25)});
  }
  // Rows with a few marks and figures that differ from what Compute would give.
  std::vector<TPlanRow> SampleRows(int year) {
    std::vector<TPlanRow> rows = {plan_fixture::Row(year, plan_fixture::Employee(1, "Meier", 30)),
                                  plan_fixture::Row(year, plan_fixture::Employee(2, "Adam", 25))};
    rows[0].Days[Doy(2, 2, year)] |= dkLeave;
    // These figures are set by hand and do not follow from the day words, so stored figures can be
    // told from computed ones after loading.
    rows[0].WorkDays = 250;
    rows[0].LeaveTaken = 12;
    rows[0].LeaveRemaining = 21;
    rows[0].CarriedOver = 3;
    rows[0].SpecialLeave = 2;
    rows[1].Absences = 4;
    rows[1].FreeDays = 7;
    return rows;
  }

  // Members are built from top to bottom and destroyed in reverse, so world_ exists before the
  // folder and the host and outlives both.
  plan_fixture::PlanWorld world_;
  ScratchDir dir_;
  TestHost host_;
  std::string departmentFile_;
};

TEST_F(PlanFileTest, OlderVersionsOpenWithTheirMarksAndAreSavedAsTheCurrentVersion) {
  for (PlanVersion version : {PlanVersion::V0, PlanVersion::V1}) {
    SCOPED_TRACE(static_cast<int>(version));
    std::vector<TPlanRow> rows = SampleRows(1996);
    if (version == PlanVersion::V1) {
      // Only the V1 round stores a fraction and a half day; the V0 round is compared with whole
      // figures.
      rows[0].LeaveTaken = 12.5;
      rows[0].HalfDays = 1;
    }
    // A department path recorded by a DOS system: only its last component counts.
    const std::string path =
        dir_.Write("VERKAUF.996", plan_fixture::PlanBytes(version, "C:\\DATEN\\VERKAUF.ABT", 1996,
                                                          rows, "C:\\ZEP\\Z_KAL.KDF", 0x12345678));
    // The reader itself keeps the stored figures; opening a plan computes them afresh.
    TPlan read;
    read.LoadFile(path);
    // The test bypasses OpenPlan and so sets the name itself; SavePlan below writes back to this
    // path.
    read.FileName = path;
    ASSERT_TRUE(read.IsValid());
    TPlan* plan = &read;
    EXPECT_EQ(plan->LoadedVersion, version);
    // The recorded folder C:\DATEN plays no part: VERKAUF.ABT is found beside the plan. Comparing
    // pointers also shows that the plan refers to the same department object that OpenDepartment
    // hands out.
    EXPECT_EQ(plan->Department, OpenDepartment(departmentFile_));
    ASSERT_EQ(plan->Rows.Count(), 2);
    EXPECT_EQ(plan->Rows[0].Days, rows[0].Days);
    EXPECT_DOUBLE_EQ(plan->Rows[0].LeaveTaken, rows[0].LeaveTaken);
    EXPECT_DOUBLE_EQ(plan->Rows[0].CarriedOver, 3.0);
    EXPECT_EQ(plan->Rows[1].FreeDays, 7);
    if (version == PlanVersion::V0) {
      // The oldest version names no usable calendar: the current one is taken.
      EXPECT_EQ(plan->CalendarFileName, CurrentCalendar()->FileName());
      EXPECT_EQ(plan->CalendarTime, 0u);
    } else {
      EXPECT_EQ(plan->CalendarFileName, "C:\\ZEP\\Z_KAL.KDF");
      EXPECT_EQ(plan->CalendarTime, 0x12345678u);
    }

    // The same mark goes into the plan and into the expected rows, and no figure is adjusted on
    // either side. The byte comparison below therefore also shows that SavePlan writes the figures
    // as they stand and does not compute them.
    plan->Rows[1].Days[Doy(5, 3, 1996)] |= dkAbsence;
    rows[1].Days[Doy(5, 3, 1996)] |= dkAbsence;
    plan->Modified = true;
    ASSERT_TRUE(SavePlan(*plan));
    EXPECT_FALSE(plan->Modified);
    const std::string saved = dir_.Read("VERKAUF.996");
    // The department is written under the loaded object's file name, not under the DOS path it was
    // read with.
    EXPECT_EQ(saved, plan_fixture::PlanBytes(PlanVersion::V2, plan->Department->FileName, 1996,
                                             rows, plan->CalendarFileName, plan->CalendarTime));
    EXPECT_EQ(saved.substr(0, 12), kPlanHeader);
  }
}

TEST_F(PlanFileTest, CurrentVersionRoundTripsToTheByte) {
  std::vector<TPlanRow> rows = SampleRows(2024);
  // Eight different counts reveal a swapped or shifted slot, and -8 shows that the sign survives.
  rows[1].UserKindCounts = {1, 2, 3, 4, 5, 6, 7, -8};
  rows[1].CarriedOver = -1.5;
  // Apart from the department path, the fixed parts come to 35 bytes (12 + 1 + 1 + 9 + 4 + 2 + 6)
  // and the two rows to 1572.
  const std::string bytes = plan_fixture::PlanBytes(PlanVersion::V2, departmentFile_, 2024, rows);
  // Header, two strings, stamp, year, list head, and 786 bytes per row.
  EXPECT_EQ(bytes.size(), 12 + 1 + departmentFile_.size() + 1 + 9 + 4 + 2 + 6 + 2 * 786);
  const std::string path = dir_.Write("VERKAUF.024", bytes);
  TPlan plan;
  plan.LoadFile(path);
  plan.FileName = path;
  ASSERT_TRUE(plan.IsValid());
  EXPECT_EQ(plan.Rows[1].DaysInYear, 366);
  EXPECT_DOUBLE_EQ(plan.Rows[1].CarriedOver, -1.5);
  // Without this flag SavePlan returns true and writes nothing, and the last comparison would just
  // read back the file the test wrote.
  plan.Modified = true;
  ASSERT_TRUE(SavePlan(plan));
  EXPECT_EQ(dir_.Read("VERKAUF.024"), bytes);
}

TEST_F(PlanFileTest, UnknownHeadersAreRefused) {
  // A plan without rows, less its 12-byte header. The rest is well formed, so a refusal can only
  // come from the header put in front.
  const std::string body =
      plan_fixture::PlanBytes(PlanVersion::V2, departmentFile_, 1996, {}).substr(12);
  // The lengths are given because the second header contains a zero byte, at which a plain C
  // string would end. The first three vary the version digit, the closing byte and the letter
  // case.
  const std::string headers[] = {
      std::string("ZEP - V 2.1\x1A", 12),
      std::string("ZEP - V 2.0\x00", 12),
      std::string("zep - v 2.0\x1A", 12),
      std::string("Absenzia - Planungsdatei\x1B", 25),
      std::string(),
  };
  for (const std::string& header : headers) {
    SCOPED_TRACE(header);
    // An empty header makes an empty file, with no body behind it.
    const std::string path = dir_.Write("VERKAUF.996", header.empty() ? header : header + body);
    EXPECT_EQ(OpenPlan(path), nullptr);
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.MessageTexts()[0], "Datei " + path + " ungültig!");
    EXPECT_EQ(host_.Messages()[0].caption, "Achtung!");
    EXPECT_EQ(host_.Messages()[0].icon, platform::Icon::Stop);
    host_.TakeMessages();
  }
  EXPECT_TRUE(OpenPlans().empty());
}

// Two kinds of failure are told apart. Content that contradicts the format is reported as invalid
// without a question, while bytes that end too soon count as a read error and offer a retry.
TEST_F(PlanFileTest, DamagedFilesGiveAMessageAndNoPlan) {
  const std::vector<TPlanRow> rows = SampleRows(1996);
  const std::string good = plan_fixture::PlanBytes(PlanVersion::V2, departmentFile_, 1996, rows);
  // Offsets are counted back from the end, since the department path in front varies in length.
  const size_t listHead = good.size() - 2 * 786 - 6;
  const size_t firstRow = listHead + 6;
  std::string unknownType = good;
  unknownType[firstRow] = 0x01;  // type 0x2A01
  std::string countTooLarge = good;
  // Low byte of the row count. With two rows in the file, the reader looks for a third, finds no
  // bytes and reports a read error.
  countTooLarge[listHead] = 3;
  std::string negativeCount = good;
  // Both bytes set to FF read as -1 in a signed 16-bit count. This must end as a read error, not
  // as an empty plan.
  negativeCount[listHead] = '\xFF';
  negativeCount[listHead + 1] = '\xFF';
  std::string badDayCount = good;
  // Behind the row's 2-byte type lie 366 day words, 732 bytes, and then the day count. Low byte
  // first, 90 01 is 0x0190, which is 400.
  badDayCount[firstRow + 2 + 732] = '\x90';  // 400 days
  badDayCount[firstRow + 2 + 733] = 0x01;
  const size_t secondRow = firstRow + 786;
  std::string secondType = good;
  // High byte of the second row's type, so a good row comes before the damage.
  secondType[secondRow + 1] = 0x01;
  struct Case {
    const char* what;
    std::string bytes;
    bool invalid;  // "ungültig" rather than a read error
  } cases[] = {
      {"unknown row type", unknownType, true},
      {"day count of no year", badDayCount, true},
      {"count beyond the bytes", countTooLarge, false},
      {"negative count", negativeCount, false},
      {"cut in a row", good.substr(0, good.size() - 100), false},
      {"unknown type of the last row", secondType, true},
      {"cut in a row's type", good.substr(0, secondRow + 1), false},
      {"cut in the strings", good.substr(0, 20), false},
  };
  // The cuts end in different fields: good.size() - 100 leaves 686 bytes of the second row,
  // secondRow + 1 leaves one of two type bytes, and 20 ends 7 characters into the department path
  // (12 + 1 + 7).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir_.Write("VERKAUF.996", c.bytes);
    // A read error asks whether to try again, and Cancel ends it. An invalid file asks nothing, so
    // an answer queued for it would stay unused.
    if (!c.invalid) host_.QueueAnswer(platform::Answer::Cancel);
    EXPECT_EQ(OpenPlan(path), nullptr);
    ASSERT_EQ(host_.Messages().size(), 1u);
    if (c.invalid) {
      EXPECT_EQ(host_.MessageTexts()[0], "Datei " + path + " ungültig!");
    } else {
      EXPECT_EQ(host_.Messages()[0].text, path);
      EXPECT_EQ(host_.Messages()[0].caption, "Fehler beim Lesen - Wiederholen?");
    }
    host_.TakeMessages();
  }
  EXPECT_TRUE(OpenPlans().empty());
}

// A plan of many rows is read in pieces; rows that lie across the pieces'
// borders come out whole, and damage far behind the first piece is found.
// Figures that an older program stored (it counted locked working days as free days) are
// computed afresh from the day words when the plan is opened or read again, and the plan does
// not count as changed by it.
TEST_F(PlanFileTest, OpeningComputesTheFiguresAfreshWithoutMarkingThePlanModified) {
  std::vector<TPlanRow> rows = SampleRows(2023);
  rows[1].Days[Doy(3, 7, 2023)] |= dkLeaveLock;  // a Monday
  // The lock lies on a working day, for which Compute counts no free day, so the stored 1 must
  // turn into 0 on opening.
  rows[1].FreeDays = 1;
  const std::string path = dir_.Write(
      "VERKAUF.023", plan_fixture::PlanBytes(PlanVersion::V2, departmentFile_, 2023, rows));
  std::vector<TPlanRow> expected = rows;
  for (TPlanRow& row : expected) row.Compute(0, 0);
  // Makes sure the stored 250 workdays differ from the computed figure; if they agreed, the
  // comparison after opening would prove nothing.
  ASSERT_NE(expected[0].WorkDays, rows[0].WorkDays);
  EXPECT_EQ(expected[1].FreeDays, 0);

  TPlan* plan = OpenPlan(path);
  ASSERT_NE(plan, nullptr);
  EXPECT_FALSE(plan->Modified);
  ASSERT_EQ(plan->Rows.Count(), 2);
  for (int k = 0; k < 2; ++k) EXPECT_EQ(plan->Rows[k], expected[static_cast<size_t>(k)]) << k;

  // Wrong in memory only. The file still holds 250, so ReloadPlan has to compute the figures
  // again, just as opening does.
  plan->Rows[0].WorkDays = 1;
  ASSERT_TRUE(ReloadPlan(*plan));
  EXPECT_FALSE(plan->Modified);
  EXPECT_EQ(plan->Rows[0], expected[0]);
  ClosePlan(plan);
}

TEST_F(PlanFileTest, LargePlanReadsEveryRowWhole) {
  std::vector<TPlanRow> rows;
  for (int k = 0; k < 300; ++k) {
    TPlanRow row = plan_fixture::Row(1996, plan_fixture::Employee(k + 1, "M", 20 + k % 10));
    // k stays below 300, so each row gets its own day from 1 to 300 and its own carry-over in
    // steps of a half. A row read into another's place cannot compare equal.
    row.Days[static_cast<size_t>(1 + k % 366)] |= dkAbsence;
    row.CarriedOver = k / 2.0;
    row.UserKindCounts[k % 8] = static_cast<int16_t>(k);
    rows.push_back(row);
  }
  const std::string good = plan_fixture::PlanBytes(PlanVersion::V2, departmentFile_, 1996, rows);
  // 300 rows of 786 bytes are 235800 bytes, more than three blocks of 65536 (196608).
  ASSERT_GT(good.size(), 3u * 65536u);
  const std::string path = dir_.Write("VERKAUF.996", good);
  // OpenPlan would compute the figures afresh, and the made-up ones in these rows would no longer
  // compare equal, so LoadFile is called directly.
  TPlan read;
  read.LoadFile(path);
  ASSERT_TRUE(read.Valid);
  TPlan* plan = &read;
  ASSERT_EQ(plan->Rows.Count(), 300);
  for (int k = 0; k < 300; ++k) ASSERT_EQ(plan->Rows[k], rows[static_cast<size_t>(k)]) << k;

  // Reading the whole file through a stream gives the same plan.
  TNamedBufStream stream(path, TNamedBufStream::Mode::Read);
  ASSERT_TRUE(stream.Open());
  TPlan fromStream;
  fromStream.Load(stream);
  ASSERT_TRUE(fromStream.Valid);
  EXPECT_EQ(fromStream.Department, plan->Department);
  for (int k = 0; k < 300; ++k) ASSERT_EQ(fromStream.Rows[k], plan->Rows[k]) << k;

  // Saved again, the rows (encoded a block of them at a time) give the same bytes.
  read.FileName = path;
  read.Modified = true;
  ASSERT_TRUE(SavePlan(read));
  EXPECT_EQ(dir_.Read("VERKAUF.996"), good);

  std::string lastTypeWrong = good;
  // The last entry starts 786 bytes before the end. This changes the low byte of its type, with
  // 299 good rows in front.
  lastTypeWrong[good.size() - 786] = 0x01;
  const struct {
    std::string bytes;
    std::string message;
  } damaged[] = {
      {good.substr(0, good.size() - 1), path},
      {good.substr(0, 200000), path},
      {lastTypeWrong, "Datei " + path + " ungültig!"},
  };
  // A message that is just the path marks a read error, which needs an answer to its retry
  // question. One cut takes off a single byte, the other ends behind the third block of 65536
  // bytes.
  for (const auto& c : damaged) {
    SCOPED_TRACE(c.bytes.size());
    dir_.Write("VERKAUF.996", c.bytes);
    if (c.message == path) host_.QueueAnswer(platform::Answer::Cancel);  // the read error
    EXPECT_EQ(OpenPlan(path), nullptr);
    EXPECT_EQ(host_.MessageTexts(), std::vector<std::string>{c.message});
    host_.TakeMessages();
  }
  EXPECT_TRUE(OpenPlans().empty());
}

TEST_F(PlanFileTest, MissingOrUnreadablePlanFileIsReported) {
  const struct {
    std::string path;
    std::string caption;
  } cases[] = {
      {dir_.File("VERKAUF.995"), "Datei nicht gefunden - Wiederholen?"},
      {dir_.Path() + "sub.996", platform::Utf8ToAnsi("keine reguläre Datei - Wiederholen?")},
  };
  // The directory bears a plan file's name, so something is found at the path that cannot be read
  // as a file. It must be reported as such and not as missing.
  std::filesystem::create_directory(dir_.Path() + "sub.996");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    host_.QueueAnswer(platform::Answer::Cancel);
    EXPECT_EQ(OpenPlan(c.path), nullptr);
    ASSERT_EQ(host_.Messages().size(), 1u);
    EXPECT_EQ(host_.Messages()[0].text, c.path);
    EXPECT_EQ(host_.Messages()[0].caption, c.caption);
    host_.TakeMessages();
  }
}

// The path recorded in the plan leads to an existing department file, but the plan lies in a
// folder below it. The department is looked for beside the plan, so the open fails all the same.
TEST_F(PlanFileTest, PlanWithoutItsDepartmentIsNotOpened) {
  const std::string other = dir_.Path() + "sub/";
  std::filesystem::create_directory(other);
  const std::string path = other + "VERKAUF.996";
  std::string bytes =
      plan_fixture::PlanBytes(PlanVersion::V2, departmentFile_, 1996, SampleRows(1996));
  std::ofstream(path, std::ios::binary) << bytes;
  host_.QueueAnswer(platform::Answer::Cancel);
  EXPECT_EQ(OpenPlan(path), nullptr);
  ASSERT_EQ(host_.Messages().size(), 1u);
  EXPECT_EQ(host_.Messages()[0].caption, "Datei nicht gefunden - Wiederholen?");
  host_.TakeMessages();

  // No department recorded at all.
  dir_.Write("VERKAUF.997", plan_fixture::PlanBytes(PlanVersion::V2, "", 1997, {}));
  // With no name there is nothing to look for, so the file counts as invalid, and no retry is
  // offered.
  EXPECT_EQ(OpenPlan(dir_.File("VERKAUF.997")), nullptr);
  EXPECT_EQ(host_.MessageTexts(),
            std::vector<std::string>{"Datei " + dir_.File("VERKAUF.997") + " ungültig!"});
  host_.TakeMessages();
}

// An open plan is shared by its holders. A successful OpenPlan needs a ClosePlan of its own, and
// the object goes away with the last one.
TEST_F(PlanFileTest, OnePlanObjectIsSharedUntilTheLastHolderGivesItBack) {
  const std::string path = plan_fixture::MakePlanFile(departmentFile_, 1996);
  ASSERT_EQ(path, dir_.File("VERKAUF.996"));
  TPlan* first = OpenPlan(path);
  ASSERT_NE(first, nullptr);
  TPlan* second = OpenPlan(dir_.File("verkauf.996"));  // another spelling of the same file
  EXPECT_EQ(first, second);
  EXPECT_EQ(OpenPlans().size(), 1u);
  EXPECT_TRUE(PlanShownElsewhere(*first));
  first->Rows[0].Days[3] = dkAbsence;
  first->Modified = true;
  // One holder is left, so the object and its unsaved mark stay. From here on the test uses
  // second, which is the same pointer.
  ClosePlan(first);
  ASSERT_EQ(OpenPlans().size(), 1u);
  EXPECT_FALSE(PlanShownElsewhere(*second));
  EXPECT_EQ(OpenPlans()[0]->Rows[0].Days[3], dkAbsence);
  // The last close drops the plan without writing it; a holder who wants to keep changes has to
  // call SavePlan first.
  ClosePlan(second);
  EXPECT_TRUE(OpenPlans().empty());
  // The unsaved change went with the plan.
  TPlan* again = OpenPlan(path);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->Rows[0].Days[3], dkAbsence);
  ClosePlan(again);
}

// The extension is the year modulo 1000, filled up to three digits: 12345 gives 345. Years that
// agree in these digits share a name, as 5 and 2005 do.
TEST_F(PlanFileTest, FileNameTakesTheLastThreeDigitsOfTheYear) {
  struct Case {
    int year;
    const char* name;
  } cases[] = {{1996, "VERKAUF.996"}, {1999, "VERKAUF.999"}, {2000, "VERKAUF.000"},
               {2005, "VERKAUF.005"}, {5, "VERKAUF.005"},    {12345, "VERKAUF.345"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(PlanFileName(departmentFile_, c.year), dir_.File(c.name));
  }
  // A name the system makes is in capitals, unless a file of that name exists in another spelling.
  EXPECT_EQ(PlanFileName(dir_.File("einkauf.abt"), 1996), dir_.File("EINKAUF.996"));
  dir_.Write("einkauf.996", "x");
  EXPECT_EQ(PlanFileName(dir_.File("einkauf.abt"), 1996), dir_.File("einkauf.996"));
}

// Replaces the WorkDays bytes of a stored row by a chosen pattern and reads the row back. The
// result must equal Real48ToDouble exactly, with no tolerance.
TEST(PlanRowRecord, EveryRealReadsAsThePlatformConvertsIt) {
  // Exponent bytes 1..255, both signs, and fractions with low, high and all bits.
  uint32_t seed = 12345;
  // Exponent byte 0 is left out, as the format uses it for the value zero.
  for (int e = 1; e <= 255; ++e) {
    for (int trial = 0; trial < 8; ++trial) {
      platform::Real48 r;
      r[0] = static_cast<uint8_t>(e);
      for (int i = 1; i < 6; ++i) {
        // The fixed seed and unsigned wrap-around give the same sequence on each run, so a failing
        // e and trial can be repeated.
        seed = seed * 1103515245u + 12345u;
        r[static_cast<size_t>(i)] = static_cast<uint8_t>(trial == 0   ? 0
                                                         : trial == 1 ? 0xFF
                                                                      : seed >> 16);
      }
      platform::ByteWriter out;
      TPlanRow row;
      // Loading refuses a day count that fits no year, so the row needs a valid one before
      // WorkDays can be tested.
      row.DaysInYear = 365;
      row.Store(out);
      std::string bytes = out.Take();
      // Store writes no entry type: 366 day words take 732 bytes and the day count 2, so WorkDays
      // begins at 734. In a list entry it would begin at 736.
      std::memcpy(bytes.data() + 734, r.data(), 6);  // WorkDays
      platform::ByteReader in(bytes);
      ASSERT_TRUE(row.Load(in, PlanVersion::V2));
      ASSERT_EQ(row.WorkDays, platform::Real48ToDouble(r)) << e << " " << trial;
    }
  }
}

// Two-digit years from 80 up belong to the 1900s and lower ones to the 2000s, so 80 gives 1980 and
// 79 gives 2079. Refused input gives 0, as with 2400, the year after the last one a plan accepts.
TEST(PlanYear, TypedYearsBelowAHundredAreCompleted) {
  struct Case {
    int typed, year;
  } cases[] = {{95, 1995}, {80, 1980}, {5, 2005}, {79, 2079}, {1996, 1996},
               {0, 0},     {-3, 0},    {100, 0},  {2400, 0}};
  for (const Case& c : cases) EXPECT_EQ(CompletedPlanYear(c.typed), c.year) << c.typed;
}

TEST_F(PlanFileTest, PlanFilesAreRecognisedByTheirHeaders) {
  // The same body stands behind each of the three whole headers, whichever version they name, so
  // recognition rests on the header alone.
  const std::string body =
      plan_fixture::PlanBytes(PlanVersion::V2, departmentFile_, 1996, {}).substr(12);
  dir_.Write("A.000", kPlanHeaderV0 + body);
  dir_.Write("A.001", kPlanHeaderV1 + body);
  dir_.Write("A.002", kPlanHeader + body);
  dir_.Write("A.003", kPlanHeader.substr(0, 11));
  // IsPlanFile accepts just the current version. Code that must also find older files has to ask
  // PlanFileVersion.
  EXPECT_FALSE(IsPlanFile(dir_.File("A.000")));
  EXPECT_FALSE(IsPlanFile(dir_.File("A.001")));
  EXPECT_TRUE(IsPlanFile(dir_.File("A.002")));
  EXPECT_FALSE(IsPlanFile(dir_.File("A.003")));
  EXPECT_FALSE(IsPlanFile(dir_.File("A.004")));
  EXPECT_EQ(PlanFileVersion(dir_.File("A.000")), PlanVersion::V0);
  EXPECT_EQ(PlanFileVersion(dir_.File("A.001")), PlanVersion::V1);
  EXPECT_EQ(PlanFileVersion(dir_.File("a.002")), PlanVersion::V2);
  EXPECT_EQ(PlanFileVersion(dir_.File("A.003")), std::nullopt);
}

// A year outside the calendar's range only comes from a damaged file; the
// plan is refused before any day of it is worked out.
TEST_F(PlanFileTest, YearOutsideTheCalendarRangeIsRefused) {
  // The plans have no rows, so the year is the only thing wrong with them.
  for (int year : {1581, 2400, 0, -1, 32767}) {
    SCOPED_TRACE(year);
    const std::string path = dir_.Write(
        "VERKAUF.996", plan_fixture::PlanBytes(PlanVersion::V2, departmentFile_, year, {}));
    EXPECT_EQ(OpenPlan(path), nullptr);
    EXPECT_EQ(host_.MessageTexts(), std::vector<std::string>{"Datei " + path + " ungültig!"});
    host_.TakeMessages();
  }
  // The first and the last accepted year; their neighbours 1581 and 2400 are refused above.
  for (int year : {1582, 2399}) {
    SCOPED_TRACE(year);
    const std::string path = dir_.Write(
        "VERKAUF.996", plan_fixture::PlanBytes(PlanVersion::V2, departmentFile_, year, {}));
    TPlan* plan = OpenPlan(path);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->Year, year);
    ClosePlan(plan);
  }
}

TEST_F(PlanFileTest, SavingWritesOnlyChangesAndKeepsThemWhenWritingFails) {
  const std::string path = plan_fixture::MakePlanFile(departmentFile_, 1996);
  const std::string before = dir_.Read("VERKAUF.996");
  TPlan* plan = OpenPlan(path);
  ASSERT_NE(plan, nullptr);
  // The text on disk is no plan at all. Nothing was changed in memory, so SavePlan returns true
  // and must leave the file alone.
  dir_.Write("VERKAUF.996", "changed behind the plan's back");
  EXPECT_TRUE(SavePlan(*plan));
  EXPECT_EQ(dir_.Read("VERKAUF.996"), "changed behind the plan's back");

  dir_.Write("VERKAUF.996", before);
  // The file is back as the plan read it, so saving need not ask about a change on disk.
  plan->DiskStamp = platform::StampOfFile(path);
  plan->Rows[0].Days[2] |= dkLeave;
  plan->Modified = true;
  // Writing breaks off after 100 bytes, far less than a plan with rows needs. Cancel answers the
  // retry question, and a second message then says that the file was not saved.
  platform::SetAtomicWriteFailAfter(100);
  host_.QueueAnswer(platform::Answer::Cancel);
  EXPECT_FALSE(SavePlan(*plan));
  // Takes the limit away; otherwise the second SavePlan below would fail too.
  platform::SetAtomicWriteFailAfter(-1);
  ASSERT_EQ(host_.Messages().size(), 2u);
  EXPECT_EQ(host_.Messages()[0].caption, "Fehler beim Schreiben - Wiederholen?");
  EXPECT_EQ(host_.Messages()[1].text, "Datei " + path + " wurde nicht gespeichert.");
  host_.TakeMessages();
  // The failed save must leave the change marked and the old file whole, so that a later SavePlan
  // can simply try again.
  EXPECT_TRUE(plan->Modified);
  EXPECT_EQ(dir_.Read("VERKAUF.996"), before);
  EXPECT_TRUE(SavePlan(*plan));
  EXPECT_NE(dir_.Read("VERKAUF.996"), before);
  ClosePlan(plan);
}

TEST_F(PlanFileTest, NewPlanFileHasARowPerEmployeeAndAnExistingOneIsKept) {
  TDepartment* department = OpenDepartment(departmentFile_);
  ASSERT_NE(department, nullptr);
  std::string path;
  host_.QueueAnswer(platform::Answer::No);
  // With NewPlan::No the function asks first. It fills in path even when the answer is No, which
  // the checks below rely on.
  EXPECT_FALSE(CreatePlanFile(*department, 2024, NewPlan::No, &path));
  EXPECT_EQ(host_.MessageTexts(), std::vector<std::string>{"Neue Datei " + path + " anlegen?"});
  host_.TakeMessages();
  EXPECT_FALSE(platform::FileExists(path));

  ASSERT_TRUE(CreatePlanFile(*department, 2024, NewPlan::Yes, &path));
  EXPECT_TRUE(host_.Messages().empty());
  TPlan* plan = OpenPlan(path);
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->Year, 2024);
  EXPECT_EQ(plan->CalendarFileName, CurrentCalendar()->FileName());
  ASSERT_EQ(plan->Rows.Count(), 2);
  EXPECT_EQ(plan->Rows[1].Entitlement, 25);
  EXPECT_EQ(plan->Rows[1].DaysInYear, 366);
  EXPECT_EQ(plan->Rows[1], plan_fixture::Row(2024, department->Employees[1]));
  ClosePlan(plan);

  const std::string before = dir_.Read("VERKAUF.024");
  // An existing file counts as success: the caller gets true and a notice, and the file keeps its
  // bytes even with NewPlan::Yes.
  EXPECT_TRUE(CreatePlanFile(*department, 2024, NewPlan::Yes, &path));
  EXPECT_EQ(host_.MessageTexts(), std::vector<std::string>{"Datei existiert bereits!"});
  EXPECT_EQ(host_.Messages()[0].icon, platform::Icon::Information);
  host_.TakeMessages();
  EXPECT_EQ(dir_.Read("VERKAUF.024"), before);
}

}  // namespace
}  // namespace zep

namespace zep {
namespace {

TEST_F(PlanFileTest, ChangedCalendarIsNoticedAndTheReworkTakesItsHolidays) {
  dir_.Write("Z_KAL.KDF", CurrentCalendar()->FileImage());
  // A fixed time makes the test independent of the clock. It is set before the plan is made,
  // because the new plan records it.
  platform::SetFileDosDateTime(dir_.File("Z_KAL.KDF"),
                               platform::PackDosDateTime(2020, 5, 1, 10, 0, 0));
  TPlan* plan = OpenPlan(plan_fixture::MakePlanFile(departmentFile_, 2023));
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->CalendarTime, platform::PackDosDateTime(2020, 5, 1, 10, 0, 0));
  EXPECT_FALSE(CalendarChangedSince(*plan));

  // 3 October becomes an active holiday and the calendar file is saved again.
  std::vector<THoliday> holidays = CurrentCalendar()->Holidays();
  for (THoliday& h : holidays) h.Rule.Active = 1;
  CurrentCalendar()->SetHolidays(holidays);
  // Only the file's time changes here, not its content; the new holidays reach the plan through
  // the calendar in memory.
  platform::SetFileDosDateTime(dir_.File("Z_KAL.KDF"),
                               platform::PackDosDateTime(2021, 6, 2, 11, 0, 0));
  EXPECT_TRUE(CalendarChangedSince(*plan));
  const double before = plan->Rows[0].WorkDays;
  ReworkForCalendar(*plan);
  // The new holiday is no working day any more (Tuesday, 3 October 2023).
  EXPECT_EQ(plan->Rows[0].Days[Doy(3, 10, 2023)], dkHoliday);
  EXPECT_DOUBLE_EQ(plan->Rows[0].WorkDays, before - 1);
  EXPECT_TRUE(plan->Modified);
  // The rework also takes over the new calendar time; otherwise the plan would go on being
  // reported as out of date.
  EXPECT_FALSE(CalendarChangedSince(*plan));
  ClosePlan(plan);
}

}  // namespace
}  // namespace zep

namespace zep {
namespace {

// Every cut of a file, and single changed bytes anywhere, give either a plan
// or a message, never a crash or a silent refusal.
// The bytes of a file that is cut short while it is read: fewer than its size promised.
class ShrunkSource : public platform::ByteSource {
 public:
  explicit ShrunkSource(std::string bytes) : bytes_(std::move(bytes)) {}
  size_t Read(char* buffer, size_t n) override {
    // Hands out what is left and then 0. at_ grows by the clipped n alone, so it cannot pass the
    // size and the subtraction cannot wrap around.
    n = std::min(n, bytes_.size() - at_);
    std::memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    return n;
  }

 private:
  std::string bytes_;
  size_t at_ = 0;
};

// Rows read as one block are judged in their order, as a reader of one entry after another
// would: an entry's type before the end of the bytes, the rows before a bad one kept.
TEST(PlanRowEntries, ABlockEndingEarlyIsJudgedEntryByEntry) {
  plan_fixture::PlanWorld world;
  const TPlanRow row = plan_fixture::Row(1996, plan_fixture::Employee(1, "Meier"));
  platform::ByteWriter out;
  TPlanRowList three;
  for (int k = 0; k < 3; ++k) three.Append(row);
  three.WriteEntries(out);
  const std::string good = out.Take();
  ASSERT_EQ(good.size(), 3 * kRowEntrySize);
  std::string badSecond = good;
  badSecond[kRowEntrySize + 1] = 0x01;
  std::string badDays = good;
  // Offset 734 in an entry is the day count, and 0 makes the entry invalid.
  badDays[kRowEntrySize + 734] = 0;
  badDays[kRowEntrySize + 735] = 0;
  const struct {
    const char* what;
    std::string bytes;
    TPlanRowList::EntryCheck result;
    int rows;
  } cases[] = {
      {"whole", good, TPlanRowList::EntryCheck::Ok, 3},
      {"cut in the third entry", good.substr(0, 2 * kRowEntrySize + 5),
       TPlanRowList::EntryCheck::Short, 2},
      {"cut in a type", good.substr(0, kRowEntrySize + 1), TPlanRowList::EntryCheck::Short, 1},
      {"bad type, cut behind it", badSecond.substr(0, kRowEntrySize + 2),
       TPlanRowList::EntryCheck::Invalid, 1},
      {"no days, cut behind it", badDays.substr(0, 2 * kRowEntrySize + 5),
       TPlanRowList::EntryCheck::Invalid, 1},
  };
  // The two cases cut behind damage show the order of the checks: the bad type or day count is met
  // before the end of the bytes, so Invalid wins over Short. A single type byte cannot be judged
  // and gives Short.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ShrunkSource source(c.bytes);
    // The reader is promised all three entries while the source may hold fewer bytes, as with a
    // file cut after its size was taken.
    platform::ByteReader in(source, good.size(), 100);
    TPlanRowList rows;
    EXPECT_EQ(rows.AppendEntries(in, 3), c.result);
    ASSERT_EQ(rows.Count(), c.rows);
    for (const TPlanRow& read : rows) EXPECT_EQ(read, row);
    // Short and Invalid both leave the reader failed, so a caller that looks at in.ok() notices
    // either.
    EXPECT_EQ(in.ok(), c.result == TPlanRowList::EntryCheck::Ok && c.rows == 3);
  }
}

TEST(DamagedPlanFiles, EveryCutAndChangedByteIsHandled) {
  plan_fixture::PlanWorld world;
  ScratchDir dir;
  platform::ScriptedHost host;
  // No answers are queued in this test, so retry questions come unexpected; the empty handler does
  // nothing about them.
  host.OnUnexpected = [](const std::string&) {};
  host.Install();
  const std::string department = plan_fixture::WriteDepartment(
      dir, "VERKAUF.ABT", {plan_fixture::Employee(1, "Meier"), plan_fixture::Employee(2, "Adam")});
  std::vector<TPlanRow> rows = {plan_fixture::Row(1996, plan_fixture::Employee(1, "Meier")),
                                plan_fixture::Row(1996, plan_fixture::Employee(2, "Adam"))};
  for (PlanVersion version : {PlanVersion::V0, PlanVersion::V1, PlanVersion::V2}) {
    SCOPED_TRACE(static_cast<int>(version));
    const std::string good = plan_fixture::PlanBytes(version, "VERKAUF.ABT", 1996, rows);
    // Runs from an empty file to one that lacks its last byte. No length short of the whole may
    // pass as a smaller plan.
    for (size_t length = 0; length < good.size(); ++length) {
      const std::string path = dir.Write("VERKAUF.996", good.substr(0, length));
      ASSERT_EQ(OpenPlan(path), nullptr) << length;
      ASSERT_EQ(host.TakeMessages().size(), 1u) << length;
    }
    uint32_t seed = 7;
    for (int trial = 0; trial < 300; ++trial) {
      std::string bytes = good;
      seed = seed * 1103515245u + 12345u;
      const size_t at = (seed >> 8) % bytes.size();
      // The XOR value is 1 to 255 and never 0, so the byte is sure to change.
      bytes[at] = static_cast<char>(bytes[at] ^ (1 + (seed >> 24) % 255));
      const std::string path = dir.Write("VERKAUF.996", bytes);
      TPlan* plan = OpenPlan(path);
      if (plan) {
        // A plan may still open with a changed byte. Its day counts must then fit the 366 day
        // words a row holds.
        for (const TPlanRow& row : plan->Rows) ASSERT_LE(row.DaysInYear, 366);
        ClosePlan(plan);
      } else {
        ASSERT_FALSE(host.TakeMessages().empty()) << "byte " << at;
      }
      host.TakeMessages();
    }
  }
  EXPECT_TRUE(OpenPlans().empty());
}

}  // namespace
}  // namespace zep
