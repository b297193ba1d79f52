// The hourglass cursor around long operations.
#pragma once

namespace zep {

int BeginWait();
void EndWait(int previous);

// Shows the hourglass for the lifetime of the object.
class WaitCursor {
 public:
  WaitCursor() : previous_(BeginWait()) {}
  ~WaitCursor() { EndWait(previous_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  int previous_;
};

}  // namespace zep
