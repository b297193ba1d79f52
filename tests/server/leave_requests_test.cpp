// The requests file: requests read back as written, free texts of any kind kept, broken files
// refused whole, and a new request added behind the old lines without touching them.
#include "server/leave_requests.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "server/iso_dates.h"
#include "support/test_host.h"

namespace {

using server::TLeaveRequest;
using server::TRequestState;

// Builds an open-ended sample request for the tests: Id and State are left for the caller or for
// AppendRequest to settle. Both dates are fixed and valid, which is why the parse results are
// dereferenced unchecked.
TLeaveRequest Request(int employee, const std::string& comment) {
  TLeaveRequest r;
  r.Employee = employee;
  r.Kind = "urlaub";
  r.From = *server::ParseIsoDate("2027-07-05");
  r.To = *server::ParseIsoDate("2027-07-09");
  r.Comment = comment;
  r.RequestedBy = "berger";
  r.RequestedAt = "2027-03-01T09:15:00Z";
  return r;
}

// Writes one request per text with RequestLine, joins the lines behind the header and parses the
// whole. Each text goes into both Comment and Reason, so two free-text fields of the same line
// have to survive together.
TEST(LeaveRequests, FreeTextsOfAnyKindReadBackAsWritten) {
  const std::string texts[] = {"",
                               "Sommer",
                               "Tab\there",
                               "zwei\nZeilen\r\n",
                               "Rück\\strich \\n",
                               "<script>alert('x')</script> & \"Ü\"",
                               "\\"};
  std::string bytes = server::kRequestsHeader + "\n";
  int id = 0;
  for (const std::string& text : texts) {
    TLeaveRequest r = Request(3, text);
    // Ids have to rise from line to line, or ParseRequests refuses the file.
    r.Id = ++id;
    r.Reason = text;
    // Odd ids are open and even ones withdrawn, so neighbouring lines differ in state.
    r.State = id % 2 ? TRequestState::Open : TRequestState::Withdrawn;
    const std::string line = server::RequestLine(r);
    // The first line feed found must be the last character, which proves that line feeds inside a
    // text were escaped.
    EXPECT_EQ(line.find('\n'), line.size() - 1) << "one line per request";
    bytes += line;
  }
  std::vector<TLeaveRequest> read;
  std::string error;
  ASSERT_TRUE(server::ParseRequests(bytes, read, error)) << error;
  ASSERT_EQ(read.size(), std::size(texts));
  for (size_t i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read[i].Comment, texts[i]);
    EXPECT_EQ(read[i].Reason, texts[i]);
    EXPECT_EQ(read[i].Id, static_cast<int>(i + 1));
    EXPECT_EQ(server::IsoDate(read[i].From), "2027-07-05");
    EXPECT_EQ(server::IsoDate(read[i].To), "2027-07-09");
    // The parity is turned round against the writing loop because i is the id less one: i = 0 is
    // id 1, open; i = 1 is id 2, withdrawn.
    EXPECT_EQ(read[i].State, i % 2 ? TRequestState::Withdrawn : TRequestState::Open);
  }
  // The warnings of a decision, one per line, and the moment a cancellation was asked for.
  TLeaveRequest decided = Request(3, "");
  decided.Id = 1;
  decided.State = TRequestState::CancelAsked;
  decided.Warnings = {"Mitarbeiter Berger: 2.0 Tag(e) Urlaub zuviel!", "Tab\tund \\"};
  decided.CancelAskedAt = "2027-04-01T10:00:00Z";
  // The vector still holds the requests parsed above. The checks on read[0] therefore also need
  // the parser to replace old contents, not add to them.
  ASSERT_TRUE(server::ParseRequests(server::kRequestsHeader + "\n" + server::RequestLine(decided),
                                    read, error))
      << error;
  EXPECT_EQ(read[0].Warnings, decided.Warnings);
  EXPECT_EQ(read[0].CancelAskedAt, decided.CancelAskedAt);
  EXPECT_EQ(read[0].State, TRequestState::CancelAsked);
  EXPECT_EQ(server::StateWord(TRequestState::Withdrawn), "zurückgezogen");
}

TEST(LeaveRequests, BrokenFilesAreRefusedWholeNamingTheLine) {
  const std::string header = server::kRequestsHeader + "\n";
  auto line = [](const std::string& fields) { return fields + "\n"; };
  // A request's line with the fields from STATUS on given, and its comment.
  auto request = [](const std::string& state, const std::string& comment) {
    // This gives 14 fields with the comment as the 12th, which is the number the control character
    // case expects. The two empty fields behind it are the ones a line of the first version lacks.
    return "1\t3\turlaub\t2027-07-05\t2027-07-09\t" + state +
           "\tberger\t2027-03-01T09:15:00Z\t\t\t\t" + comment + "\t\t";
  };
  // It has no line end, so the "cut" case can use it as it is. Cutting at its last tab drops the
  // empty 14th field and leaves 13.
  const std::string good = request("offen", "");
  // The dates of "no such day" are in order, but 2027 is not a leap year and has no 29 February.
  // "ids fall" repeats id 1, so an equal id is refused as well as a smaller one.
  struct Case {
    const char* what;
    std::string bytes;
    std::string error;
  } cases[] = {
      {"empty", "", "die Datei ist leer"},
      {"other header", "ZEP Anträge 9\n", "die erste Zeile ist nicht \"ZEP Anträge 2\""},
      {"cut", header + good, "Zeile 2 endet nicht mit einem Zeilenende"},
      {"field missing", header + line(good.substr(0, good.rfind('\t'))),
       "Zeile 2: sie hat 13 statt 14 Felder"},
      {"fields of the second version in the first", "ZEP Anträge 1\n" + line(good),
       "Zeile 2: sie hat 14 statt 12 Felder"},
      {"id", header + line("0" + good.substr(1)),
       "Zeile 2: die Nummer des Antrags ist keine Zahl ab 1"},
      {"backwards", header + line("1\t3\turlaub\t2027-07-09\t2027-07-05\toffen\tb\tt\t\t\t\t\t\t"),
       "Zeile 2: VON und BIS sind keine Tage der Form JJJJ-MM-TT in dieser Reihenfolge"},
      {"no such day",
       header + line("1\t3\turlaub\t2027-02-29\t2027-03-01\toffen\tb\tt\t\t\t\t\t\t"),
       "Zeile 2: VON und BIS sind keine Tage der Form JJJJ-MM-TT in dieser Reihenfolge"},
      {"state", header + line(request("vielleicht", "")),
       "Zeile 2: der Status ist keiner von offen, genehmigt, abgelehnt, zurückgezogen, "
       "stornierung-beantragt, storniert"},
      {"escape", header + line(request("offen", "\\x")),
       "Zeile 2: ein Text enthält einen Rückstrich, der nichts bedeutet"},
      {"control", header + line(request("offen", "a\x01")),
       "Zeile 2: Feld 12 enthält Steuerzeichen oder ist kein UTF-8"},
      {"ids fall", header + line(good) + line(good), "Zeile 3: die Nummer 1 steigt nicht"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<TLeaveRequest> read;
    std::string error;
    EXPECT_FALSE(server::ParseRequests(c.bytes, read, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(LeaveRequests, AppendingKeepsTheOldLinesAndAFailedWriteKeepsTheFile) {
  testing_support::ScratchDir dir;
  testing_support::TestHost host;
  const std::string file = dir.File("VERKAUF.ANT");
  std::string error;
  TLeaveRequest first = Request(3, "erster");
  ASSERT_TRUE(server::AppendRequest(file, first, error)) << error;
  // The id is given by AppendRequest and handed back through the argument; numbering starts at 1.
  EXPECT_EQ(first.Id, 1);
  // A line of the file as another program (a planner of a later version) may have written it
  // stays byte for byte.
  const std::string foreign =
      "7\t4\t2\t2027-08-02\t2027-08-03\tgenehmigt\tadam\t2027-03-02T10:00:00Z\tchef\t"
      "2027-03-03T08:00:00Z\tok\t\tHinweis\t\n";
  const std::string before = dir.Read("VERKAUF.ANT") + foreign;
  dir.Write("VERKAUF.ANT", before);
  TLeaveRequest next = Request(3, "zweiter");
  ASSERT_TRUE(server::AppendRequest(file, next, error)) << error;
  // The new id follows the 7 of the foreign line. Counting the two requests present would have
  // given 3.
  EXPECT_EQ(next.Id, 8);
  const std::string after = dir.Read("VERKAUF.ANT");
  // The old bytes must be an exact prefix, and what follows them exactly the new line, so a
  // rewritten old line would show up here.
  EXPECT_EQ(after.substr(0, before.size()), before);
  EXPECT_EQ(after.substr(before.size()), server::RequestLine(next));

  // The disk fills up in the middle of the write: the file keeps its old bytes.
  platform::SetAtomicWriteFailAfter(10);
  TLeaveRequest third = Request(3, "dritter");
  EXPECT_FALSE(server::AppendRequest(file, third, error));
  // The forced failure is a setting outside this test and has to be switched off again. The check
  // before it is an EXPECT, so this line is reached even if that check fails.
  platform::SetAtomicWriteFailAfter(-1);
  EXPECT_NE(error.find("kann nicht geschrieben werden"), std::string::npos) << error;
  EXPECT_EQ(dir.Read("VERKAUF.ANT"), after);

  // A text that could not be kept is refused before the file is touched.
  TLeaveRequest bad = Request(3, std::string("a\x02") + "b");
  // The text holds a control character between a and b. Its literal is split because \x takes in
  // every hex digit that follows: "\x02b" would be the single character '+'.
  EXPECT_FALSE(server::AppendRequest(file, bad, error));
  EXPECT_EQ(dir.Read("VERKAUF.ANT"), after);
  std::vector<TLeaveRequest> read;
  ASSERT_TRUE(server::ReadRequests(file, read, error)) << error;
  // The three are "erster", the foreign line and "zweiter"; neither the failed write nor the
  // refused text left a request behind.
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[2].Comment, "zweiter");
}

TEST(LeaveRequests, AChangeReplacesItsLineOnlyAndAFirstVersionFileIsWrittenAsTheSecond) {
  testing_support::ScratchDir dir;
  testing_support::TestHost host;
  const std::string file = dir.File("VERKAUF.ANT");
  // Lines of the first version, as the server wrote them before decisions were kept.
  const std::string v1 =
      "ZEP Anträge 1\n"
      "1\t3\turlaub\t2027-07-05\t2027-07-09\toffen\tberger\t2027-03-01T09:15:00Z\t\t\t\tSee\n"
      "2\t4\thalbtag\t2027-08-02\t2027-08-02\toffen\tadam\t2027-03-02T10:00:00Z\t\t\t\t\n";
  dir.Write("VERKAUF.ANT", v1);
  std::vector<TLeaveRequest> read;
  std::string error;
  ASSERT_TRUE(server::ReadRequests(file, read, error)) << error;
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].Comment, "See");
  EXPECT_TRUE(read[0].Warnings.empty());

  // A change edits the request in place and returns true to have it written. Returning false
  // refuses it, with the reason in the second argument.
  auto approve = [](TLeaveRequest& r, std::string&) {
    r.State = TRequestState::Approved;
    r.DecidedBy = "chefin";
    r.Warnings = {"Hinweis"};
    return true;
  };
  TLeaveRequest changed;
  EXPECT_EQ(server::ChangeRequest(file, 2, approve, changed, error),
            server::TRequestChange::Written)
      << error;
  EXPECT_EQ(changed.State, TRequestState::Approved);
  const std::string v2 = dir.Read("VERKAUF.ANT");
  // Changing request 2 alone turns the header and the line of request 1 into the second version
  // too, since a file has one field count for all its lines: 12 in the first version, 14 in the
  // second.
  EXPECT_EQ(v2, server::kRequestsHeader + "\n" + server::RequestLine(read[0]) +
                    server::RequestLine(changed));

  // In a file of the second version every other line stays byte for byte, whatever it holds.
  const std::string foreign =
      "5\t9\t7\t2027-09-01\t2027-09-03\tabgelehnt\tx\tspäter\tchef\tgestern\tnein\tk\t\t\n";
  // The foreign line has words where the other lines have timestamps, so building it anew from
  // parsed values could alter it; it has to be carried over as bytes.
  dir.Write("VERKAUF.ANT", v2 + foreign);
  EXPECT_EQ(server::ChangeRequest(
                file, 1,
                [](TLeaveRequest& r, std::string&) {
                  r.State = TRequestState::Withdrawn;
                  return true;
                },
                changed, error),
            server::TRequestChange::Written);
  const std::string after = dir.Read("VERKAUF.ANT");
  // The inner find gives the end of the header, the outer one the end of request 1. The substring
  // behind that is the untouched line of request 2.
  EXPECT_EQ(after, server::kRequestsHeader + "\n" + server::RequestLine(changed) +
                       v2.substr(v2.find('\n', v2.find('\n') + 1) + 1) + foreign);

  // An id the file does not hold, and a change that refuses, write nothing.
  EXPECT_EQ(server::ChangeRequest(file, 3, approve, changed, error),
            server::TRequestChange::NotFound);
  EXPECT_EQ(server::ChangeRequest(
                file, 1,
                [](TLeaveRequest&, std::string& why) {
                  why = "nein";
                  return false;
                },
                changed, error),
            server::TRequestChange::Refused);
  EXPECT_EQ(error, "nein");
  // After a refusal, changed holds request 1 with the state stored by the withdrawal above.
  EXPECT_EQ(changed.State, TRequestState::Withdrawn) << "the request as the file holds it";
  EXPECT_EQ(dir.Read("VERKAUF.ANT"), after);
}

}  // namespace
