// Checked lists report a wrong position instead of failing, and find entries by identity.
#include "core/departments/checked_list.h"

#include <gtest/gtest.h>

#include "support/test_host.h"

namespace zep {
namespace {

using testing_support::TestHost;

// Exercises a list that owns its strings and answers a wrong position with a message and a null
// result or no change. Two entries with equal text show that IndexOf compares addresses, not
// contents.
TEST(CheckedList, WrongPositionsShowTheListErrorAndDoNothing) {
  TestHost host;
  TOrderedStringList list(2, 1);
  std::string* a = list.Add("Meier");
  std::string* b = list.Add("Meier");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(list.Count(), 2);
  EXPECT_EQ(list.IndexOf(b), 1);
  EXPECT_EQ(list.IndexOf(a), 0);
  const std::string equal = "Meier";
  EXPECT_EQ(list.IndexOf(&equal), -1);

  EXPECT_EQ(list.At(2), nullptr);
  EXPECT_EQ(list.At(-1), nullptr);
  list.AtFree(5);
  EXPECT_EQ(list.AtInsert(3, std::make_unique<std::string>("x")), nullptr);
  EXPECT_EQ(list.Count(), 2);
  const auto messages = host.TakeMessages();
  // One message each for the two At calls, AtFree and AtInsert; the failed IndexOf shows none.
  ASSERT_EQ(messages.size(), 4u);
  for (const auto& m : messages) {
    EXPECT_EQ(m.text, "Listenfehler!");
    EXPECT_EQ(m.caption, "Fehler");
    EXPECT_EQ(m.icon, platform::Icon::Question);
  }

  list.AtFree(0);
  // The second entry moves up with its address unchanged, so pointers to remaining entries stay
  // usable.
  EXPECT_EQ(list.At(0), b);
  EXPECT_TRUE(host.Messages().empty());
}

}  // namespace
}  // namespace zep
