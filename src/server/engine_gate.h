// The one door through which the web server's threads reach the engine.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/host.h"

namespace server {

// A message the engine gave during a run, in UTF-8.
struct TEngineMessage {
  std::string Text;
  std::string Caption;
  platform::Icon Icon = platform::Icon::None;
};

// The host of the engine while it works for the server: nobody sits in front of it, so every
// message is recorded for the request to report, and every question gets the answer that
// changes nothing (No, Cancel, no retry). Dialogs end with their cancel button.
class TCollectingHost : public platform::Host {
 public:
  platform::Answer MessageBox(const std::string& text, const std::string& caption,
                              platform::Buttons buttons, platform::Icon icon,
                              platform::Modality modality) override;
  std::optional<std::string> InputLine(const std::string& caption, const std::string& prompt,
                                       const std::string& text, int maxLength) override;
  std::optional<std::string> ChooseOpenFile(const std::string& caption,
                                            const std::string& pattern) override;
  std::optional<std::string> ChooseSaveFile(const std::string& caption, const std::string& pattern,
                                            const std::string& suggestion) override;
  bool ChooseFont(platform::LogFont& font) override;
  void Beep() override {}
  int BeginWait() override { return 0; }
  void EndWait(int) override {}
  void ShowHelp(const platform::HelpRequest&) override {}
  int RunModal(platform::ModalDialog& dialog) override;

  std::vector<TEngineMessage> Take() { return std::exchange(messages_, {}); }
  // Puts messages taken earlier back in front of those given since.
  void PutBack(std::vector<TEngineMessage> messages) {
    messages.insert(messages.end(), messages_.begin(), messages_.end());
    messages_ = std::move(messages);
  }

 private:
  std::vector<TEngineMessage> messages_;
};

// What one run of engine work sees: the messages given so far.
class TEngineRun {
 public:
  explicit TEngineRun(TCollectingHost& host) : host_(host) {}
  // The messages given since the run began (or since the last call), oldest first.
  std::vector<TEngineMessage> TakeMessages() { return host_.Take(); }
  // Gives messages back to the run, for the server's log at its end.
  void PutBack(std::vector<TEngineMessage> messages) { host_.PutBack(std::move(messages)); }

 private:
  TCollectingHost& host_;
};

// The engine keeps its state for the whole process (the calendar, the settings, the loaded
// departments and open plans, the host through which it speaks) and is not safe for two threads
// at once. Every piece of the server's work that touches the engine or the platform's files and
// locks therefore goes through Run, which runs one piece at a time. Each run starts from the
// files as they are on disk now, since a planner on another machine may have changed them, and
// must close every plan it opened, so that no lock outlives the request.
//
// This is the one place that knows how the engine is shared: once the engine's state can be
// bound to a thread, Run binds a context of the worker's own instead of taking the mutex.
class TEngineGate {
 public:
  template <class Work>
  auto Run(Work&& work) {
    std::lock_guard<std::mutex> guard(mutex_);
    TRunScope scope(host_);
    TEngineRun run(host_);
    return std::forward<Work>(work)(run);
  }

 private:
  // Installs the collecting host and forgets the departments of earlier runs for the length of a
  // run; restores the host afterwards and reports what the run left behind.
  class TRunScope {
   public:
    explicit TRunScope(TCollectingHost& host);
    ~TRunScope();
    TRunScope(const TRunScope&) = delete;
    TRunScope& operator=(const TRunScope&) = delete;

   private:
    TCollectingHost& host_;
    platform::Host* previous_;
  };

  std::mutex mutex_;
  TCollectingHost host_;
};

}  // namespace server
