// Profile (INI) files read and written the way the Windows profile functions do.
#include "platform/profile.h"

#include <climits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"

namespace platform {

namespace {

struct Line {
  std::string text;    // without its line ending
  std::string ending;  // "\r\n", "\n" or "" for a last line without one
};

struct ProfileFile {
  std::string raw;  // the bytes on disk
  std::vector<Line> lines;
  std::string newline = "\r\n";  // the line ending of new lines
};

// Blanks around names and values: white space, a stray carriage return, and the end-of-file
// mark 0x1A that DOS editors leave behind, as the Windows profile functions treat them.
bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\x1A';
}

std::string_view Trim(std::string_view s) {
  size_t b = 0;
  size_t e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

bool IsAsciiOnly(std::string_view s) {
  for (const char c : s) {
    if (static_cast<uint8_t>(c) >= 0x80) return false;
  }
  return true;
}

// The text of the file in Windows-1252, split into lines. A file that is
// well-formed UTF-8 and holds characters beyond ASCII was written by a
// UTF-8 editor and is read as such.
// readable is false when the file exists but could not be read.
ProfileFile Load(const std::string& name, bool* readable = nullptr) {
  ProfileFile file;
  const int code = ReadWholeFile(name, file.raw);
  if (code != dos::kOk) file.raw.clear();
  if (readable) {
    *readable = code == dos::kOk || code == dos::kFileNotFound || code == dos::kPathNotFound;
  }
  std::string text = file.raw;
  if (!IsAsciiOnly(text) && IsValidUtf8(text)) {
    // A byte order mark is no part of the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    text = Utf8ToAnsi(text);
  }
  size_t pos = 0;
  bool endingChosen = false;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    Line line;
    if (end == std::string::npos) {
      line.text = text.substr(pos);
      pos = text.size();
    } else {
      line.text = text.substr(pos, end - pos);
      line.ending = "\n";
      if (!line.text.empty() && line.text.back() == '\r') {
        line.text.pop_back();
        line.ending = "\r\n";
      }
      pos = end + 1;
      if (!endingChosen) {
        file.newline = line.ending;
        endingChosen = true;
      }
    }
    file.lines.push_back(std::move(line));
  }
  return file;
}

// The name of a section header line, or nothing for any other line. A line that opens a
// bracket without closing it is no section header.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line[0] != '[') return std::nullopt;
  line.remove_prefix(1);
  const size_t close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(0, close));
}

// The key and value of an entry line, or nothing for a comment or any other line.
bool SplitEntry(std::string_view line, std::string_view& key, std::string_view& value) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed[0] == ';' || SectionName(trimmed)) return false;
  const size_t eq = trimmed.find('=');
  if (eq == std::string_view::npos) return false;
  key = Trim(trimmed.substr(0, eq));
  value = Trim(trimmed.substr(eq + 1));
  return !key.empty();
}

// The lines of the first section of that name: the index of its header
// line and one past its last line; nothing when it is missing.
bool FindSection(const ProfileFile& file, std::string_view section, size_t& header, size_t& end) {
  const std::string_view wanted = Trim(section);
  for (size_t i = 0; i < file.lines.size(); ++i) {
    const auto name = SectionName(file.lines[i].text);
    if (!name || AnsiCompareNoCase(*name, wanted) != 0) continue;
    header = i;
    end = i + 1;
    while (end < file.lines.size() && !SectionName(file.lines[end].text)) ++end;
    return true;
  }
  return false;
}

// The line of the first entry of that key in the section's lines.
std::optional<size_t> FindKey(const ProfileFile& file, size_t begin, size_t end,
                              std::string_view key) {
  const std::string_view wanted = Trim(key);
  for (size_t i = begin; i < end; ++i) {
    std::string_view k, v;
    if (SplitEntry(file.lines[i].text, k, v) && AnsiCompareNoCase(k, wanted) == 0) return i;
  }
  return std::nullopt;
}

// A text that goes into one line: cut at the first line break, so that a
// value can never add lines of its own to the file.
std::string OneLine(std::string_view s) {
  const size_t cut = s.find_first_of("\r\n");
  return std::string(cut == std::string_view::npos ? s : s.substr(0, cut));
}

}  // namespace

std::string GetProfileString(const std::string& file, const std::string& section,
                             const std::string& key, const std::string& def) {
  const ProfileFile profile = Load(ResolvePath(file));
  size_t header = 0, end = 0;
  if (!FindSection(profile, section, header, end)) return def;
  const auto line = FindKey(profile, header + 1, end, key);
  if (!line) return def;
  std::string_view k, v;
  SplitEntry(profile.lines[*line].text, k, v);
  return std::string(v);
}

int GetProfileInt(const std::string& file, const std::string& section, const std::string& key,
                  int def) {
  const std::string text = GetProfileString(file, section, key, std::string());
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return def;
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  return static_cast<int>(value);
}

bool WriteProfileString(const std::string& file, const std::string& section, const std::string& key,
                        const std::string& value) {
  const std::string name = ResolvePath(file);
  // A file that is there but cannot be read is not rewritten: its other entries would be lost.
  bool readable = true;
  ProfileFile profile = Load(name, &readable);
  if (!readable) return false;
  const std::string sectionText = OneLine(Trim(section));
  const std::string keyText = OneLine(Trim(key));
  const std::string valueText = OneLine(value);
  if (keyText.empty()) return false;

  size_t header = 0, end = 0;
  if (FindSection(profile, sectionText, header, end)) {
    if (const auto line = FindKey(profile, header + 1, end, keyText)) {
      std::string_view k, v;
      SplitEntry(profile.lines[*line].text, k, v);
      profile.lines[*line].text = std::string(k) + "=" + valueText;
    } else {
      // The new entry follows the section's last line that is not blank,
      // so blank lines before the next section stay where they are.
      size_t after = header;
      for (size_t i = header + 1; i < end; ++i) {
        if (!Trim(profile.lines[i].text).empty()) after = i;
      }
      if (profile.lines[after].ending.empty()) profile.lines[after].ending = profile.newline;
      profile.lines.insert(profile.lines.begin() + static_cast<long>(after) + 1,
                           Line{keyText + "=" + valueText, profile.newline});
    }
  } else {
    if (!profile.lines.empty()) {
      Line& last = profile.lines.back();
      if (last.ending.empty()) last.ending = profile.newline;
      if (!Trim(last.text).empty()) profile.lines.push_back(Line{"", profile.newline});
    }
    profile.lines.push_back(Line{"[" + sectionText + "]", profile.newline});
    profile.lines.push_back(Line{keyText + "=" + valueText, profile.newline});
  }

  std::string bytes;
  bytes.reserve(profile.raw.size() + keyText.size() + valueText.size() + 4);
  for (const Line& line : profile.lines) bytes += line.text + line.ending;
  if (bytes == profile.raw && FileExists(name)) return true;
  return AtomicWriteFile(name, bytes) == dos::kOk;
}

bool WriteProfileInt(const std::string& file, const std::string& section, const std::string& key,
                     int value) {
  return WriteProfileString(file, section, key, std::to_string(value));
}

}  // namespace platform
