// The text of a CSV file as spreadsheet programs write it.
#include "core/common/csv_text.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/text.h"

namespace zep {

std::vector<std::string> CsvLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::vector<std::string> SplitCsvLine(const std::string& line, char separator) {
  std::vector<std::string> fields(1);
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

std::string CsvTextFaultOf(const std::string& csv, char separator, int& faultLine) {
  size_t firstUtf8 = 0;   // the first line holding UTF-8
  size_t firstOther = 0;  // the first line holding other bytes beyond ASCII
  size_t number = 1;
  for (size_t start = 0; start < csv.size(); ++number) {
    size_t end = csv.find('\n', start);
    if (end == std::string::npos) end = csv.size();
    const std::string_view line(csv.data() + start, end - start);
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
    start = end + 1;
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

TCsvTable ReadCsvTable(const std::string& bytes, CsvSeparators separators, CsvCharset charset) {
  TCsvTable table;
  std::string text = bytes;
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  const std::vector<std::string> lines = CsvLines(text);
  if (separators == CsvSeparators::SemicolonOrTab) {
    for (const std::string& line : lines) {
      if (line.find_first_not_of(" \t") == std::string::npos) continue;
      if (line.find('\t') != std::string::npos && line.find(';') == std::string::npos)
        table.Separator = '\t';
      break;
    }
  }
  table.Error = CsvTextFault(text, table.Separator, &table.ErrorLine);
  if (!table.Error.empty()) return table;
  const bool utf8 = platform::IsValidUtf8(text);
  for (size_t n = 0; n < lines.size(); ++n) {
    std::string line = lines[n];
    if (utf8 && charset == CsvCharset::Windows1252) {
      const size_t lost = platform::FirstCharacterWithoutAnsi(line);
      if (lost != std::string::npos) {
        table.Lines.clear();
        table.ErrorLine = static_cast<int>(n + 1);
        table.LostCharacter = CharacterAt(line, lost);
        table.Error = "Zeile " + std::to_string(n + 1) + ": das Zeichen \"" + table.LostCharacter +
                      "\" gibt es in Windows-1252 nicht.";
        return table;
      }
      line = platform::Utf8ToAnsi(line);
    } else if (!utf8 && charset == CsvCharset::Utf8) {
      line = platform::AnsiToUtf8(line);
    }
    table.Lines.push_back({static_cast<int>(n + 1), SplitCsvLine(line, table.Separator)});
  }
  return table;
}

}  // namespace zep
