// The text of CSV files: splitting a line into fields, and reading a whole file with its
// separator, character set and first fault.
#include "core/common/csv_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zep {
namespace {

using Fields = std::vector<std::string>;

TEST(CsvText, SplitLineTakesQuotesAsSpreadsheetsWriteThem) {
  struct Case {
    const char* line;
    char separator;
    Fields fields;
  };
  const Case cases[] = {
      {"", ';', {""}},
      {"a", ';', {"a"}},
      {"a;b;c", ';', {"a", "b", "c"}},
      {";;", ';', {"", "", ""}},
      {"a;", ';', {"a", ""}},
      {" a ; b ", ';', {" a ", " b "}},
      // A quoted field may hold the separator, and "" stands for one quote in it.
      {"\"Sa;So\";x", ';', {"Sa;So", "x"}},
      {"\"er sagte \"\"ja\"\"\"", ';', {"er sagte \"ja\""}},
      {"\"\"", ';', {""}},
      // Blanks before the opening quote are dropped; text after the closing one is kept.
      {"  \"a;b\"", ';', {"a;b"}},
      {"\"a\"b;c", ';', {"ab", "c"}},
      // A quote inside an unquoted field is an ordinary character.
      {"O\"Neil;x", ';', {"O\"Neil", "x"}},
      // Only the chosen separator separates.
      {"a\tb;c", '\t', {"a", "b;c"}},
      {"a,b", ';', {"a,b"}},
      // A quote that is not closed runs to the end of the line.
      {"\"a;b", ';', {"a;b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(SplitCsvLine(c.line, c.separator), c.fields);
  }
}

TEST(CsvText, TableChoosesTheSeparatorByTheFirstLineWithText) {
  struct Case {
    const char* bytes;
    CsvSeparators separators;
    char separator;
  };
  const Case cases[] = {
      {"a\tb\n", CsvSeparators::SemicolonOrTab, '\t'},
      {"\n  \na\tb\n", CsvSeparators::SemicolonOrTab, '\t'},
      {"a\tb;c\n", CsvSeparators::SemicolonOrTab, ';'},
      {"a;b\nc\td\n", CsvSeparators::SemicolonOrTab, ';'},
      {"a\tb\n", CsvSeparators::Semicolon, ';'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const TCsvTable table = ReadCsvTable(c.bytes, c.separators, CsvCharset::Utf8);
    EXPECT_EQ(table.Error, "");
    EXPECT_EQ(table.Separator, c.separator);
  }
}

TEST(CsvText, TableKeepsEveryLineWithItsNumberInTheWantedCharacterSet) {
  // UTF-8 with a byte order mark and CRLF line ends, read as Windows-1252 and as UTF-8.
  const std::string utf8 = "\xEF\xBB\xBFName;Ort\r\n\r\nM\xC3\xBCller;K\xC3\xB6ln\r\n";
  const TCsvTable ansi = ReadCsvTable(utf8, CsvSeparators::Semicolon, CsvCharset::Windows1252);
  ASSERT_EQ(ansi.Error, "");
  ASSERT_EQ(ansi.Lines.size(), 3u);
  EXPECT_EQ(ansi.Lines[0].Fields, (Fields{"Name", "Ort"}));
  EXPECT_EQ(ansi.Lines[1].Number, 2);
  EXPECT_EQ(ansi.Lines[1].Fields, (Fields{""}));
  EXPECT_EQ(ansi.Lines[2].Number, 3);
  EXPECT_EQ(ansi.Lines[2].Fields, (Fields{"M\xFCller", "K\xF6ln"}));

  // A Windows-1252 file read as UTF-8.
  const TCsvTable back =
      ReadCsvTable("M\xFCller;K\xF6ln", CsvSeparators::Semicolon, CsvCharset::Utf8);
  ASSERT_EQ(back.Lines.size(), 1u);
  EXPECT_EQ(back.Lines[0].Fields, (Fields{"M\xC3\xBCller", "K\xC3\xB6ln"}));
}

TEST(CsvText, LinesEndAtLfOrCrlfAndTheCursorGivesTheSame) {
  struct Case {
    std::string text;
    Fields lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"\n", {""}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      // Only the CR before a line end belongs to it.
      {"a\rb\r\r\n", {"a\rb\r"}},
      {"a\n\n", {"a", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CsvLines(c.text), c.lines);
    Fields walked;
    CsvLineCursor cursor(c.text);
    for (std::string_view line; cursor.Next(line);) walked.emplace_back(line);
    EXPECT_EQ(walked, c.lines);
  }
}

TEST(CsvText, TablePassesOverLinesWithoutTextWhenAskedAndKeepsTheNumbers) {
  // The first line stays without text, since it names the columns; a later line of blanks,
  // separators or empty quoted fields alone has none.
  const std::string bytes = "\n a;b\n\n  ;\t; \r\n\"\";\" \"\nc;\"\"\n;;x\n";
  const TCsvTable passed =
      ReadCsvTable(bytes, CsvSeparators::Semicolon, CsvCharset::Utf8, CsvBlankLines::PassOver);
  ASSERT_EQ(passed.Error, "");
  const std::vector<std::pair<int, Fields>> expected = {
      {1, {""}}, {2, {" a", "b"}}, {6, {"c", ""}}, {7, {"", "", "x"}}};
  ASSERT_EQ(passed.Lines.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(passed.Lines[i].Number, expected[i].first);
    EXPECT_EQ(passed.Lines[i].Fields, expected[i].second);
  }
  // Kept, every line is there.
  const TCsvTable kept = ReadCsvTable(bytes, CsvSeparators::Semicolon, CsvCharset::Utf8);
  ASSERT_EQ(kept.Lines.size(), 7u);
  EXPECT_EQ(kept.Lines[3].Fields, (Fields{"  ", "\t", " "}));
  EXPECT_EQ(kept.Lines[6].Number, 7);
}

TEST(CsvText, TableRefusesItsFirstFaultWithTheLine) {
  struct Case {
    std::string bytes;
    std::string error;
    int line;
    std::string lost;
  };
  const Case cases[] = {
      {"a;b\nc;\"d\n", "Zeile 2: ein Anführungszeichen wird nicht geschlossen.", 2, ""},
      {std::string("a\nb\nc\0d\n", 8), "Zeile 3: enthält ein NUL-Zeichen.", 3, ""},
      // UTF-8 in line 1, Windows-1252 in line 3: the first line that is not UTF-8 is named.
      {"K\xC3\xB6ln\nx\nK\xF6ln\nK\xF6ln\n",
       "Zeile 3: die Datei ist UTF-8, diese Zeile aber nicht.", 3, ""},
      // A character that Windows-1252 lacks, when the fields are wanted in Windows-1252.
      {"a\nb;\xC4\xB1\n", "Zeile 2: das Zeichen \"\xC4\xB1\" gibt es in Windows-1252 nicht.", 2,
       "\xC4\xB1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const TCsvTable table =
        ReadCsvTable(c.bytes, CsvSeparators::Semicolon, CsvCharset::Windows1252);
    EXPECT_EQ(table.Error, c.error);
    EXPECT_EQ(table.ErrorLine, c.line);
    EXPECT_EQ(table.LostCharacter, c.lost);
    EXPECT_TRUE(table.Lines.empty());
  }
}

}  // namespace
}  // namespace zep
