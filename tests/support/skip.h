// Skipping a test where the machine lacks what it needs, and failing instead under CI.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace testing_support {

// True where the environment says a continuous-integration run is going on (CI=true), which must
// have keyboard focus on the offscreen platform and root rights, so that a skip there would hide
// a test that never ran.
inline bool RunningUnderCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::strcmp(ci, "true") == 0;
}

}  // namespace testing_support

// Skips the running test with the reason streamed into it; under CI=true the test fails with that
// reason instead, since a skip is a pass to ctest. Built as GoogleTest builds GTEST_SKIP.
#define ZEP_SKIP_OR_FAIL_UNDER_CI()                                                              \
  return ::testing::internal::AssertHelper(                                                      \
             testing_support::RunningUnderCi() ? ::testing::TestPartResult::kFatalFailure        \
                                               : ::testing::TestPartResult::kSkip,               \
             __FILE__, __LINE__,                                                                 \
             testing_support::RunningUnderCi() ? "not skipped under CI=true, since it must run:" \
                                               : "") = ::testing::Message()
