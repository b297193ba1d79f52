// Profile (INI) files read and written the way the Windows profile functions do.
#include "platform/profile.h"

#include <sys/stat.h>

#include <climits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"

namespace platform {

namespace {

// The largest settings file that is read; a real one holds a few kilobytes.
constexpr uint64_t kMaxProfileSize = 16ull << 20;

struct Line {
  std::string raw;     // the line's bytes as on disk, without its line ending
  std::string text;    // the same in Windows-1252
  std::string ending;  // "\r\n", "\n" or "" for a last line without one
};

struct ProfileFile {
  std::vector<Line> lines;
  std::string newline = "\r\n";  // the line ending of new lines
  bool utf8 = false;             // read as UTF-8, and so written
  bool readable = true;          // false when the file is there but could not be read
  // The header line of the first section of each name (in capitals), so that a large file
  // is not searched line by line for every key.
  std::unordered_map<std::string, size_t> sections;
};

std::optional<std::string_view> SectionName(std::string_view line);

void IndexSections(ProfileFile& file) {
  file.sections.clear();
  for (size_t i = 0; i < file.lines.size(); ++i) {
    if (const auto name = SectionName(file.lines[i].text))
      file.sections.emplace(AnsiUpper(*name), i);
  }
}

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

// The lines of the file. A file that is well-formed UTF-8 and holds characters beyond ASCII
// was written by a UTF-8 editor and is read as such; every line keeps its own bytes, so that
// writing one entry leaves the bytes of every other line as they were.
std::shared_ptr<ProfileFile> Parse(const std::string& raw) {
  auto file = std::make_shared<ProfileFile>();
  file->utf8 = !IsAsciiOnly(raw) && IsValidUtf8(raw);
  size_t pos = 0;
  bool endingChosen = false;
  while (pos < raw.size()) {
    size_t end = raw.find('\n', pos);
    Line line;
    if (end == std::string::npos) {
      line.raw = raw.substr(pos);
      pos = raw.size();
    } else {
      line.raw = raw.substr(pos, end - pos);
      line.ending = "\n";
      if (!line.raw.empty() && line.raw.back() == '\r') {
        line.raw.pop_back();
        line.ending = "\r\n";
      }
      pos = end + 1;
      if (!endingChosen) {
        file->newline = line.ending;
        endingChosen = true;
      }
    }
    std::string_view bytes = line.raw;
    // A byte order mark is no part of the first line's text.
    if (file->utf8 && file->lines.empty() && bytes.starts_with("\xEF\xBB\xBF"))
      bytes.remove_prefix(3);
    line.text = file->utf8 ? Utf8ToAnsi(bytes) : std::string(bytes);
    file->lines.push_back(std::move(line));
  }
  IndexSections(*file);
  return file;
}

// What tells whether a file changed on disk since it was read.
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  struct timespec modified {};
  bool operator==(const FileStamp& o) const {
    return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
           modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
  }
};

FileStamp StampOf(const std::string& name) {
  FileStamp stamp;
  struct stat st;
  if (::stat(name.c_str(), &st) != 0) return stamp;
  stamp.exists = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.size = st.st_size;
  stamp.modified = st.st_mtim;
  return stamp;
}

struct CacheEntry {
  FileStamp stamp;
  std::shared_ptr<const ProfileFile> file;
};

// The files read so far, each parsed once and kept until it changes on disk. What it holds
// is the disk's, the same for every engine context of the process, so the process keeps one
// cache; its entries are never changed, only replaced, under the mutex.
class ProfileCache {
 public:
  std::shared_ptr<const ProfileFile> Find(const std::string& name, const FileStamp& stamp) {
    std::lock_guard<std::mutex> guard(mutex_);
    const auto hit = entries_.find(name);
    return hit != entries_.end() && hit->second.stamp == stamp ? hit->second.file : nullptr;
  }
  void Put(const std::string& name, const FileStamp& stamp,
           std::shared_ptr<const ProfileFile> file) {
    std::lock_guard<std::mutex> guard(mutex_);
    entries_[name] = CacheEntry{stamp, std::move(file)};
  }
  void Drop(const std::string& name) {
    std::lock_guard<std::mutex> guard(mutex_);
    entries_.erase(name);
  }

 private:
  std::mutex mutex_;
  std::map<std::string, CacheEntry> entries_;
};

ProfileCache& Cache() {
  static ProfileCache cache;
  return cache;
}

std::shared_ptr<const ProfileFile> Load(const std::string& name) {
  const FileStamp stamp = StampOf(name);
  if (std::shared_ptr<const ProfileFile> hit = Cache().Find(name, stamp)) return hit;
  std::string raw;
  const int code = stamp.exists ? ReadWholeFile(name, raw, kMaxProfileSize) : dos::kFileNotFound;
  std::shared_ptr<ProfileFile> file = Parse(code == dos::kOk ? raw : std::string());
  file->readable = code == dos::kOk || code == dos::kFileNotFound || code == dos::kPathNotFound;
  // A file that could not be read is tried again next time.
  if (file->readable) {
    Cache().Put(name, stamp, file);
  } else {
    Cache().Drop(name);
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
  const auto found = file.sections.find(AnsiUpper(Trim(section)));
  if (found == file.sections.end()) return false;
  header = found->second;
  end = header + 1;
  while (end < file.lines.size() && !SectionName(file.lines[end].text)) ++end;
  return true;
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

std::string Bytes(const ProfileFile& file) {
  std::string bytes;
  for (const Line& line : file.lines) bytes += line.raw + line.ending;
  return bytes;
}

}  // namespace

std::string GetProfileString(const std::string& file, const std::string& section,
                             const std::string& key, const std::string& def) {
  const std::shared_ptr<const ProfileFile> profile = Load(ResolvePath(file));
  size_t header = 0, end = 0;
  if (!FindSection(*profile, section, header, end)) return def;
  const auto line = FindKey(*profile, header + 1, end, key);
  if (!line) return def;
  std::string_view k, v;
  SplitEntry(profile->lines[*line].text, k, v);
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
  const std::shared_ptr<const ProfileFile> loaded = Load(name);
  // A file that is there but cannot be read is not rewritten: its other entries would be lost.
  if (!loaded->readable) return false;
  const std::string sectionText = OneLine(Trim(section));
  const std::string keyText = OneLine(Trim(key));
  const std::string valueText = OneLine(value);
  if (keyText.empty()) return false;

  ProfileFile profile = *loaded;
  // The lines this write makes or changes; every other line keeps its bytes.
  std::vector<size_t> changed;
  auto insertLine = [&](size_t at, std::string text) {
    profile.lines.insert(profile.lines.begin() + static_cast<long>(at),
                         Line{std::string(), std::move(text), profile.newline});
    for (size_t& c : changed) {
      if (c >= at) ++c;
    }
    changed.push_back(at);
  };
  size_t header = 0, end = 0;
  if (FindSection(profile, sectionText, header, end)) {
    if (const auto line = FindKey(profile, header + 1, end, keyText)) {
      std::string_view k, v;
      SplitEntry(profile.lines[*line].text, k, v);
      profile.lines[*line].text = std::string(k) + "=" + valueText;
      changed.push_back(*line);
    } else {
      // The new entry follows the section's last line that is not blank,
      // so blank lines before the next section stay where they are.
      size_t after = header;
      for (size_t i = header + 1; i < end; ++i) {
        if (!Trim(profile.lines[i].text).empty()) after = i;
      }
      if (profile.lines[after].ending.empty()) profile.lines[after].ending = profile.newline;
      insertLine(after + 1, keyText + "=" + valueText);
    }
  } else {
    if (!profile.lines.empty()) {
      Line& last = profile.lines.back();
      if (last.ending.empty()) last.ending = profile.newline;
      if (!Trim(last.text).empty()) insertLine(profile.lines.size(), std::string());
    }
    insertLine(profile.lines.size(), "[" + sectionText + "]");
    insertLine(profile.lines.size(), keyText + "=" + valueText);
  }

  // The changed lines are written in the file's own character set. A file in Windows-1252
  // whose bytes would then happen to be well-formed UTF-8 would be read back as UTF-8 and
  // garbled, so in that case the changed lines are written in UTF-8, as it will be read.
  auto encode = [&](bool utf8) {
    for (const size_t i : changed) {
      profile.lines[i].raw = utf8 ? AnsiToUtf8(profile.lines[i].text) : profile.lines[i].text;
    }
  };
  encode(profile.utf8);
  std::string bytes = Bytes(profile);
  if (!profile.utf8 && !IsAsciiOnly(bytes) && IsValidUtf8(bytes)) {
    encode(true);
    bytes = Bytes(profile);
  }
  if (bytes == Bytes(*loaded) && FileExists(name)) return true;
  if (AtomicWriteFile(name, bytes) != dos::kOk) {
    Cache().Drop(name);
    return false;
  }
  // What was written is what the next read would find.
  Cache().Put(name, StampOf(name), Parse(bytes));
  return true;
}

bool WriteProfileInt(const std::string& file, const std::string& section, const std::string& key,
                     int value) {
  return WriteProfileString(file, section, key, std::to_string(value));
}

}  // namespace platform
