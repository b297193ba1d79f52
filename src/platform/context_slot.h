// The binding of one layer's state to the running thread, with a default state for the process.
#pragma once

#include <utility>

namespace platform {

// Where a layer keeps what used to be its process-wide variables. Each thread may bind a state
// of its own (an engine context binds one of every layer while it lives); a thread that binds
// nothing works on the process's default state, as a program with one user does. So two
// threads with states of their own share nothing of that layer.
template <class State>
class TContextSlot {
 public:
  // The state bound on this thread, or the process's default state.
  static State& Current() {
    State* state = bound_;
    return state ? *state : Default();
  }

  // Binds state (nullptr: the default state) on this thread and returns the one it replaces.
  static State* Bind(State* state) { return std::exchange(bound_, state); }

  // Binds a state on this thread while it lives, and the former one again when it ends.
  class TBinding {
   public:
    explicit TBinding(State& state) : previous_(Bind(&state)) {}
    ~TBinding() { Bind(previous_); }
    TBinding(const TBinding&) = delete;
    TBinding& operator=(const TBinding&) = delete;

   private:
    State* previous_;
  };

 private:
  // Made on first use and ended with the process, as the variables it replaces were.
  static State& Default() {
    static State state;
    return state;
  }

  static inline thread_local State* bound_ = nullptr;
};

}  // namespace platform
