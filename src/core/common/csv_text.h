// The text of a CSV file as spreadsheet programs write it: its lines, the fields of a line, and
// the faults that make it unusable.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/common/separated_pieces.h"

namespace zep {

// The lines of a text without their line ends (LF or CRLF); a last line
// without a line end counts, an empty text has none.
std::vector<std::string> CsvLines(const std::string& text);

// The same lines one at a time, so that a reader need not hold a copy of every line at once:
// a file of a million empty lines would otherwise take tens of bytes for each of its bytes.
class CsvLineCursor {
 public:
  explicit CsvLineCursor(std::string_view text) : lines_(text, '\n') {}
  // The next line without its line end; false after the last. The line points into the text.
  bool Next(std::string_view& line);

 private:
  SeparatedPieces lines_;
};

// The fields of one line, split at separator. A field that starts with a
// double quote (after blanks) runs to the closing quote and may hold the
// separator, two double quotes in it standing for one; a double quote
// inside an unquoted field, as in O"Neil, is an ordinary character.
std::vector<std::string> SplitCsvLine(const std::string& line, char separator = ';');

// What makes the text of a CSV file unusable, with the line it is found in
// (UTF-8), or an empty text: a NUL byte, a quote that is not closed, or a
// file that is neither UTF-8 nor Windows-1252 throughout, which would
// otherwise be read as Windows-1252 and garble its UTF-8 lines ("MÃ¼ller").
// The line named is the first one that does not agree with those before it.
// line, when given, receives the number of that line (0 without a fault).
std::string CsvTextFault(const std::string& csv, char separator = ';', int* line = nullptr);

// Which separators a file may use: semicolons only, or, when the first line
// with text holds a tab and no semicolon, tabs.
enum class CsvSeparators { Semicolon, SemicolonOrTab };
// The character set the fields are given in.
enum class CsvCharset { Utf8, Windows1252 };

// One line of a CSV file with its number in the file (from 1).
struct TCsvLine {
  int Number = 0;
  std::vector<std::string> Fields;
};

// Whether a table keeps the lines without text after its first one: lines that are empty or hold
// nothing but blanks and separators. A reader that passes over them anyway need not hold them.
enum class CsvBlankLines { Keep, PassOver };

// The fields of a CSV file, or the first fault that makes it unusable.
struct TCsvTable {
  // Every line of the file in the file's order; with CsvBlankLines::PassOver only the first line
  // and those with text, each with its number in the file.
  std::vector<TCsvLine> Lines;
  char Separator = ';';
  // Empty when the file is usable; otherwise the fault with its line ("Zeile 3: ..."), UTF-8,
  // and Lines is empty.
  std::string Error;
  int ErrorLine = 0;
  // With Windows1252, the character (UTF-8) of line ErrorLine that Windows-1252 cannot hold.
  std::string LostCharacter;
};

// Reads the bytes of a CSV file: a UTF-8 byte order mark is passed over, the
// text is UTF-8 when it is valid UTF-8 and Windows-1252 otherwise (a file that
// mixes the two is refused as CsvTextFault refuses it), and the
// fields are converted to charset.
TCsvTable ReadCsvTable(const std::string& bytes, CsvSeparators separators, CsvCharset charset,
                       CsvBlankLines blankLines = CsvBlankLines::Keep);

}  // namespace zep
