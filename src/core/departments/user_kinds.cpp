// The eight user-defined absence kinds: the table of the running program and its file.
#include "core/departments/user_kinds.h"

#include <cstring>
#include <new>

#include "core/common/file_services.h"
#include "core/common/messages.h"
#include "core/common/texts.h"
#include "core/departments/department.h"
#include "core/departments/department_state.h"
#include "platform/byte_stream.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/user_files.h"

namespace zep {

namespace {
constexpr uint64_t kMaxUserKindFileSize = 64 * 1024;
}  // namespace

TUserKindTable& UserKinds() {
  return TDepartmentSlot::Current().UserKinds;
}

const std::string kUserKindHeader = "#ZEP-Anwenderdefinierte Urlaubstage";

namespace {

constexpr size_t kRecordSize = sizeof(TUserKind);

void InvalidFileMessage() {
  ShowText(GetText(Text::UserKindsInvalid), "", platform::Icon::Stop, platform::Buttons::Ok,
           platform::Modality::Task);
}

}  // namespace

std::string TUserKind::NameText() const {
  // A name holds at most 20 characters; a record whose field lacks its
  // terminator gives no more than that.
  return std::string(Name, strnlen(Name, sizeof(Name) - 1));
}

void TUserKind::SetName(std::string_view name) {
  std::memset(Name, 0, sizeof(Name));
  std::memcpy(Name, name.data(), std::min(name.size(), sizeof(Name) - 1));
}

std::string UserKindFileName() {
  return platform::UserFileForReading(platform::UserFileKind::Data, kUserKindFileName);
}

void FillEmptyUserKindNames(TUserKindTable& table) {
  for (int i = 0; i < kUserKindCount; ++i) {
    TUserKind& kind = table[static_cast<size_t>(i)];
    if (kind.Name[0] == '\0') kind.SetName(std::string(1, static_cast<char>('0' + i)));
  }
}

bool SameUserKinds(const TUserKindTable& a, const TUserKindTable& b) {
  return std::memcmp(a.data(), b.data(), sizeof(TUserKindTable)) == 0;
}

std::string UserKindBytes(const TUserKindTable& table) {
  platform::ByteWriter out;
  out.Bytes(kUserKindHeader);
  out.I16(kUserKindVersion);
  out.Bytes(std::string_view(reinterpret_cast<const char*>(table.data()), sizeof(TUserKindTable)));
  return out.Take();
}

bool ParseUserKinds(std::string_view bytes, TUserKindTable& table) {
  platform::ByteReader in(bytes);
  if (in.Bytes(kUserKindHeader.size()) != kUserKindHeader) return false;
  if (in.I16() != kUserKindVersion || !in.ok()) return false;
  const std::string records = in.Bytes(kRecordSize * kUserKindCount);
  if (!in.ok()) return false;
  std::memcpy(table.data(), records.data(), records.size());
  return true;
}

bool LoadUserKinds(const std::function<void()>& requestQuit) {
  auto fail = [&] {
    if (requestQuit) requestQuit();
    return false;
  };
  const std::string path = UserKindFileName();
  for (;;) {
    std::string bytes;
    // The file has a fixed size; one far beyond it is no file of the system.
    int code = platform::ReadWholeFile(path, bytes, kMaxUserKindFileSize);
    if (code == platform::kFileTooLarge) {
      InvalidFileMessage();
      return fail();
    }
    if (code == platform::dos::kOk) {
      const std::string_view view(bytes);
      // The header, the version and the table are read one after the
      // other; a file that ends before one of them is a read error, which
      // the user may retry, a wrong header or version makes the file invalid.
      if (view.size() < kUserKindHeader.size()) {
        code = platform::dos::kReadError;
      } else if (view.substr(0, kUserKindHeader.size()) != kUserKindHeader) {
        InvalidFileMessage();
        return fail();
      } else if (view.size() < kUserKindHeader.size() + 2) {
        code = platform::dos::kReadError;
      } else {
        platform::ByteReader in(view.substr(kUserKindHeader.size(), 2));
        if (in.I16() != kUserKindVersion) {
          InvalidFileMessage();
          return fail();
        }
        if (view.size() < kUserKindFileSize) code = platform::dos::kReadError;
      }
    }
    if (code != platform::dos::kOk) {
      if (IOErrorRetry(code, path) == RetryAnswer::Retry) continue;
      return fail();
    }
    try {
      TUserKindTable table{};
      if (!ParseUserKinds(bytes, table)) {
        InvalidFileMessage();
        return fail();
      }
      FillEmptyUserKindNames(table);
      UserKinds() = table;
    } catch (const std::bad_alloc&) {
      OutOfMemoryMessage();
      return fail();
    }
    return true;
  }
}

bool SaveUserKinds() {
  if (ShowMessage(Text::SaveChanges, Text::Attention, platform::Icon::Question,
                  platform::Buttons::YesNo) != platform::Answer::Yes) {
    return true;
  }
  const std::string path =
      platform::UserFileForWriting(platform::UserFileKind::Data, kUserKindFileName);
  if (PrepareOverwrite(path, AskFirst::No) == Overwrite::Cancel) {
    ReportNotSaved(path);
    return false;
  }
  return SaveFileAtomically(path, UserKindBytes(UserKinds()));
}

}  // namespace zep
