// Typed notices: every subscriber is told in order, a subscription ends with its object, and a
// handler may end subscriptions, its own or another's, while it is told.
#include "core/common/notices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zep {
namespace {

struct TNotice {
  int Value = 0;
};

TEST(Notices, SubscribersAreToldInOrderUntilTheirSubscriptionEnds) {
  TNotices<TNotice> board;
  std::vector<std::string> told;
  auto first =
      board.Subscribe([&](const TNotice& n) { told.push_back("a" + std::to_string(n.Value)); });
  std::optional<TNotices<TNotice>::TSubscription> second =
      board.Subscribe([&](const TNotice& n) { told.push_back("b" + std::to_string(n.Value)); });
  board.Publish({1});
  second.reset();
  board.Publish({2});
  TNotices<TNotice>::TSubscription moved = std::move(first);
  board.Publish({3});
  moved.End();
  board.Publish({4});
  EXPECT_EQ(told, (std::vector<std::string>{"a1", "b1", "a2", "a3"}));
  EXPECT_EQ(board.Count(), 0u);
}

TEST(Notices, AHandlerMayEndSubscriptionsWhileItIsTold) {
  TNotices<TNotice> board;
  std::vector<std::string> told;
  TNotices<TNotice>::TSubscription later;
  TNotices<TNotice>::TSubscription self;
  self = board.Subscribe([&](const TNotice&) {
    told.push_back("self");
    later.End();  // told no more, though it was subscribed when the notice began
    self.End();
  });
  later = board.Subscribe([&](const TNotice&) { told.push_back("later"); });
  board.Publish({1});
  board.Publish({2});
  EXPECT_EQ(told, std::vector<std::string>{"self"});
}

}  // namespace
}  // namespace zep
