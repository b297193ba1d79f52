// The fence that a change of several files puts before every write, rename and removal of its
// files, so that a writer who lost the change to another machine writes nothing more.
#pragma once

#include <functional>
#include <string>

namespace platform {

// What the file layer is about to do to a file.
enum class FenceStep { Write, Rename, Remove };

// A check that runs on this thread before every write (with the bytes about to be written),
// rename onto and removal of a file, for as long as the object lives. The check returns false
// to refuse the operation; the file layer then leaves the file untouched and gives
// dos::kChangeLost. Fences nest: the latest is asked first, and every one must agree.
class TWriteFence {
 public:
  using Check =
      std::function<bool(const std::string& target, FenceStep step, const std::string* bytes)>;
  explicit TWriteFence(Check check);
  ~TWriteFence();
  TWriteFence(const TWriteFence&) = delete;
  TWriteFence& operator=(const TWriteFence&) = delete;

 private:
  friend bool PassWriteFence(const std::string&, FenceStep, const std::string*);
  Check check_;
};

// Sets the fences of this thread aside for as long as the object lives: a writer that has lost
// its change puts back its own bytes, and a check's own bookkeeping writes, without being
// refused by the check itself.
class TFenceBypass {
 public:
  TFenceBypass();
  ~TFenceBypass();
  TFenceBypass(const TFenceBypass&) = delete;
  TFenceBypass& operator=(const TFenceBypass&) = delete;

 private:
  bool before_;
};

// Asks the fences of this thread; true when the operation may go ahead. bytes is given for a
// write whose content is known.
bool PassWriteFence(const std::string& target, FenceStep step, const std::string* bytes = nullptr);

}  // namespace platform
