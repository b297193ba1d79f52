// The user file PASSWORT.ZEP of the login: its format, salted password hashes, and the login check.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/departments/department.h"

namespace zep {

constexpr const char* kUserFileName = "PASSWORT.ZEP";
// "ZEP Benutzerdatei V 1.0" followed by 0x1A, 24 bytes.
extern const std::string kUserFileHeader;
// The 16-bit value written in front of every user entry; readers skip it.
constexpr uint16_t kUserEntryTag = 11008;

// The scrambling key used when the settings file names none.
extern const std::string kDefaultUserFileKey;
// The settings of the key: section and key name in ZEPW.INI.
constexpr const char* kUserFileKeySection = "Benutzerdatei";
constexpr const char* kUserFileKeyName = "Schluessel";
// The scrambling key from the settings file (1 to 255 characters; an empty
// value gives the default).
std::string UserFileKey();

// One user as held in memory: the name in plain text and the password
// field unscrambled. The password field holds a salted Argon2id hash
// string; a field that is no such string is a password in plain text from
// an older file.
struct TUserEntry {
  std::string Name;      // Windows-1252, capitals as the login dialog types them
  std::string Password;  // the unscrambled field
};

struct TUserFile {
  uint8_t Unused = 0;       // byte 24: any value, part of the check value
  uint8_t LoginSwitch = 0;  // byte 25: 0 no login, anything else login required
  std::vector<TUserEntry> Users;
  TListShape UserShape;
};

// The path of the user file in the program directory (matched without regard to case).
std::string UserFileName();

// XORs text with the key repeated, starting at key position pos, which
// runs on; the same call unscrambles.
std::string Scramble(std::string_view text, std::string_view key, size_t& pos);

// The check value of the first 26 bytes: low half their sum, high half their exclusive or.
uint32_t UserFileCheckValue(std::string_view first26);

enum class UserFileStatus { Ok, NotFound, Invalid, ReadError };
// Reads and checks a user file's bytes, unscrambling with key.
UserFileStatus ParseUserFile(std::string_view bytes, std::string_view key, TUserFile& file);
// The bytes of a user file, scrambled with key.
std::string UserFileBytes(const TUserFile& file, std::string_view key);

// The cost of new password hashes. The default is libsodium's interactive
// level; tests lower it to keep fast (never below libsodium's minimum).
struct PasswordHashCost {
  unsigned long long OpsLimit;
  size_t MemLimit;
};
PasswordHashCost DefaultPasswordHashCost();
void SetPasswordHashCost(const PasswordHashCost& cost);

// True when the field is a password hash string made by HashPassword.
bool IsPasswordHash(std::string_view field);
// The cost a password hash string asks for (memory in bytes and passes), empty when the
// field is no hash string or its parameters cannot be read.
std::optional<PasswordHashCost> PasswordHashCostOf(std::string_view field);
// The most a stored hash may ask for: more than the program itself ever writes, far less
// than would let a crafted user file make the login take gigabytes or hang.
constexpr size_t kMaxPasswordHashMemory = size_t{256} << 20;
constexpr unsigned long long kMaxPasswordHashPasses = 10;
// A salted Argon2id hash string of the password; empty when hashing failed
// (memory).
std::string HashPassword(std::string_view password);
// Whether the entered password matches the stored field, in constant time:
// a hash string is verified, any other field is compared as plain text. A
// hash string beyond the limits above is an invalid entry and matches nothing.
bool PasswordMatches(std::string_view field, std::string_view entered);

// The field an unknown user name's password is checked against, so that the
// login takes as long as for a known name with a wrong password: a hash string
// with the model's parameters when the model is one, a plain text otherwise.
// No password matches it.
std::string StandInPasswordField(std::string_view model);

// What the login dialog returns: the name as typed (in capitals) and the password.
struct LoginCredentials {
  std::string Name;      // Windows-1252
  std::string Password;  // Windows-1252
};
// Asks the user for name and password; empty when the user cancels.
using AskLoginCredentials = std::function<std::optional<LoginCredentials>()>;

// Whether the login switch of the file decides if a password is asked for
// (the start of the planner), or the password is checked in any case (a test
// of a user's password by an administrator).
enum class LoginRule { AsSwitched, AlwaysCheck };

// The login at start-up with the user file of the program directory (or
// path when given): true when the program may go on (no login required,
// or the entered user and password match the first user of that name);
// false when it must end (a message has been shown, or the user cancelled).
// With LoginRule::AlwaysCheck the entered name and password must match a
// listed user even while the login is switched off or nobody is listed.
bool Login(const AskLoginCredentials& ask, const std::string& path = {},
           LoginRule rule = LoginRule::AsSwitched);

}  // namespace zep
