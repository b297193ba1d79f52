// A host for tests: records every interaction, answers from a queue and complains about surprises.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"

namespace platform {

// One message box as the system showed it.
struct RecordedMessage {
  std::string text;     // Windows-1252
  std::string caption;  // Windows-1252
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
};

// One input line as the system asked for it.
struct RecordedInput {
  std::string caption;  // Windows-1252
  std::string prompt;   // Windows-1252
  std::string text;     // the text the line was filled with
  int maxLength = 0;
};

// One save dialog as the system opened it.
struct RecordedSaveDialog {
  std::string caption;
  std::string pattern;
  std::string suggestion;  // the name the dialog proposed
};

class ScriptedHost : public Host {
 public:
  ScriptedHost();
  ~ScriptedHost() override;

  // Installs this host as the current one for its lifetime.
  void Install();

  // Answers for the coming message boxes, taken in order. A message box of
  // buttons Ok needs no queued answer: it is answered Ok.
  void QueueAnswer(Answer answer);
  // Answers for the coming input lines; std::nullopt cancels.
  void QueueInput(std::optional<std::string> text);
  void QueueOpenFile(std::optional<std::string> name);
  // Names typed into the coming save dialogs; like the real dialog, the host
  // gives each back with the pattern's ending (WithSaveEnding).
  void QueueSaveFile(std::optional<std::string> name);
  void QueueFont(std::optional<LogFont> font);
  // Answers for the coming colour dialogs; std::nullopt cancels.
  void QueueColour(std::optional<uint32_t> colour);
  // The handler of the next modal dialog: it sets controls and returns the button id.
  void QueueDialog(std::function<int(ModalDialog&)> script);

  // Everything recorded so far.
  const std::vector<RecordedMessage>& Messages() const { return messages_; }
  const std::vector<HelpRequest>& HelpRequests() const { return help_; }
  const std::vector<RecordedInput>& Inputs() const { return inputsAsked_; }
  const std::vector<RecordedSaveDialog>& SaveDialogs() const { return saveDialogs_; }
  int Beeps() const { return beeps_; }
  int WaitDepth() const { return waitDepth_; }
  // Takes the recorded messages, leaving none.
  std::vector<RecordedMessage> TakeMessages();
  // Messages as UTF-8 text, for readable test expectations.
  std::vector<std::string> MessageTexts() const;
  // True when every queued answer was used.
  bool QueuesEmpty() const;

  // Called with a description whenever the system does something the script
  // did not provide for. Tests route it to their failure reporting; the default
  // prints to standard error.
  std::function<void(const std::string&)> OnUnexpected;

  Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon,
                    Modality modality) override;
  std::optional<std::string> InputLine(const std::string& caption, const std::string& prompt,
                                       const std::string& text, int maxLength) override;
  std::optional<std::string> ChooseOpenFile(const std::string& caption,
                                            const std::string& pattern) override;
  std::optional<std::string> ChooseSaveFile(const std::string& caption, const std::string& pattern,
                                            const std::string& suggestion) override;
  bool ChooseFont(LogFont& font) override;
  bool ChooseColour(const std::string& caption, uint32_t& colour) override;
  void Beep() override { ++beeps_; }
  int BeginWait() override;
  void EndWait(int previous) override;
  void ShowHelp(const HelpRequest& request) override { help_.push_back(request); }
  int RunModal(ModalDialog& dialog) override;

 private:
  void Unexpected(const std::string& what);

  std::vector<RecordedMessage> messages_;
  std::vector<HelpRequest> help_;
  std::vector<RecordedInput> inputsAsked_;
  std::vector<RecordedSaveDialog> saveDialogs_;
  std::deque<Answer> answers_;
  std::deque<std::optional<std::string>> inputs_;
  std::deque<std::optional<std::string>> openFiles_;
  std::deque<std::optional<std::string>> saveFiles_;
  std::deque<std::optional<LogFont>> fonts_;
  std::deque<std::optional<uint32_t>> colours_;
  std::deque<std::function<int(ModalDialog&)>> dialogs_;
  int beeps_ = 0;
  int waitDepth_ = 0;
  Host* previous_ = nullptr;
  bool installed_ = false;
};

}  // namespace platform
