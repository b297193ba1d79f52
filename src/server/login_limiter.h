// The limit on failed logins: per account name and per address, a wait that grows with every
// failure.
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>

#include "server/sessions.h"

namespace server {

// How many failures a name or an address has before each further one makes the next attempt
// wait, how long the first such wait is, and the longest. The wait doubles with each failure.
// An address gets more failures than a name, since several people may come from one address.
struct TLoginLimits {
  int FreeFailuresPerAccount = 5;
  int FreeFailuresPerAddress = 20;
  std::chrono::seconds FirstWait{1};
  std::chrono::seconds LongestWait{15 * 60};
  // Failures are forgotten this long after the last one.
  std::chrono::seconds Memory{60 * 60};
  // The most names and addresses remembered; beyond them the oldest are forgotten.
  size_t MaxEntries = 100000;
};

// Safe for several threads. A name counts whether or not an account of that name exists, so the
// limit tells nobody which names exist.
class TLoginLimiter {
 public:
  explicit TLoginLimiter(TLoginLimits limits = {}) : limits_(limits) {}

  // How long a login of that name from that address must still wait; zero when it may be tried.
  std::chrono::seconds Wait(const std::string& account, const std::string& address,
                            TClock::time_point now);
  // Records a failed login.
  void Failed(const std::string& account, const std::string& address, TClock::time_point now);
  // Records a login that succeeded: the name's failures are forgotten. The address's are not,
  // or one account of one's own would let an address try other names without end.
  void Succeeded(const std::string& account);

 private:
  struct TEntry {
    int Failures = 0;
    TClock::time_point LastFailure;
    TClock::time_point WaitUntil;
  };
  std::chrono::seconds WaitOf(const std::map<std::string, TEntry>& entries, const std::string& key,
                              TClock::time_point now) const;
  void Count(std::map<std::string, TEntry>& entries, const std::string& key, int freeFailures,
             TClock::time_point now);

  TLoginLimits limits_;
  std::mutex mutex_;
  std::map<std::string, TEntry> accounts_;
  std::map<std::string, TEntry> addresses_;
};

// "Zu viele fehlgeschlagene Anmeldungen. Bitte in 30 Sekunden noch einmal versuchen." (or in
// minutes, for a wait of more than two minutes).
std::string WaitMessage(std::chrono::seconds wait);

}  // namespace server
