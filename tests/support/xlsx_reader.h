// Test support: an XLSX workbook unpacked with libarchive and its cells read back from the sheet
// XML, as a spreadsheet program sees them. A test that includes it links libarchive.
#pragma once

#include <archive.h>
#include <archive_entry.h>

#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// The members of a ZIP archive by name.
inline std::map<std::string, std::string> Unzip(const std::string& bytes) {
  std::map<std::string, std::string> members;
  archive* a = archive_read_new();
  archive_read_support_format_zip(a);
  if (archive_read_open_memory(a, bytes.data(), bytes.size()) != ARCHIVE_OK) {
    archive_read_free(a);
    return members;
  }
  archive_entry* entry = nullptr;
  while (archive_read_next_header(a, &entry) == ARCHIVE_OK) {
    std::string& text = members[archive_entry_pathname(entry)];
    char buffer[8192];
    for (la_ssize_t n; (n = archive_read_data(a, buffer, sizeof buffer)) > 0;)
      text.append(buffer, n);
  }
  archive_read_free(a);
  return members;
}

inline std::vector<std::smatch> AllMatches(const std::string& text, const std::regex& re) {
  std::vector<std::smatch> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    found.push_back(*it);
  return found;
}

// One cell as a spreadsheet program reads it: its text (shared strings
// resolved), its fill colour (RRGGBB, empty for none) and whether it is underlined.
struct Cell {
  std::string text;
  std::string fill;
  bool underlined = false;
};

// A workbook read back from its XML: the cells of each sheet by reference ("B5").
class Workbook {
 public:
  explicit Workbook(const std::string& bytes) : files(Unzip(bytes)) {
    for (const std::smatch& m :
         AllMatches(files["xl/sharedStrings.xml"], std::regex("<si><t[^>]*>([^<]*)</t></si>")))
      strings_.push_back(m[1]);
    const std::string& styles = files["xl/styles.xml"];
    std::vector<std::string> fills;
    const std::string fillList = Between(styles, "<fills", "</fills>");
    for (const std::smatch& m : AllMatches(fillList, std::regex("<fill>(.*?)</fill>"))) {
      std::smatch colour;
      const std::string inner = m[1];
      fills.push_back(
          std::regex_search(inner, colour, std::regex("fgColor rgb=\"FF([0-9A-F]{6})\""))
              ? std::string(colour[1])
              : std::string());
    }
    // The matches point into the text they were found in, so each text is held in a local.
    std::vector<bool> underlined;
    const std::string fontList = Between(styles, "<fonts", "</fonts>");
    for (const std::smatch& m : AllMatches(fontList, std::regex("<font>(.*?)</font>")))
      underlined.push_back(std::string(m[1]).find("<u/>") != std::string::npos);
    const std::string formatList = Between(styles, "<cellXfs", "</cellXfs>");
    for (const std::smatch& m :
         AllMatches(formatList, std::regex("<xf [^>]*fontId=\"(\\d+)\" fillId=\"(\\d+)\""))) {
      styles_.push_back({fills.at(std::stoul(m[2])), underlined.at(std::stoul(m[1]))});
    }
  }

  // The cells of sheet n (1-based).
  std::map<std::string, Cell> Cells(int n) {
    std::map<std::string, Cell> cells;
    const std::string& xml = files["xl/worksheets/sheet" + std::to_string(n) + ".xml"];
    const std::regex cell(
        "<c r=\"([A-Z]+\\d+)\"(?: s=\"(\\d+)\")?(?: t=\"(\\w+)\")?(?:/>|>(.*?)</c>)");
    for (const std::smatch& m : AllMatches(xml, cell)) {
      Cell c;
      if (m[2].matched) {
        const auto& [fill, under] = styles_.at(std::stoul(m[2]));
        c.fill = fill;
        c.underlined = under;
      }
      std::smatch value;
      const std::string inner = m[4];
      if (std::regex_search(inner, value, std::regex("<v>([^<]*)</v>"))) {
        c.text = m[3] == "s" ? strings_.at(std::stoul(value[1])) : std::string(value[1]);
      }
      cells[m[1]] = c;
    }
    return cells;
  }

  std::map<std::string, std::string> files;

 private:
  static std::string Between(const std::string& text, const std::string& from,
                             const std::string& to) {
    const size_t a = text.find(from);
    const size_t b = text.find(to, a == std::string::npos ? 0 : a);
    return a == std::string::npos || b == std::string::npos ? std::string() : text.substr(a, b - a);
  }
  std::vector<std::string> strings_;
  std::vector<std::pair<std::string, bool>> styles_;
};

// The spreadsheet's name of a column counted from 0: 0 is A, 26 is AA.
inline std::string Column(int index) {
  std::string name;
  for (++index; index > 0; index = (index - 1) / 26)
    name.insert(name.begin(), static_cast<char>('A' + (index - 1) % 26));
  return name;
}

}  // namespace testing_support
