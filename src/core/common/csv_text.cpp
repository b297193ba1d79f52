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

std::string CsvTextFault(const std::string& csv, char separator) {
  size_t firstNotUtf8 = 0;
  bool someUtf8 = false;
  size_t number = 1;
  for (size_t start = 0; start < csv.size(); ++number) {
    size_t end = csv.find('\n', start);
    if (end == std::string::npos) end = csv.size();
    const std::string_view line(csv.data() + start, end - start);
    const std::string where = "Zeile " + std::to_string(number) + ": ";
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
    const bool ascii = std::all_of(line.begin(), line.end(),
                                   [](char c) { return static_cast<uint8_t>(c) < 0x80; });
    if (!ascii) {
      if (platform::IsValidUtf8(line)) {
        someUtf8 = true;
      } else if (firstNotUtf8 == 0) {
        firstNotUtf8 = number;
      }
    }
    start = end + 1;
  }
  if (someUtf8 && firstNotUtf8 != 0) {
    return "Zeile " + std::to_string(firstNotUtf8) +
           ": die Datei ist UTF-8, diese Zeile aber nicht.";
  }
  return std::string();
}

}  // namespace zep
