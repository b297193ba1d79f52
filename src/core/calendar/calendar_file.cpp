// The calendar definition file: finding it, reading it, writing it back.
//
// The file is a 75-byte header, the weekday names, the month names, the
// holiday names (each a length byte and characters in the DOS character set)
// and the 11-byte rules of the holidays. Every count of the header is checked
// against the bytes that are really there before anything is taken from them,
// so a damaged file ends in a message, never in a crash or a huge allocation.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "core/calendar/calendar.h"
#include "core/common/file_services.h"
#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/separated_pieces.h"
#include "core/common/texts.h"
#include "core/common/wait.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/user_files.h"

namespace zep {

namespace {

// The largest file a calendar can be: 255 weekday and 255 month names and
// 32767 holidays, every name 255 characters long. Bytes beyond the last
// rule are never read, so no more than this is taken from any file.
constexpr size_t kMaxFileSize =
    TCalendarHeader::kSize + (255 + 255) * 256 + 32767 * (256 + THolidayRule::kSize);

// Reads at most maxBytes from the start of a file; a DOS code, 0 on success.
int ReadFilePrefix(const std::string& name, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  int openCode = platform::dos::kOk;
  std::FILE* f = platform::OpenStreamForReading(name, openCode);
  if (!f) return openCode;
  char buffer[65536];
  int code = platform::dos::kOk;
  while (bytes.size() < maxBytes) {
    const size_t want = std::min(sizeof buffer, maxBytes - bytes.size());
    const size_t got = std::fread(buffer, 1, want, f);
    bytes.append(buffer, got);
    if (got < want) {
      if (std::ferror(f)) code = platform::dos::kReadError;
      break;
    }
  }
  std::fclose(f);
  return code;
}

std::string Message(Text id, const std::string& argument) {
  return Format(GetText(id), argument);
}

}  // namespace

std::string_view CalendarSignature() {
  static const std::string signature =
      std::string(1, '\x41') + " Ferienwerk Kalender-Definitionsdatei: Feiertagsregeln und Namen" +
      "\x1A";
  return signature;
}

TCalendarHeader::TCalendarHeader() {
  const std::string_view s = CalendarSignature();
  std::copy(s.begin(), s.end(), Signature.begin());
}

bool TCalendarHeader::HasSignature() const {
  return std::string_view(Signature.data(), Signature.size()) == CalendarSignature();
}

void TCalendarHeader::Write(platform::ByteWriter& out) const {
  out.Bytes(std::string_view(Signature.data(), Signature.size()));
  out.U8(static_cast<uint8_t>(Kind));
  out.U8(WeekdayCount);
  out.U8(MonthCount);
  out.I16(HolidayCount);
  out.U8(WeekendDay1);
  out.U8(WeekendActive1);
  out.U8(WeekendDay2);
  out.U8(WeekendActive2);
}

TCalendarHeader TCalendarHeader::Read(platform::ByteReader& in) {
  TCalendarHeader h;
  if (!in.Need(kSize)) return h;
  const std::string signature = in.Bytes(kSignatureSize);
  std::copy(signature.begin(), signature.end(), h.Signature.begin());
  h.Kind = static_cast<char>(in.U8());
  h.WeekdayCount = in.U8();
  h.MonthCount = in.U8();
  h.HolidayCount = in.I16();
  h.WeekendDay1 = in.U8();
  h.WeekendActive1 = in.U8();
  h.WeekendDay2 = in.U8();
  h.WeekendActive2 = in.U8();
  return h;
}

// ---- Finding the file ---------------------------------------------------

std::string FindCalendarFile(const std::string& name) {
  if (name.empty()) return std::string();
  std::string wanted = name;
  if (platform::ExtensionPart(wanted).empty()) wanted += ".KDF";
  auto existing = [](const std::string& path) {
    const std::string resolved = platform::ResolvePath(path);
    return platform::FileExists(resolved) ? resolved : std::string();
  };
  if (std::string hit = existing(wanted); !hit.empty()) return platform::ExpandPath(hit);
  if (wanted.front() == '/') return std::string();
  // Then the user's own calendars when the program directory is not the user's to write,
  // the program directory and the directories of PATH, in order.
  std::vector<std::string> dirs;
  if (!platform::ProgramDirectoryIsWritable()) dirs.push_back(platform::UserDataDirectory());
  dirs.push_back(platform::ProgramDirectory());
  if (const char* path = std::getenv("PATH")) {
    SeparatedPieces pieces(path, ':');
    for (std::string_view dir; pieces.Next(dir);)
      if (!dir.empty()) dirs.emplace_back(dir);
  }
  for (std::string dir : dirs) {
    if (dir.empty()) continue;
    if (dir.back() != '/') dir += '/';
    if (std::string hit = existing(dir + wanted); !hit.empty()) return platform::ExpandPath(hit);
  }
  return std::string();
}

char ReadCalendarKind(std::string& name) {
  name = FindCalendarFile(name);
  if (name.empty()) return 0;
  std::string bytes;
  for (;;) {
    int code = ReadFilePrefix(name, TCalendarHeader::kSize, bytes);
    if (code == platform::dos::kOk && bytes.size() < TCalendarHeader::kSize)
      code = platform::dos::kReadError;
    if (code == platform::dos::kOk) break;
    if (IOErrorRetry(code, name) != RetryAnswer::Retry) return 0;
  }
  platform::ByteReader in(bytes);
  const TCalendarHeader header = TCalendarHeader::Read(in);
  if (!header.HasSignature() ||
      (header.Kind != calendar_kind::kPlain && header.Kind != calendar_kind::kSubstitute)) {
    ShowText(Message(Text::BadCalendarFile, name), std::string(), platform::Icon::Exclamation,
             platform::Buttons::Ok, platform::Modality::Task);
    return 0;
  }
  return header.Kind;
}

std::unique_ptr<TCalendar> LoadCalendar(const std::string& name) {
  std::string path = name;
  const char kind = ReadCalendarKind(path);
  if (path.empty()) {
    // A pipe, a device or a folder of that name is there, but is no file.
    int code = platform::dos::kOk;
    const int fd = platform::OpenForReading(name, code);
    if (fd >= 0) ::close(fd);
    if (code == platform::dos::kNotRegularFile || code == platform::dos::kTooManyLinks) {
      ShowText(name + ": " + IOErrorMessage(code), std::string(), platform::Icon::Exclamation);
    } else {
      ShowText(Message(Text::FileNotFound, name), std::string(), platform::Icon::Exclamation);
    }
    return nullptr;
  }
  if (kind == 0) return nullptr;
  std::unique_ptr<TCalendar> calendar;
  if (kind == calendar_kind::kSubstitute) {
    calendar = std::make_unique<TSubstituteCalendar>();
  } else {
    calendar = std::make_unique<TCalendar>();
  }
  calendar->Load(path);
  return calendar;
}

// ---- Reading --------------------------------------------------------------

void TCalendar::Load(const std::string& name) {
  InitFields();
  const bool cacheAllocated = valid_;
  valid_ = false;
  std::string found;
  for (;;) {
    found = FindCalendarFile(name);
    if (!found.empty()) break;
    if (IOErrorRetry(platform::dos::kFileNotFound, name) != RetryAnswer::Retry) return;
  }
  // The file is read from the path the search found, which is the name
  // itself whenever LoadCalendar passes it the full path.
  fileName_ = found;
  WaitCursor wait;
  try {
    if (ReadFile(fileName_)) valid_ = cacheAllocated;
  } catch (const std::bad_alloc&) {
    OutOfMemoryMessage();
  }
  // What was read stays, with the counts of the header matching it.
  header_.WeekdayCount = static_cast<uint8_t>(weekdayNames_.size());
  header_.MonthCount = static_cast<uint8_t>(monthNames_.size());
  header_.HolidayCount = static_cast<int16_t>(holidays_.size());
  DropDayCaches();
  DropWorkdayCaches();
}

bool TCalendar::ReadFile(const std::string& name) {
  std::string bytes;
  for (;;) {
    const int code = ReadFilePrefix(name, kMaxFileSize, bytes);
    if (code == platform::dos::kOk) break;
    if (IOErrorRetry(code, name) != RetryAnswer::Retry) return false;
  }
  size_t pos = 0;
  // True when n bytes are there from pos on. Otherwise the read error is
  // reported; a retry reads the file again and looks once more.
  auto need = [&](size_t n) {
    while (bytes.size() < pos + n) {
      if (IOErrorRetry(platform::dos::kReadError, name) != RetryAnswer::Retry) return false;
      std::string again;
      if (ReadFilePrefix(name, kMaxFileSize, again) == platform::dos::kOk) bytes.swap(again);
    }
    return true;
  };
  auto readName = [&](std::string& out) {
    if (!need(1)) return false;
    const size_t length = static_cast<uint8_t>(bytes[pos]);
    if (!need(1 + length)) return false;
    out = platform::OemToAnsi(std::string_view(bytes).substr(pos + 1, length));
    pos += 1 + length;
    return true;
  };

  if (!need(TCalendarHeader::kSize)) return false;
  platform::ByteReader in(std::string_view(bytes).substr(0, TCalendarHeader::kSize));
  const TCalendarHeader header = TCalendarHeader::Read(in);
  if (!header.HasSignature()) {
    ShowText(Message(Text::FileInvalid, name), std::string(), platform::Icon::Exclamation);
    return false;
  }
  header_ = header;
  pos = TCalendarHeader::kSize;

  for (int i = 0; i < header.WeekdayCount; ++i) {
    std::string n;
    if (!readName(n)) return false;
    weekdayNames_.push_back(std::move(n));
  }
  for (int i = 0; i < header.MonthCount; ++i) {
    std::string n;
    if (!readName(n)) return false;
    monthNames_.push_back(std::move(n));
  }
  if (header.HolidayCount < 0) {
    ShowText(Message(Text::FileInvalid, name), std::string(), platform::Icon::Exclamation);
    return false;
  }
  // Room for the holidays whose smallest form (an empty name and a rule) is there.
  holidays_.reserve(
      std::min<size_t>(header.HolidayCount,
                       (bytes.size() - std::min(pos, bytes.size())) / (1 + THolidayRule::kSize)));
  for (int i = 0; i < header.HolidayCount; ++i) {
    THoliday h;
    if (!readName(h.Name)) return false;
    holidays_.push_back(std::move(h));
  }
  for (THoliday& h : holidays_) {
    if (!need(THolidayRule::kSize)) return false;
    platform::ByteReader rule(std::string_view(bytes).substr(pos, THolidayRule::kSize));
    h.Rule = ReadHolidayRule(rule);
    pos += THolidayRule::kSize;
  }
  return true;
}

// ---- Writing --------------------------------------------------------------

std::string TCalendar::FileImage() const {
  platform::ByteWriter out;
  TCalendarHeader header = header_;
  header.WeekdayCount = static_cast<uint8_t>(weekdayNames_.size());
  header.MonthCount = static_cast<uint8_t>(monthNames_.size());
  header.HolidayCount = static_cast<int16_t>(holidays_.size());
  header.Write(out);
  for (const std::string& n : weekdayNames_) out.ShortString(platform::AnsiToOem(n));
  for (const std::string& n : monthNames_) out.ShortString(platform::AnsiToOem(n));
  for (const THoliday& h : holidays_) out.ShortString(platform::AnsiToOem(h.Name));
  for (const THoliday& h : holidays_) WriteHolidayRule(out, h.Rule);
  return out.Take();
}

bool TCalendar::Save(AskFirst ask) {
  if (ask == AskFirst::Yes) {
    const platform::Answer answer =
        ShowText(Message(Text::SaveChangesInFile, fileName_), GetText(Text::Attention),
                 platform::Icon::Stop, platform::Buttons::YesNoCancel);
    if (answer == platform::Answer::No) {
      modified_ = false;
      return true;
    }
    if (answer != platform::Answer::Yes) return false;
  }
  // A calendar of a program directory the user cannot write is saved as the user's own copy,
  // which is read from then on.
  fileName_ = platform::WritablePlaceOf(fileName_);
  // The old file becomes the backup; its answer does not stop the save.
  PrepareOverwrite(fileName_, AskFirst::No);
  WaitCursor wait;
  if (!SaveFileAtomically(fileName_, FileImage())) return false;
  modified_ = false;
  return true;
}

void TCalendar::Done() {
  if (modified_) Save(AskFirst::Yes);
  weekdayNames_.clear();
  monthNames_.clear();
  holidays_.clear();
  header_.WeekdayCount = 0;
  header_.MonthCount = 0;
  header_.HolidayCount = 0;
  DropDayCaches();
  DropWorkdayCaches();
}

}  // namespace zep
