// The eight user-defined absence kinds and their file userdata.zep in the program directory.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zep {

// What a day of a user-defined kind counts as in a plan row's figures.
enum class UserKindCount : uint8_t { WorkingDay = 0, LeaveDay = 1, HalfDay = 2, Nothing = 3 };

// One kind, exactly as the 27 bytes of its record in the file.
struct TUserKind {
  uint8_t Active = 0;      // 0 or 1: in use
  uint8_t Present = 0;     // 0 or 1: the employee counts as present
  uint8_t CountsAs = 0;    // a UserKindCount
  uint8_t OnWeekends = 0;  // 0 or 1: may be set on weekend days
  uint8_t OnHolidays = 0;  // 0 or 1: may be set on holidays
  char Name[21] = {};      // zero-terminated, at most 20 characters, Windows-1252
  uint8_t Symbol = 0;      // the plan's character for such a day; 0 none

  // The name up to its terminator, at most 20 characters.
  std::string NameText() const;
  // Sets the name, cut to 20 characters, and clears the rest of the field.
  void SetName(std::string_view name);
  UserKindCount Counts() const { return static_cast<UserKindCount>(CountsAs & 3); }
};
static_assert(sizeof(TUserKind) == 27, "a user kind is stored as 27 bytes");

constexpr int kUserKindCount = 8;
using TUserKindTable = std::array<TUserKind, kUserKindCount>;

// The table of the engine context bound on this thread (of the running program, where it
// binds none).
TUserKindTable& UserKinds();

// "userdata.zep" and its layout.
constexpr const char* kUserKindFileName = "userdata.zep";
extern const std::string kUserKindHeader;  // 35 bytes, no length byte, no terminator
constexpr int16_t kUserKindVersion = 1;
constexpr size_t kUserKindFileSize = 35 + 2 + 27 * kUserKindCount;

// The path of the file that is read: the program directory's, or in a program directory the
// user cannot write the user's own copy when there is one (matched without regard to case).
std::string UserKindFileName();

// Gives every kind with an empty name the digit of its index as name.
void FillEmptyUserKindNames(TUserKindTable& table);
// Byte equality of two tables, as the editor compares them.
bool SameUserKinds(const TUserKindTable& a, const TUserKindTable& b);

// The file's bytes for a table, and the table from a file's bytes (false
// when the header or version is wrong or the bytes are too short).
std::string UserKindBytes(const TUserKindTable& table);
bool ParseUserKinds(std::string_view bytes, TUserKindTable& table);

// Loads UserKinds() at start-up. On failure the user has been told (I/O error
// with retry, "Datei UserData.ZEP ungültig!", out of memory), requestQuit
// has been called, and the result is false: the program must end.
bool LoadUserKinds(const std::function<void()>& requestQuit = nullptr);
// Saves UserKinds() after editing, asking message 322 first; anything but Yes
// keeps the kinds for this run without writing and gives true. False when
// writing failed and the user declined to retry.
bool SaveUserKinds();

}  // namespace zep
