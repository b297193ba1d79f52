// The host of the command-line tool.
#include "platform/console_host.h"

#include <cstdio>

#include "platform/text.h"

namespace platform {

Answer ConsoleHost::MessageBox(const std::string& text, const std::string& caption, Buttons buttons,
                               Icon icon, Modality) {
  if (icon == Icon::Stop || icon == Icon::Exclamation) ++warnings_;
  std::string line = prefix_;
  const bool retryQuestion =
      buttons == Buttons::YesNoCancel && icon == Icon::Stop && !retrySuffix_.empty() &&
      caption.size() > retrySuffix_.size() &&
      caption.compare(caption.size() - retrySuffix_.size(), retrySuffix_.size(), retrySuffix_) == 0;
  if (retryQuestion) {
    // The text is the file's name and the caption the error.
    line += AnsiToUtf8(text) + ": " +
            AnsiToUtf8(caption.substr(0, caption.size() - retrySuffix_.size()));
  } else {
    if (!caption.empty()) {
      const char last = caption.back();
      line += AnsiToUtf8(caption) + (last == '!' || last == '?' ? " " : ": ");
    }
    line += AnsiToUtf8(text);
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);

  switch (buttons) {
    case Buttons::Ok:
      return Answer::Ok;
    case Buttons::OkCancel:
      return answerYes_ ? Answer::Ok : Answer::Cancel;
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo:
      return answerYes_ ? Answer::Yes : Answer::No;
    case Buttons::YesNoCancel:
      // An error box with these buttons asks whether to retry; answering yes
      // without anybody to fix the cause would retry for ever.
      if (icon == Icon::Stop) return Answer::Cancel;
      return answerYes_ ? Answer::Yes : Answer::Cancel;
  }
  return Answer::Cancel;
}

std::optional<std::string> ConsoleHost::InputLine(const std::string&, const std::string&,
                                                  const std::string&, int) {
  return std::nullopt;
}

std::optional<std::string> ConsoleHost::ChooseOpenFile(const std::string&, const std::string&) {
  return std::nullopt;
}

std::optional<std::string> ConsoleHost::ChooseSaveFile(const std::string&, const std::string&,
                                                       const std::string&) {
  return std::nullopt;
}

bool ConsoleHost::ChooseFont(LogFont&) {
  return false;
}

// A dialog cannot run without a screen; it ends as if cancelled.
int ConsoleHost::RunModal(ModalDialog&) {
  return 2;
}

}  // namespace platform
