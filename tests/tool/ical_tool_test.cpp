// zep plan ical and zep calendar ical: the events of a plan with leave over a weekend and Easter,
// a single day, a half day and a user-defined kind, read back with libical's parser.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/calendar/calendar.h"
#include "core/departments/department.h"
#include "core/departments/user_kinds.h"
#include "core/exports/ical_export.h"
#include "core/plans/absence_periods.h"
#include "core/plans/plan.h"
#include "department_fixture.h"
#include "platform/byte_stream.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/calendar_builders.h"
#include "support/run_tool.h"
#include "support/test_host.h"

namespace {

// Saturday and Sunday free; Neujahr, Karfreitag, Ostermontag active, Pfingstmontag inactive.
std::string CalendarBytes() {
  using testing_support::Holiday;
  namespace rule = zep::rule_kind;
  return testing_support::CalendarBytes({Holiday("Neujahr", rule::kFixedDate, 1),
                                         Holiday("Karfreitag", rule::kFromEaster, -2),
                                         Holiday("Ostermontag", rule::kFromEaster, 1),
                                         Holiday("Pfingstmontag", rule::kFromEaster, 50, false)});
}

// One event as the parser reads it back.
struct Event {
  // Description, category and transparency stay empty when the event lacks them; transparency is
  // otherwise "T" for transparent and "O" for anything else. A missing property thus shows up as a
  // difference in the comparison.
  std::string uid, start, end, summary, description, category, transparency;
  // Compares all the fields, which lets a test compare whole vectors of events, order included.
  bool operator==(const Event&) const = default;
};

// Gives 28 March 2024 as "20240328" and adds a "T" when the value has a time of day. An event that
// is not an all-day one therefore fails the comparison even if its date is right.
std::string DateText(icaltimetype t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d%s", t.year, t.month, t.day, t.is_date ? "" : "T");
  return text;
}

// The events of an iCalendar text; fails the test when the parser or the
// standard's restrictions find a fault.
std::vector<Event> ParseEvents(const std::string& text) {
  std::vector<Event> events;
  icalcomponent* calendar = icalparser_parse_string(text.c_str());
  EXPECT_NE(calendar, nullptr);
  // The function returns a value, so it cannot use the ASSERT macros, which return from a void
  // function. The expectation above records the failure and this line keeps the null pointer from
  // being used.
  if (!calendar) return events;
  // libical's parser is lenient: it keeps going and notes a bad line as an error property inside
  // the component, so a result that is not null proves little. The errors are counted once for the
  // parsing and again after the restriction check, which adds its own notes to the same component.
  EXPECT_EQ(icalcomponent_count_errors(calendar), 0);
  EXPECT_EQ(icalrestriction_check(calendar), 1);
  EXPECT_EQ(icalcomponent_count_errors(calendar), 0) << icalcomponent_as_ical_string(calendar);
  for (icalcomponent* e = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); e;
       e = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
    Event event;
    event.uid = icalcomponent_get_uid(e);
    event.start = DateText(icalcomponent_get_dtstart(e));
    event.end = DateText(icalcomponent_get_dtend(e));
    event.summary = icalcomponent_get_summary(e);
    const char* description = icalcomponent_get_description(e);
    event.description = description ? description : "";
    if (icalproperty* p = icalcomponent_get_first_property(e, ICAL_CATEGORIES_PROPERTY))
      event.category = icalproperty_get_categories(p);
    if (icalproperty* p = icalcomponent_get_first_property(e, ICAL_TRANSP_PROPERTY))
      event.transparency = icalproperty_get_transp(p) == ICAL_TRANSP_TRANSPARENT ? "T" : "O";
    events.push_back(event);
  }
  // The components belong to the calendar and go with it. The events hold copies of the texts as
  // std::string, so they outlive it.
  icalcomponent_free(calendar);
  return events;
}

class ICalendarTool : public tool_testing::DepartmentToolTest {
 protected:
  void SetUp() override {
    std::string kinds;
    ASSERT_EQ(platform::ReadWholeFile(std::string(ZEP_PROGRAM_DIR) + "userdata.zep", kinds),
              platform::dos::kOk);
    program_.Write("userdata.zep", kinds);
    WriteDepartment(CalendarBytes(),
                    {{1, "Meier", "Anna"},
                     {2, "Adam", "Eva"},
                     {3, "Müller-Lüdenscheidt-Großkopf", "Hildegard Maria Theresia Ökonomia"}});
    const auto made = Zep("plan new " + dir_.File("VERKAUF") + " 2024 --calendar " + calendar_);
    ASSERT_EQ(made.exitCode, 0) << made.err;
    plan_ = dir_.File("VERKAUF.024");
    for (const char* mark : {
             "urlaub 1 1 2024-03-28 2024-04-03",  // Thursday to Wednesday over Easter
             "urlaub 1 1 2024-05-10 2024-05-14",  // Friday to Tuesday over a weekend
             "sonderurlaub 1 1 2024-06-05 2024-06-05",
             "halbtag 2 2 2024-07-01 2024-07-01",
             "2 2 2 2024-08-12 2024-08-13",       // Schulung, the second user-defined kind
             "urlaub 2 2 2024-10-10 2024-10-11",  // Thursday and Friday before a weekend
             "frei 2 2 2024-09-02 2024-09-02",
             "urlaub 3 3 2024-03-25 2024-03-28",  // Monday to the Thursday before Easter
             "urlaub 3 3 2024-11-04 2024-11-04",
         }) {
      const auto r = Zep("plan mark " + plan_ + " " + mark + " --calendar " + calendar_);
      ASSERT_EQ(r.exitCode, 0) << mark << ": " << r.err;
    }
  }
};

TEST_F(ICalendarTool, EveryAbsencePeriodIsOneAllDayEvent) {
  const auto r = Zep("plan ical " + plan_ + " " + dir_.File("team.ics"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "8 Termine nach " + dir_.File("team.ics") + " geschrieben\n");
  const std::string text = dir_.Read("team.ics");
  EXPECT_EQ(text.rfind("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n", 0), 0u);
  // Every line ends in CRLF and holds at most 75 octets.
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos) << text.substr(start);
    EXPECT_LE(end - start, 75u) << text.substr(start, end - start);
    EXPECT_EQ(text.substr(start, end - start).find('\n'), std::string::npos);
    start = end + 2;
  }

  const std::string uid = "VERKAUF.024-";
  const std::vector<Event> expected = {
      {uid + "1-20240328@zep", "20240328", "20240404", "Urlaub: Meier, Anna", "3 Tage", "Urlaub",
       "T"},
      {uid + "1-20240510@zep", "20240510", "20240515", "Urlaub: Meier, Anna", "3 Tage", "Urlaub",
       "T"},
      {uid + "1-20240605@zep", "20240605", "20240606", "Sonderurlaub: Meier, Anna", "1 Tag",
       "Sonderurlaub", "T"},
      {uid + "2-20240701@zep", "20240701", "20240702", "½ Tag(e): Adam, Eva", "½ Tag", "½ Tag(e)",
       "T"},
      {uid + "2-20240812@zep", "20240812", "20240814", "Schulung: Adam, Eva", "2 Tage", "Schulung",
       "T"},
      // The weekend after the Friday belongs to the period in the employee plan, but the
      // event ends with the Friday, as does one before Good Friday and Easter; weekends and
      // holidays inside a period stay in its event.
      {uid + "2-20241010@zep", "20241010", "20241012", "Urlaub: Adam, Eva", "2 Tage", "Urlaub",
       "T"},
      {uid + "3-20240325@zep", "20240325", "20240329",
       "Urlaub: Müller-Lüdenscheidt-Großkopf, Hildegard Maria Theresia Ökonomia", "4 Tage",
       "Urlaub", "T"},
      // A summary longer than a line is folded and read back whole.
      {uid + "3-20241104@zep", "20241104", "20241105",
       "Urlaub: Müller-Lüdenscheidt-Großkopf, Hildegard Maria Theresia Ökonomia", "1 Tag", "Urlaub",
       "T"},
  };
  EXPECT_EQ(ParseEvents(text), expected);

  // The same export again gives the same UIDs; one employee gives only theirs.
  ASSERT_EQ(Zep("plan ical " + plan_ + " " + dir_.File("again.ics")).exitCode, 0);
  std::vector<std::string> first, second;
  for (const Event& e : ParseEvents(text)) first.push_back(e.uid);
  for (const Event& e : ParseEvents(dir_.Read("again.ics"))) second.push_back(e.uid);
  EXPECT_EQ(first, second);
  ASSERT_EQ(Zep("plan ical " + dir_.File("VERKAUF.ABT") + " --year 2024 " + dir_.File("eva.ics") +
                " --employee 2")
                .exitCode,
            0);
  const std::vector<Event> eva = ParseEvents(dir_.Read("eva.ics"));
  EXPECT_EQ(eva, std::vector<Event>(expected.begin() + 3, expected.begin() + 6));

  // Free days only on request.
  ASSERT_EQ(
      Zep("plan ical " + plan_ + " " + dir_.File("free.ics") + " --free --employee 2").exitCode, 0);
  const std::vector<Event> free = ParseEvents(dir_.Read("free.ics"));
  ASSERT_EQ(free.size(), 4u) << dir_.Read("free.ics");
  // A free day on a Monday ends on that Monday.
  EXPECT_EQ(free[2].end, "20240903");
  EXPECT_EQ(free[2].summary, "Frei: Adam, Eva");
  EXPECT_EQ(free[2].start, "20240902");
}

TEST_F(ICalendarTool, TheEventsAreThePeriodsOfTheEmployeePlan) {
  ASSERT_EQ(Zep("plan ical " + plan_ + " " + dir_.File("all.ics") + " --free").exitCode, 0);
  const std::vector<Event> events = ParseEvents(dir_.Read("all.ics"));

  testing_support::TestHost host;
  zep::CurrentCalendar() = zep::LoadCalendar(calendar_);
  zep::TPlan* plan = zep::OpenPlan(plan_);
  ASSERT_NE(plan, nullptr);
  size_t next = 0;
  for (int r = 0; r < plan->Rows.Count(); ++r) {
    for (const zep::TAbsencePeriod& p : zep::AbsencePeriods(plan->Rows[r])) {
      ASSERT_LT(next, events.size());
      const Event& e = events[next++];
      int16_t d, m, y;
      zep::DayOfYearToDate(p.FirstDay, d, m, 2024);
      char start[32];
      std::snprintf(start, sizeof start, "2024%02d%02d", m, d);
      EXPECT_EQ(e.start, start);
      EXPECT_EQ(e.description, zep::PeriodLengthText(p));
      (void)y;
    }
  }
  EXPECT_EQ(next, events.size());
  zep::ClosePlan(plan);
  zep::CurrentCalendar().reset();
}

// The length of a period of half days counts each day half.
TEST(PeriodLength, HalfDaysCountHalf) {
  struct Case {
    zep::DayWord kind;
    int days;
    const char* text;
  };
  const Case cases[] = {
      {zep::dkLeave, 1, "1 Tag"},     {zep::dkLeave, 3, "3 Tage"},
      {zep::dkHalfDay, 1, "½ Tag"},   {zep::dkHalfDay, 2, "1 Tag"},
      {zep::dkHalfDay, 3, "1½ Tage"}, {zep::dkHalfDay | zep::dkLeave, 4, "2 Tage"},
  };
  for (const Case& c : cases) {
    zep::TAbsencePeriod period;
    period.Kind = c.kind;
    period.DayCount = c.days;
    EXPECT_EQ(zep::PeriodLengthText(period), c.text) << c.kind << " " << c.days;
  }
}

// Two holidays of one name on one day, one of them active (a regional holiday beside the same
// one switched off), and a third copy: every event of the file has a UID of its own, and the
// active holiday keeps the UID of its date and name.
TEST_F(ICalendarTool, EveryHolidayOfTheFileHasAUidOfItsOwn) {
  using testing_support::Holiday;
  namespace rule = zep::rule_kind;
  dir_.Write("REGIONAL.KDF", testing_support::CalendarBytes(
                                 {Holiday("Friedensfest", rule::kFixedDate, 220),
                                  Holiday("Friedensfest", rule::kFixedDate, 220, false),
                                  Holiday("Friedensfest", rule::kFixedDate, 220, false)}));
  ASSERT_EQ(Zep("calendar ical 2024 " + dir_.File("f.ics") + " --all --calendar " +
                dir_.File("REGIONAL.KDF"))
                .exitCode,
            0);
  std::vector<std::string> uids;
  for (const Event& e : ParseEvents(dir_.Read("f.ics"))) uids.push_back(e.uid);
  EXPECT_EQ(uids, (std::vector<std::string>{"20240808-Friedensfest-feiertag@zep",
                                            "20240808-Friedensfest-inaktiv-feiertag@zep",
                                            "20240808-Friedensfest-inaktiv-2-feiertag@zep"}));
}

TEST_F(ICalendarTool, HolidaysOfAYear) {
  const auto r =
      Zep("calendar ical 2024 " + dir_.File("feiertage.ics") + " --calendar " + calendar_);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> lines;
  for (const Event& e : ParseEvents(dir_.Read("feiertage.ics")))
    lines.push_back(e.start + " " + e.end + " " + e.summary);
  EXPECT_EQ(lines,
            (std::vector<std::string>{"20240101 20240102 Neujahr", "20240329 20240330 Karfreitag",
                                      "20240401 20240402 Ostermontag"}));

  ASSERT_EQ(Zep("calendar ical 2024 " + dir_.File("alle.ics") + " --all --calendar " + calendar_)
                .exitCode,
            0);
  const std::vector<Event> all = ParseEvents(dir_.Read("alle.ics"));
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[3].summary, "Pfingstmontag (inaktiv)");
  EXPECT_EQ(all[3].start, "20240520");

  // A holiday's UID is its date and name, whatever the calendar file is called.
  std::vector<std::string> uids;
  for (const Event& e : all) uids.push_back(e.uid);
  EXPECT_EQ(uids[1], "20240329-Karfreitag-feiertag@zep");
  for (const char* copy : {"Z_KAL.KDF", "Z_BRDKAL.KDF"}) {
    SCOPED_TRACE(copy);
    dir_.Write(copy, CalendarBytes());
    ASSERT_EQ(
        Zep("calendar ical 2024 " + dir_.File("kopie.ics") + " --all --calendar " + dir_.File(copy))
            .exitCode,
        0);
    std::vector<std::string> copied;
    for (const Event& e : ParseEvents(dir_.Read("kopie.ics"))) copied.push_back(e.uid);
    EXPECT_EQ(copied, uids);
  }

  // A folder that is not there is named with the error's text.
  const std::string missing = dir_.File("FEHLT/feiertage.ics");
  const auto failed = Zep("calendar ical 2024 " + missing + " --calendar " + calendar_);
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(failed.err, "zep: " + missing + " nicht geschrieben: Pfad nicht gefunden\n");
}

}  // namespace
