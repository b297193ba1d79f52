// The one door through which the web server's threads reach the engine.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/engine/engine_context.h"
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

// The engine keeps its state (the calendar, the settings, the loaded departments and open plans,
// the host through which it speaks) in a context bound on the thread that uses it. The gate holds
// the server's one context and binds it for each piece of work that touches the engine or the
// platform's files and locks; Run runs one such piece at a time, so that the context is never
// used by two threads at once and no two requests change the server's files between each
// other's reading and writing. Each run starts from the files as they are on disk now, since a
// planner on another machine may have changed them, and must close every plan it opened, so that
// no lock outlives the request.
//
// This is the one place that knows how the engine is shared: for requests in parallel, Run would
// bind a context of the worker's own (prepared as this one is) and take the mutex only around
// the changes of the server's files, whose locks the platform shares within the process.
class TEngineGate {
 public:
  // programDirectory is where the settings and the user-defined kinds are read from.
  explicit TEngineGate(const std::string& programDirectory);

  // Reads the program directory's settings into the context: the symbols, the kinds' colours
  // and the user-defined kinds. False with the engine's messages (UTF-8) in error when the
  // kinds' file cannot be read.
  bool ReadSettings(std::string& error);

  template <class Work>
  auto Run(Work&& work) {
    std::lock_guard<std::mutex> guard(mutex_);
    const zep::TEngineContext::TBinding bound(context_);
    TRunScope scope(host_);
    TEngineRun run(host_);
    return std::forward<Work>(work)(run);
  }

 private:
  // Forgets the departments of earlier runs for the length of a run, and reports what the run
  // left behind.
  class TRunScope {
   public:
    explicit TRunScope(TCollectingHost& host);
    ~TRunScope();
    TRunScope(const TRunScope&) = delete;
    TRunScope& operator=(const TRunScope&) = delete;

   private:
    TCollectingHost& host_;
  };

  std::mutex mutex_;
  TCollectingHost host_;
  zep::TEngineContext context_;
};

}  // namespace server
