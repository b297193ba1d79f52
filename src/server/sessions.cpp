// The sessions of logged-in accounts: a random token in a cookie, a token against cross-site
// forms, and their expiry.
#include "server/sessions.h"

#include <sodium.h>

#include <algorithm>

#include "server/web_accounts.h"

namespace server {

namespace {

// Two digits a byte, the high half first: 0x3F becomes "3f".
std::string Hex(const unsigned char* bytes, size_t size) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 0xF];
  }
  return out;
}

}  // namespace

std::string RandomToken() {
  // A local static is initialised once, on the first call, even when several threads arrive
  // together. sodium_init gives 1 when the library was already initialised, hence >= 0.
  static const bool ready = sodium_init() >= 0;
  (void)ready;
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  return Hex(bytes, sizeof bytes);
}

bool SameToken(const std::string& a, const std::string& b) {
  // sodium_memcmp reads a.size() bytes of both, so the lengths must agree first. Two empty tokens
  // would otherwise compare as equal.
  if (a.empty() || b.empty() || a.size() != b.size()) return false;
  return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Digest(const std::string& text) {
  unsigned char digest[crypto_generichash_BYTES];
  // No key is given, so the same text always yields the same digest; finding a session by its
  // token's digest relies on this.
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(text.data()),
                     text.size(), nullptr, 0);
  return Hex(digest, sizeof digest);
}

std::string TSessionStore::Create(const std::string& account, const std::string& passwordHash,
                                  TClock::time_point now) {
  // Tokens and digests are made before the lock is taken, so other threads do not wait for them.
  std::string token = RandomToken();
  TSession session{account, Digest(passwordHash), RandomToken(), now + kSessionLifetime};
  std::lock_guard<std::mutex> guard(mutex_);
  // Expired sessions go first, so that a live one is not ended while dead ones fill the store.
  DropExpired(now);
  if (sessions_.size() >= kMaxSessions) {
    // Each session gets the same lifetime and Find never extends it, so the earliest expiry is the
    // oldest login.
    auto oldest = std::min_element(sessions_.begin(), sessions_.end(), [](auto& a, auto& b) {
      return a.second.Expires < b.second.Expires;
    });
    sessions_.erase(oldest);
  }
  sessions_.emplace(Digest(token), std::move(session));
  return token;
}

std::optional<TSession> TSessionStore::Find(const std::string& token, TClock::time_point now) {
  // A token of ours is 64 hexadecimal digits; anything else is not looked up at all.
  if (token.size() != 64) return std::nullopt;
  const std::string key = Digest(token);
  std::lock_guard<std::mutex> guard(mutex_);
  const auto it = sessions_.find(key);
  if (it == sessions_.end()) return std::nullopt;
  // At exactly its expiry time a session is already over.
  if (it->second.Expires <= now) {
    sessions_.erase(it);
    return std::nullopt;
  }
  // The caller gets a copy, usable after the lock is released. PasswordStamp is not compared here.
  return it->second;
}

void TSessionStore::End(const std::string& token) {
  const std::string key = Digest(token);
  std::lock_guard<std::mutex> guard(mutex_);
  sessions_.erase(key);
}

void TSessionStore::EndAll(const std::string& account) {
  const std::string key = AccountKey(account);
  std::lock_guard<std::mutex> guard(mutex_);
  // The map is ordered by token digest, so finding an account's sessions takes a pass over all of
  // them.
  std::erase_if(sessions_,
                [&](const auto& entry) { return AccountKey(entry.second.Account) == key; });
}

size_t TSessionStore::Count() {
  std::lock_guard<std::mutex> guard(mutex_);
  return sessions_.size();
}

// Takes no lock itself: the caller must hold mutex_, as Create does, and locking it again here
// would be undefined for a std::mutex.
void TSessionStore::DropExpired(TClock::time_point now) {
  std::erase_if(sessions_, [now](const auto& entry) { return entry.second.Expires <= now; });
}

}  // namespace server
