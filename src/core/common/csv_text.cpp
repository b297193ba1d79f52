// The text of a CSV file as spreadsheet programs write it.
#include "core/common/csv_text.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/text.h"

namespace zep {

bool CsvLineCursor::Next(std::string_view& line) {
  // The line end of the last line opens no line of its own, and an empty text has none.
  if (!lines_.Next(line) || (line.empty() && lines_.AtEnd())) return false;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

std::vector<std::string> CsvLines(const std::string& text) {
  std::vector<std::string> lines;
  CsvLineCursor cursor(text);
  for (std::string_view line; cursor.Next(line);) lines.emplace_back(line);
  return lines;
}

std::vector<std::string> SplitCsvLine(const std::string& line, char separator) {
  // Room for a field at every separator, so that a long line does not leave the list with
  // twice the room it needs; a separator within quotes makes this a field too many at most.
  std::vector<std::string> fields;
  fields.reserve(static_cast<size_t>(std::count(line.begin(), line.end(), separator)) + 1);
  fields.emplace_back();
  bool quoted = false;
  bool hadQuotes = false;  // the current field has had its quoted part
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    std::string& field = fields.back();
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"' && !hadQuotes && field.find_first_not_of(" \t") == std::string::npos) {
      field.clear();
      quoted = true;
      hadQuotes = true;
    } else if (c == separator) {
      fields.emplace_back();
      hadQuotes = false;
    } else {
      field += c;
    }
  }
  return fields;
}

namespace {

// How the bytes beyond ASCII of one line are written.
struct TLineEncoding {
  bool Utf8 = false;   // holds a well-formed UTF-8 sequence of two bytes or more
  bool Other = false;  // holds a byte beyond ASCII that is part of no such sequence
};

TLineEncoding EncodingOf(std::string_view line) {
  TLineEncoding found;
  for (size_t i = 0; i < line.size();) {
    const auto lead = static_cast<uint8_t>(line[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
    if (length > 0 && i + length <= line.size() && platform::IsValidUtf8(line.substr(i, length))) {
      found.Utf8 = true;
      i += length;
    } else {
      found.Other = true;
      ++i;
    }
  }
  return found;
}

std::string CsvTextFaultOf(std::string_view csv, char separator, int& faultLine) {
  size_t firstUtf8 = 0;   // the first line holding UTF-8
  size_t firstOther = 0;  // the first line holding other bytes beyond ASCII
  size_t number = 1;
  // A carriage return before the line end changes no fault: it is neither a quote nor beyond
  // ASCII.
  CsvLineCursor lines(csv);
  for (std::string_view line; lines.Next(line); ++number) {
    const std::string where = "Zeile " + std::to_string(number) + ": ";
    faultLine = static_cast<int>(number);
    if (line.find('\0') != std::string_view::npos) return where + "enthält ein NUL-Zeichen.";
    // A field that opens with a quote ends with its closing quote on the same line; ""
    // inside it stands for one quote, and a quote within an unquoted field is a character.
    bool quoted = false;
    bool fieldStart = true;
    for (size_t i = 0; i < line.size(); ++i) {
      const char c = line[i];
      if (quoted) {
        if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
          ++i;
        } else if (c == '"') {
          quoted = false;
        }
      } else if (c == separator) {
        fieldStart = true;
      } else if (c == '"' && fieldStart) {
        quoted = true;
        fieldStart = false;
      } else if (c != ' ' && c != '\t') {
        fieldStart = false;
      }
    }
    if (quoted) return where + "ein Anführungszeichen wird nicht geschlossen.";
    const TLineEncoding encoding = EncodingOf(line);
    if (encoding.Utf8 && encoding.Other) {
      return where + "UTF-8 und Windows-1252 gemischt; die Datei muss durchgehend eines sein.";
    }
    if (encoding.Utf8 && firstUtf8 == 0) firstUtf8 = number;
    if (encoding.Other && firstOther == 0) firstOther = number;
    if (firstUtf8 != 0 && firstOther != 0) {
      return firstUtf8 < firstOther ? where + "die Datei ist UTF-8, diese Zeile aber nicht."
                                    : where + "die Datei ist Windows-1252, diese Zeile aber UTF-8.";
    }
  }
  faultLine = 0;
  return std::string();
}

// The UTF-8 character that starts at byte at of text.
std::string CharacterAt(const std::string& text, size_t at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return text.substr(at, length);
}

}  // namespace

std::string CsvTextFault(const std::string& csv, char separator, int* line) {
  int faultLine = 0;
  std::string fault = CsvTextFaultOf(csv, separator, faultLine);
  if (line) *line = faultLine;
  return fault;
}

TCsvTable ReadCsvTable(const std::string& bytes, CsvSeparators separators, CsvCharset charset,
                       CsvBlankLines blankLines) {
  TCsvTable table;
  std::string_view text = bytes;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (separators == CsvSeparators::SemicolonOrTab) {
    CsvLineCursor cursor(text);
    for (std::string_view line; cursor.Next(line);) {
      if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
      if (line.find('\t') != std::string_view::npos && line.find(';') == std::string_view::npos)
        table.Separator = '\t';
      break;
    }
  }
  table.Error = CsvTextFaultOf(text, table.Separator, table.ErrorLine);
  if (!table.Error.empty()) return table;
  const bool utf8 = platform::IsValidUtf8(text);
  // A line of nothing but blanks and separators has no text; one with quotes may have none
  // either, which its fields tell.
  const bool passOver = blankLines == CsvBlankLines::PassOver;
  const std::string blanks = std::string(" \t\r") + table.Separator;
  auto mayHoldText = [&](int number, std::string_view line) {
    return !passOver || number == 1 || line.find_first_not_of(blanks) != std::string_view::npos;
  };
  // The list takes the room its lines need at once rather than growing to twice that.
  size_t count = 0;
  {
    CsvLineCursor cursor(text);
    int number = 1;
    for (std::string_view line; cursor.Next(line); ++number) count += mayHoldText(number, line);
  }
  table.Lines.reserve(count);
  CsvLineCursor cursor(text);
  int number = 1;
  for (std::string_view raw; cursor.Next(raw); ++number) {
    if (!mayHoldText(number, raw)) continue;
    std::string line(raw);
    if (utf8 && charset == CsvCharset::Windows1252) {
      const size_t lost = platform::FirstCharacterWithoutAnsi(line);
      if (lost != std::string::npos) {
        table.Lines = std::vector<TCsvLine>();
        table.ErrorLine = number;
        table.LostCharacter = CharacterAt(line, lost);
        table.Error = "Zeile " + std::to_string(number) + ": das Zeichen \"" + table.LostCharacter +
                      "\" gibt es in Windows-1252 nicht.";
        return table;
      }
      line = platform::Utf8ToAnsi(line);
    } else if (!utf8 && charset == CsvCharset::Utf8) {
      line = platform::AnsiToUtf8(line);
    }
    std::vector<std::string> fields = SplitCsvLine(line, table.Separator);
    if (passOver && number > 1 && std::all_of(fields.begin(), fields.end(), [](const auto& f) {
          return f.find_first_not_of(" \t\r") == std::string::npos;
        })) {
      continue;
    }
    table.Lines.push_back({number, std::move(fields)});
  }
  return table;
}

}  // namespace zep
