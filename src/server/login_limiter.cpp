// The limit on failed logins: per account name and per address, a wait that grows with every
// failure.
#include "server/login_limiter.h"

#include <algorithm>

#include "server/web_accounts.h"

namespace server {

// Keeps failed logins in two maps, by account key and by address, and derives waiting times from
// them. A caller asks Wait before an attempt and reports the outcome through Failed or Succeeded;
// nothing here sleeps. WaitOf and Count take no lock themselves and rely on the public methods
// holding mutex_.
std::chrono::seconds TLoginLimiter::WaitOf(const std::map<std::string, TEntry>& entries,
                                           const std::string& key, TClock::time_point now) const {
  const auto it = entries.find(key);
  if (it == entries.end() || it->second.WaitUntil <= now) return std::chrono::seconds(0);
  // Rounded up, so that a wait of half a second does not read as none.
  return std::chrono::ceil<std::chrono::seconds>(it->second.WaitUntil - now);
}

std::chrono::seconds TLoginLimiter::Wait(const std::string& account, const std::string& address,
                                         TClock::time_point now) {
  std::lock_guard<std::mutex> guard(mutex_);
  return std::max(WaitOf(accounts_, AccountKey(account), now), WaitOf(addresses_, address, now));
}

void TLoginLimiter::Count(std::map<std::string, TEntry>& entries, const std::string& key,
                          int freeFailures, TClock::time_point now) {
  // Only a new key can make room necessary. Expired entries go first, and the one with the oldest
  // failure only if that was not enough.
  if (entries.size() >= limits_.MaxEntries && !entries.count(key)) {
    std::erase_if(entries,
                  [&](const auto& e) { return now - e.second.LastFailure > limits_.Memory; });
    if (entries.size() >= limits_.MaxEntries) {
      entries.erase(std::min_element(entries.begin(), entries.end(), [](auto& a, auto& b) {
        return a.second.LastFailure < b.second.LastFailure;
      }));
    }
  }
  TEntry& entry = entries[key];
  if (entry.Failures > 0 && now - entry.LastFailure > limits_.Memory) entry = TEntry();
  ++entry.Failures;
  entry.LastFailure = now;
  const int beyond = entry.Failures - freeFailures;
  if (beyond <= 0) return;
  std::chrono::seconds wait = limits_.FirstWait;
  // With the defaults a name's 6th failure waits 1 second, the 7th 2 and the 10th 16. Stopping at
  // LongestWait keeps the doubling from overflowing; 1024 is then cut to 900.
  for (int i = 1; i < beyond && wait < limits_.LongestWait; ++i) wait *= 2;
  entry.WaitUntil = now + std::min(wait, limits_.LongestWait);
}

void TLoginLimiter::Failed(const std::string& account, const std::string& address,
                           TClock::time_point now) {
  std::lock_guard<std::mutex> guard(mutex_);
  Count(accounts_, AccountKey(account), limits_.FreeFailuresPerAccount, now);
  Count(addresses_, address, limits_.FreeFailuresPerAddress, now);
}

void TLoginLimiter::Succeeded(const std::string& account) {
  std::lock_guard<std::mutex> guard(mutex_);
  accounts_.erase(AccountKey(account));
}

std::string WaitMessage(std::chrono::seconds wait) {
  const long long seconds = std::max<long long>(wait.count(), 1);
  std::string when;
  if (seconds > 120) {
    // Rounds up, so 121 seconds read as 3 minutes and nobody is told to come back too early.
    when = std::to_string((seconds + 59) / 60) + " Minuten";
  } else {
    when = std::to_string(seconds) + (seconds == 1 ? " Sekunde" : " Sekunden");
  }
  return "Zu viele fehlgeschlagene Anmeldungen. Bitte in " + when + " noch einmal versuchen.";
}

}  // namespace server
