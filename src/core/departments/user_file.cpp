// The user file of the login: reading, checking and writing it, password hashes, and the login
// itself.
#include "core/departments/user_file.h"

#include <sodium.h>

#include <algorithm>

#include "core/common/format.h"
#include "core/common/messages.h"
#include "core/common/settings.h"
#include "core/common/texts.h"
#include "platform/byte_stream.h"
#include "platform/files.h"
#include "platform/profile.h"
#include "platform/text.h"

namespace zep {

const std::string kUserFileHeader = std::string("ZEP Benutzerdatei V 1.0") + '\x1A';
const std::string kDefaultUserFileKey = "ZEPW-Benutzerdatei";

namespace {

// The 24 bytes of kUserFileHeader plus the Unused and LoginSwitch bytes behind it. The user list
// lies outside this range, so adding or changing users leaves the check value as it is.
constexpr size_t kCheckedBytes = 26;
// A user entry holds at least its tag and two empty strings.
constexpr size_t kMinUserEntrySize = 2 + 1 + 1;
constexpr std::string_view kHashPrefix = "$argon2id$";

// Handed out by reference so that SetPasswordHashCost can replace it for later hashes. Hashes
// already stored are verified with the parameters written in them, not with this cost.
PasswordHashCost& CurrentCost() {
  static PasswordHashCost cost = DefaultPasswordHashCost();
  return cost;
}

// sodium_init gives 0 the first time, 1 when the library is already set up and -1 on failure, so
// both 0 and 1 count as ready. The outcome is kept for the life of the process, a failure
// included.
bool SodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

void LoginError(const std::string& text) {
  ShowText(text, GetText(Text::ErrorCaptionPlain), platform::Icon::Stop);
}

}  // namespace

// Reader and writer must use the same key: the check value does not depend on it, so ParseUserFile
// cannot notice a different one and would return garbled names. A blank setting falls back to the
// default, because Scramble leaves text unchanged under an empty key.
std::string UserFileKey() {
  std::string key = platform::GetProfileString(ProgramSettingsFileName(), kUserFileKeySection,
                                               kUserFileKeyName, kDefaultUserFileKey);
  if (key.empty()) key = kDefaultUserFileKey;
  if (key.size() > 255) key.resize(255);
  return key;
}

std::string UserFileName() {
  return platform::ResolvePath(platform::ProgramDirectory() + kUserFileName);
}

// XOR with the repeating key, so the same call both scrambles and restores, and the length stays
// the same. pos runs on between calls: after a name of 20 characters under an 18-character key,
// the password starts at key[2]. Name and password must therefore be passed in the same order when
// reading and writing, with pos set to 0 for each user.
std::string Scramble(std::string_view text, std::string_view key, size_t& pos) {
  std::string out(text);
  if (key.empty()) return out;
  for (char& c : out) {
    c = static_cast<char>(c ^ key[pos % key.size()]);
    ++pos;
  }
  return out;
}

// The byte sum goes into the low half and the XOR of the bytes into the high half: 0x41 and 0x42
// give 0x83 and 0x03, so 0x00030083. Over 26 bytes the sum is at most 6630 and cannot wrap.
uint32_t UserFileCheckValue(std::string_view first26) {
  uint16_t sum = 0;
  uint16_t x = 0;
  for (unsigned char c : first26) {
    sum = static_cast<uint16_t>(sum + c);
    x = static_cast<uint16_t>(x ^ c);
  }
  return uint32_t{sum} | (uint32_t{x} << 16);
}

// The check value stands behind the list, so it is compared only after the users have been read. A
// result other than Ok can leave file partly or wholly filled; its content counts only with Ok.
UserFileStatus ParseUserFile(std::string_view bytes, std::string_view key, TUserFile& file) {
  file = TUserFile();
  if (bytes.size() < kUserFileHeader.size() ||
      bytes.substr(0, kUserFileHeader.size()) != kUserFileHeader) {
    return UserFileStatus::Invalid;
  }
  platform::ByteReader in(bytes);
  in.Skip(kUserFileHeader.size());
  file.Unused = in.U8();
  file.LoginSwitch = in.U8();
  platform::ListHeader header;
  if (!in.ok() || !platform::ReadListHeader(in, header, kMinUserEntrySize)) {
    return UserFileStatus::ReadError;
  }
  // A stored limit below the count is raised to it: limit 5 with 8 users becomes 8.
  file.UserShape.Limit = std::max(header.Limit, header.Count);
  file.UserShape.Delta = header.Delta;
  for (int i = 0; i < header.Count; ++i) {
    in.U16();
    TUserEntry user;
    user.Name = in.ShortString();
    user.Password = in.ShortString();
    if (!in.ok()) return UserFileStatus::ReadError;
    size_t pos = 0;
    user.Name = Scramble(user.Name, key, pos);
    user.Password = Scramble(user.Password, key, pos);
    file.Users.push_back(std::move(user));
  }
  const uint32_t check = in.U32();
  if (!in.ok()) return UserFileStatus::ReadError;
  if (check != UserFileCheckValue(bytes.substr(0, kCheckedBytes))) return UserFileStatus::Invalid;
  return UserFileStatus::Ok;
}

std::string UserFileBytes(const TUserFile& file, std::string_view key) {
  platform::ByteWriter out;
  out.Bytes(kUserFileHeader);
  out.U8(file.Unused);
  out.U8(file.LoginSwitch);
  platform::ListHeader header;
  header.Count = static_cast<int16_t>(file.Users.size());
  header.Limit = file.UserShape.LimitFor(file.Users.size());
  header.Delta = file.UserShape.Delta;
  platform::WriteListHeader(out, header);
  for (const TUserEntry& user : file.Users) {
    out.U16(kUserEntryTag);
    size_t pos = 0;
    // Cut before scrambling, so that pos advances by just the characters written. Cutting
    // afterwards would start the password at another key position than ParseUserFile uses.
    const std::string_view name = std::string_view(user.Name).substr(0, 255);
    const std::string_view password = std::string_view(user.Password).substr(0, 255);
    out.ShortString(Scramble(name, key, pos));
    out.ShortString(Scramble(password, key, pos));
  }
  // Taken from the bytes already written, so header, Unused and LoginSwitch must be complete by
  // now.
  out.U32(UserFileCheckValue(std::string_view(out.Data()).substr(0, kCheckedBytes)));
  return out.Take();
}

PasswordHashCost DefaultPasswordHashCost() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

// Values below libsodium's minimum are raised to it, since crypto_pwhash_str would otherwise fail
// and HashPassword return an empty string.
void SetPasswordHashCost(const PasswordHashCost& cost) {
  PasswordHashCost c = cost;
  if (c.OpsLimit < crypto_pwhash_OPSLIMIT_MIN) c.OpsLimit = crypto_pwhash_OPSLIMIT_MIN;
  if (c.MemLimit < crypto_pwhash_MEMLIMIT_MIN) c.MemLimit = crypto_pwhash_MEMLIMIT_MIN;
  CurrentCost() = c;
}

bool IsPasswordHash(std::string_view field) {
  return field.size() > kHashPrefix.size() && field.substr(0, kHashPrefix.size()) == kHashPrefix;
}

// Returns an empty string when libsodium is not ready or the hashing fails, for instance for want
// of memory; callers must not store that as a password. Each call draws a new salt, so two hashes
// of one password differ and only PasswordMatches can compare them.
std::string HashPassword(std::string_view password) {
  if (!SodiumReady()) return std::string();
  char hash[crypto_pwhash_STRBYTES] = {};
  const PasswordHashCost cost = CurrentCost();
  if (crypto_pwhash_str(hash, password.data(), password.size(), cost.OpsLimit, cost.MemLimit) !=
      0) {
    return std::string();
  }
  return std::string(hash);
}

std::optional<PasswordHashCost> PasswordHashCostOf(std::string_view field) {
  if (!IsPasswordHash(field)) return std::nullopt;
  // "$argon2id$v=19$m=65536,t=2,p=1$salt$hash": memory in KiB, passes, lanes.
  std::string_view rest = field.substr(kHashPrefix.size());
  // Passes over the version field. From "m=65536,t=2,p=1$" the loop then takes 65536, 2 and 1,
  // which gives 2 passes and 67108864 bytes.
  const size_t params = rest.find("m=");
  if (params == std::string_view::npos) return std::nullopt;
  rest = rest.substr(params);
  unsigned long long values[3] = {};
  const char names[3] = {'m', 't', 'p'};
  for (int i = 0; i < 3; ++i) {
    if (rest.size() < 3 || rest[0] != names[i] || rest[1] != '=') return std::nullopt;
    rest.remove_prefix(2);
    size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    // Twelve digits at most keep the value, and the later multiplication by 1024, within 64 bits.
    if (digits == 0 || digits > 12) return std::nullopt;
    for (size_t d = 0; d < digits; ++d)
      values[i] = values[i] * 10 + static_cast<unsigned>(rest[d] - '0');
    rest.remove_prefix(digits);
    const char separator = i < 2 ? ',' : '$';
    if (rest.empty() || rest[0] != separator) return std::nullopt;
    rest.remove_prefix(1);
  }
  if (values[2] != 1) return std::nullopt;  // the program hashes with one lane only
  return PasswordHashCost{values[1], static_cast<size_t>(values[0]) * 1024};
}

bool PasswordMatches(std::string_view field, std::string_view entered) {
  if (!SodiumReady()) return false;
  if (IsPasswordHash(field)) {
    const std::optional<PasswordHashCost> cost = PasswordHashCostOf(field);
    // The cost comes from the file, so it is held against the limits before verifying; a damaged
    // entry could otherwise demand huge memory or run for a very long time.
    if (!cost || cost->MemLimit > kMaxPasswordHashMemory || cost->OpsLimit > kMaxPasswordHashPasses)
      return false;
    // The verifying function needs a terminated string, which a string_view does not promise.
    const std::string hash(field);
    return crypto_pwhash_str_verify(hash.c_str(), entered.data(), entered.size()) == 0;
  }
  // A password of an older file is held as plain text. Both are reduced to
  // digests of one length, so the comparison takes the same time whatever
  // the texts and does not even tell their lengths apart.
  unsigned char a[crypto_generichash_BYTES];
  unsigned char b[crypto_generichash_BYTES];
  crypto_generichash(a, sizeof a, reinterpret_cast<const unsigned char*>(field.data()),
                     field.size(), nullptr, 0);
  crypto_generichash(b, sizeof b, reinterpret_cast<const unsigned char*>(entered.data()),
                     entered.size(), nullptr, 0);
  return sodium_memcmp(a, b, sizeof a) == 0;
}

std::string StandInPasswordField(std::string_view model) {
  if (const std::optional<PasswordHashCost> cost = PasswordHashCostOf(model)) {
    // A fixed salt and digest (16 and 32 bytes in unpadded Base64) with the
    // model's parameters: verifying against it costs what verifying the model does.
    return std::string(kHashPrefix) + "v=19$m=" + std::to_string(cost->MemLimit / 1024) +
           ",t=" + std::to_string(cost->OpsLimit) +
           ",p=1$WkVQLVN0ZWxsdmVydHIhIQ$WkVQLVN0ZWxsdmVydHJldGVyLUtlaW4tUGFzc3dvcnQ";
  }
  // A plain-text field is compared by digests of one length, whatever it holds.
  return std::string("\x01 kein Benutzer");
}

// Returns true without asking only under LoginRule::AsSwitched, when the switch is off or the file
// has no users. A missing or cancelled prompt gives false without a message; the other refusals
// show one.
bool Login(const AskLoginCredentials& ask, const std::string& path, LoginRule rule) {
  const std::string name = path.empty() ? UserFileName() : path;
  std::string bytes;
  // The largest list of users with the longest names and fields comes to about 8 MiB.
  const int code = platform::ReadWholeFile(name, bytes, 16u << 20);
  if (code == platform::kFileTooLarge) {
    LoginError(Format(GetText(Text::FileIsInvalid), name));
    return false;
  }
  if (code != platform::dos::kOk) {
    LoginError(Format(GetText(Text::FileNotFound), name));
    return false;
  }
  TUserFile file;
  const std::string key = UserFileKey();
  switch (ParseUserFile(bytes, key, file)) {
    case UserFileStatus::Ok:
      break;
    case UserFileStatus::NotFound:
      LoginError(Format(GetText(Text::FileNotFound), name));
      return false;
    case UserFileStatus::Invalid:
      LoginError(Format(GetText(Text::FileIsInvalid), name));
      return false;
    case UserFileStatus::ReadError:
      LoginError(Format(GetText(Text::ReadErrorIn), name));
      return false;
  }
  if (rule == LoginRule::AsSwitched && (file.LoginSwitch == 0 || file.Users.empty())) return true;

  const std::optional<LoginCredentials> entered = ask ? ask() : std::nullopt;
  if (!entered) return false;
  const TUserEntry* user = nullptr;
  for (const TUserEntry& candidate : file.Users) {
    // Names are compared exactly, including case, and the first of several equal entries counts.
    if (candidate.Name == entered->Name) {
      user = &candidate;
      break;
    }
  }
  // An unknown name has its password checked as long as a known one: against
  // a stand-in made like the first user's entry, so that the time the login
  // takes does not tell which names exist.
  const std::string field =
      user ? user->Password
           : StandInPasswordField(file.Users.empty()
                                      ? std::string_view()
                                      : std::string_view(file.Users.front().Password));
  if (PasswordMatches(field, entered->Password) && user) return true;
  LoginError(GetText(Text::LoginInvalid));
  return false;
}

}  // namespace zep
