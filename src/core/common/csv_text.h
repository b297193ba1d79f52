// The text of a CSV file as spreadsheet programs write it: its lines, the fields of a line, and
// the faults that make it unusable.
#pragma once

#include <string>
#include <vector>

namespace zep {

// The lines of a text without their line ends (LF or CRLF); a last line
// without a line end counts, an empty text has none.
std::vector<std::string> CsvLines(const std::string& text);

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
std::string CsvTextFault(const std::string& csv, char separator = ';');

}  // namespace zep
