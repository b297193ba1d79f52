// The skip of a test that lacks something on the machine: a skip outside CI, and a failure that
// names the reason under CI=true, where a skip would count as a pass of a test that never ran.
#include "support/skip.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

void SkipForWantOfAWidget() {
  ZEP_SKIP_OR_FAIL_UNDER_CI() << "no widget here";
}

// Runs the skip with CI set to the value (nullptr: unset) and collects what it reported; the
// environment is put back afterwards, since the whole suite may itself run under CI=true.
void SkipWithCi(const char* value, ::testing::TestPartResultArray& results) {
  const char* before = std::getenv("CI");
  const std::string saved = before ? before : "";
  if (value) {
    ::setenv("CI", value, 1);
  } else {
    ::unsetenv("CI");
  }
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    SkipForWantOfAWidget();
  }
  if (before) {
    ::setenv("CI", saved.c_str(), 1);
  } else {
    ::unsetenv("CI");
  }
}

TEST(SkipUnlessCi, SkipsOutsideCiAndFailsWithTheReasonUnderCi) {
  using Type = ::testing::TestPartResult::Type;
  struct Case {
    const char* ci;
    Type want;
  };
  for (const Case c : {Case{nullptr, Type::kSkip}, Case{"", Type::kSkip},
                       Case{"false", Type::kSkip}, Case{"true", Type::kFatalFailure}}) {
    SCOPED_TRACE(c.ci ? std::string("CI=") + c.ci : "CI unset");
    ::testing::TestPartResultArray results;
    SkipWithCi(c.ci, results);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results.GetTestPartResult(0).type(), c.want);
    EXPECT_NE(std::string(results.GetTestPartResult(0).message()).find("no widget here"),
              std::string::npos)
        << results.GetTestPartResult(0).message();
  }
}

}  // namespace
