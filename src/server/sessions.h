// The sessions of logged-in accounts: a random token in a cookie, a token against cross-site
// forms, and their expiry.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace server {

using TClock = std::chrono::steady_clock;

// A session lasts eight hours from its login, however busy it is.
constexpr std::chrono::hours kSessionLifetime{8};
// The most sessions held at once; a login beyond them ends the oldest session.
constexpr size_t kMaxSessions = 20000;

struct TSession {
  std::string Account;  // the account's name as its file has it
  // A digest of the account's password hash at login: a new password ends every session of
  // the account made before it.
  std::string PasswordStamp;
  // The token every changing form and API call must carry (hidden field or X-CSRF-Token).
  std::string CsrfToken;
  TClock::time_point Expires;
};

// A random token of 32 bytes from libsodium's generator, as 64 hexadecimal digits.
std::string RandomToken();
// Compares two tokens in constant time; false when either is empty or their lengths differ.
bool SameToken(const std::string& a, const std::string& b);
// A digest of a text (hexadecimal), for the password stamp.
std::string Digest(const std::string& text);

// The sessions of the running server. They live in memory only: a restart ends them all. The
// store keeps only a digest of each session token, so that neither a look at the server's memory
// nor the time a lookup takes tells a token. Safe for several threads.
class TSessionStore {
 public:
  // Makes a session and gives its token for the cookie; the session's CSRF token is in it.
  std::string Create(const std::string& account, const std::string& passwordHash,
                     TClock::time_point now);
  // The session of a cookie's token; empty when it is unknown, tampered with or has expired
  // (an expired one is removed).
  std::optional<TSession> Find(const std::string& token, TClock::time_point now);
  // Ends the session of a token (logout).
  void End(const std::string& token);
  // Ends every session of an account (removed, or a new password).
  void EndAll(const std::string& account);
  size_t Count();

 private:
  void DropExpired(TClock::time_point now);

  std::mutex mutex_;
  std::map<std::string, TSession> sessions_;  // by the digest of their token
};

}  // namespace server
