// Sessions and the login limit: what a token opens, for how long, and how failed logins wait.
#include "server/sessions.h"

#include <gtest/gtest.h>

#include <set>

#include "server/login_limiter.h"

namespace {

using namespace std::chrono_literals;
using server::TClock;

TEST(Sessions, ATokenOpensItsSessionForEightHoursUntilItEnds) {
  server::TSessionStore store;
  const TClock::time_point t0 = TClock::now();
  const std::string token = store.Create("Berger", "hash-1", t0);
  ASSERT_EQ(token.size(), 64u);
  const std::optional<server::TSession> s = store.Find(token, t0 + 7h + 59min);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Account, "Berger");
  EXPECT_EQ(s->CsrfToken.size(), 64u);
  EXPECT_NE(s->CsrfToken, token);
  EXPECT_EQ(s->PasswordStamp, server::Digest("hash-1"));

  // Any other text opens nothing: a changed digit, a cut token, the CSRF token, an empty one.
  std::string tampered = token;
  tampered[10] = tampered[10] == 'a' ? 'b' : 'a';
  for (const std::string& other : {tampered, token.substr(0, 63), s->CsrfToken, std::string()}) {
    EXPECT_FALSE(store.Find(other, t0));
  }
  EXPECT_FALSE(store.Find(token, t0 + 8h));  // expired, and removed
  EXPECT_FALSE(store.Find(token, t0));
  EXPECT_EQ(store.Count(), 0u);

  const std::string a = store.Create("Berger", "h", t0);
  const std::string b = store.Create("berger", "h", t0);
  const std::string c = store.Create("Adam", "h", t0);
  store.End(a);
  EXPECT_FALSE(store.Find(a, t0));
  EXPECT_TRUE(store.Find(b, t0));
  store.EndAll("BERGER");
  EXPECT_FALSE(store.Find(b, t0));
  EXPECT_TRUE(store.Find(c, t0));
}

TEST(Sessions, TokensAreRandomAndComparedWhole) {
  std::set<std::string> tokens;
  for (int i = 0; i < 1000; ++i) tokens.insert(server::RandomToken());
  EXPECT_EQ(tokens.size(), 1000u);
  const std::string t = *tokens.begin();
  EXPECT_TRUE(server::SameToken(t, t));
  EXPECT_FALSE(server::SameToken(t, t.substr(0, 63)));
  EXPECT_FALSE(server::SameToken(t, *tokens.rbegin()));
  EXPECT_FALSE(server::SameToken("", ""));
}

TEST(LoginLimiter, EachFailureBeyondTheFreeOnesDoublesTheWait) {
  server::TLoginLimits limits;
  limits.FreeFailuresPerAccount = 3;
  limits.FreeFailuresPerAddress = 5;
  limits.FirstWait = 1s;
  limits.LongestWait = 10s;
  server::TLoginLimiter limiter(limits);
  const TClock::time_point t0 = TClock::now();
  struct Step {
    int failures;               // failures of "berger" from 10.0.0.1 so far
    std::chrono::seconds wait;  // the wait right after the last of them
  } steps[] = {{1, 0s}, {2, 0s}, {3, 0s}, {4, 1s}, {5, 2s}, {6, 4s}, {7, 8s}, {8, 10s}, {9, 10s}};
  int done = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.failures);
    for (; done < step.failures; ++done) limiter.Failed("berger", "10.0.0.1", t0);
    EXPECT_EQ(limiter.Wait("BERGER", "10.0.0.9", t0), step.wait);
  }
  EXPECT_EQ(limiter.Wait("berger", "10.0.0.9", t0 + 9s), 1s);
  EXPECT_EQ(limiter.Wait("berger", "10.0.0.9", t0 + 10s), 0s);
  // The address has had nine failures too: five are free, so its own wait is 8 seconds, whatever
  // name it tries next.
  EXPECT_EQ(limiter.Wait("adam", "10.0.0.1", t0), 8s);
  EXPECT_EQ(limiter.Wait("adam", "10.0.0.2", t0), 0s);

  // A success forgets the name's failures, not the address's.
  limiter.Succeeded("Berger");
  EXPECT_EQ(limiter.Wait("berger", "10.0.0.9", t0), 0s);
  EXPECT_EQ(limiter.Wait("berger", "10.0.0.1", t0), 8s);

  // An hour after the last failure they are forgotten.
  limiter.Failed("berger", "10.0.0.1", t0 + 2h);
  EXPECT_EQ(limiter.Wait("other", "10.0.0.1", t0 + 2h), 0s);
}

TEST(LoginLimiter, TheMessageSaysHowLongToWait) {
  EXPECT_EQ(server::WaitMessage(1s),
            "Zu viele fehlgeschlagene Anmeldungen. Bitte in 1 Sekunde noch einmal versuchen.");
  EXPECT_EQ(server::WaitMessage(90s),
            "Zu viele fehlgeschlagene Anmeldungen. Bitte in 90 Sekunden noch einmal versuchen.");
  EXPECT_EQ(server::WaitMessage(601s),
            "Zu viele fehlgeschlagene Anmeldungen. Bitte in 11 Minuten noch einmal versuchen.");
}

}  // namespace
