// Typed notices: the model tells whoever subscribed that something changed, with what changed.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace zep {

// The subscribers of one kind of notice. A subscription lasts as long as the object Subscribe
// gives back; a handler may end subscriptions, its own among them, while it is told.
template <class Notice>
class TNotices {
 public:
  using Handler = std::function<void(const Notice&)>;

  class TSubscription {
   public:
    TSubscription() = default;
    TSubscription(TSubscription&& other) noexcept = default;
    TSubscription& operator=(TSubscription&& other) noexcept {
      End();
      entry_ = std::move(other.entry_);
      board_ = other.board_;
      return *this;
    }
    TSubscription(const TSubscription&) = delete;
    TSubscription& operator=(const TSubscription&) = delete;
    ~TSubscription() { End(); }
    void End() {
      if (entry_ && board_) board_->Remove(entry_);
      entry_.reset();
    }

   private:
    friend class TNotices;
    TSubscription(TNotices* board, std::shared_ptr<Handler> entry)
        : entry_(std::move(entry)), board_(board) {}
    std::shared_ptr<Handler> entry_;
    TNotices* board_ = nullptr;
  };

  [[nodiscard]] TSubscription Subscribe(Handler handler) {
    auto entry = std::make_shared<Handler>(std::move(handler));
    handlers_.push_back(entry);
    return TSubscription(this, std::move(entry));
  }

  // Tells every subscriber, in the order they subscribed. One that ends its subscription
  // meanwhile is not told any more.
  void Publish(const Notice& notice) const {
    const std::vector<std::weak_ptr<Handler>> current(handlers_.begin(), handlers_.end());
    for (const std::weak_ptr<Handler>& weak : current) {
      if (const std::shared_ptr<Handler> handler = weak.lock(); handler && Contains(handler))
        (*handler)(notice);
    }
  }

  size_t Count() const { return handlers_.size(); }

 private:
  bool Contains(const std::shared_ptr<Handler>& handler) const {
    return std::find(handlers_.begin(), handlers_.end(), handler) != handlers_.end();
  }
  void Remove(const std::shared_ptr<Handler>& handler) {
    handlers_.erase(std::remove(handlers_.begin(), handlers_.end(), handler), handlers_.end());
  }

  std::vector<std::shared_ptr<Handler>> handlers_;
};

}  // namespace zep
