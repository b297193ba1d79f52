// The host of the command-line tool: messages go to standard error, questions get safe answers.
#pragma once

#include <string>
#include <utility>

#include "platform/host.h"

namespace platform {

// Every message is written to standard error as "caption: text" in UTF-8,
// after the prefix the program gives (the tool gives "zep: "); a caption that
// ends in "!" or "?" stands before the text with a blank only. A retry
// question after a file error, whose caption ends in the retry suffix, is
// written as "file: error" without the question, since it is never retried.
// A question is answered with its safe default (no, cancel, or no retry),
// unless the tool was asked to answer yes; a retry question after an error
// (stop icon) is never answered yes. Dialogs cannot run and end with
// their cancel button (id 2).
class ConsoleHost : public Host {
 public:
  explicit ConsoleHost(bool answerYes = false, std::string prefix = std::string())
      : answerYes_(answerYes), prefix_(std::move(prefix)) {}
  void SetAnswerYes(bool yes) { answerYes_ = yes; }
  // The text (Windows-1252) that ends the caption of a retry question.
  void SetRetrySuffix(std::string suffix) { retrySuffix_ = std::move(suffix); }
  // How many messages with the stop or exclamation icon were written.
  int Warnings() const { return warnings_; }

  Answer MessageBox(const std::string& text, const std::string& caption, Buttons buttons, Icon icon,
                    Modality modality) override;
  std::optional<std::string> InputLine(const std::string& caption, const std::string& prompt,
                                       const std::string& text, int maxLength) override;
  std::optional<std::string> ChooseOpenFile(const std::string& caption,
                                            const std::string& pattern) override;
  std::optional<std::string> ChooseSaveFile(const std::string& caption, const std::string& pattern,
                                            const std::string& suggestion) override;
  bool ChooseFont(LogFont& font) override;
  void Beep() override {}
  int BeginWait() override { return 0; }
  void EndWait(int) override {}
  void ShowHelp(const HelpRequest&) override {}
  int RunModal(ModalDialog& dialog) override;

 private:
  bool answerYes_;
  std::string prefix_;
  std::string retrySuffix_;
  int warnings_ = 0;
};

}  // namespace platform
