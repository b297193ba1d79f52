// Message boxes of the system and the report of input/output errors with the choice to retry.
#include "core/common/messages.h"

#include "core/common/string_table.h"
#include "platform/text.h"

namespace zep {

namespace {

constexpr size_t kMaxMessageText = 100;
constexpr size_t kMaxMessageCaption = 50;

// The string-table text that describes a DOS error code; 17 stands for every code that has
// no text of its own.
int ErrorTextId(int code) {
  switch (code) {
    case 2:
      return 1;
    case 3:
      return 2;
    case 4:
      return 3;
    case 5:
      return 4;
    case 6:
      return 5;
    case 17:
      return 6;
    case 100:
      return 7;
    case 101:
      return 8;
    case 150:
      return 9;
    case 151:
      return 10;
    case 152:
      return 11;
    case 154:
      return 12;
    case 155:
    case 157:
    case 158:
    case 161:
      return 13;
    case 156:
      return 14;
    case 160:
      return 15;
    case 162:
      return 16;
    default:
      return 17;
  }
}

}  // namespace

void OutOfMemoryMessage() {
  static const std::string text = platform::Utf8ToAnsi("Zuwenig Speicherplatz!");
  platform::CurrentHost().MessageBox(text, std::string(), platform::Buttons::Ok,
                                     platform::Icon::Exclamation);
}

platform::Answer ShowMessage(int textId, int captionId, platform::Icon icon,
                             platform::Buttons buttons) {
  const std::string text = LoadString(textId).substr(0, kMaxMessageText);
  const std::string caption =
      captionId != 0 ? LoadString(captionId).substr(0, kMaxMessageCaption) : std::string();
  if (icon == platform::Icon::None) icon = platform::Icon::Exclamation;
  return platform::CurrentHost().MessageBox(text, caption, buttons, icon);
}

platform::Answer ShowText(const std::string& text, const std::string& caption, platform::Icon icon,
                          platform::Buttons buttons, platform::Modality modality) {
  return platform::CurrentHost().MessageBox(text, caption, buttons, icon, modality);
}

std::string IOErrorText(int code) {
  const int id = ErrorTextId(code);
  std::string text = LoadString(id);
  if (id == 17) text += " (" + std::to_string(code) + ")";
  text += " - Wiederholen?";
  return text;
}

RetryAnswer IOErrorRetry(int code, const std::string& fileName) {
  const platform::Answer answer = platform::CurrentHost().MessageBox(
      fileName, IOErrorText(code), platform::Buttons::YesNoCancel, platform::Icon::Stop);
  switch (answer) {
    case platform::Answer::Yes:
      return RetryAnswer::Retry;
    case platform::Answer::No:
      return RetryAnswer::No;
    default:
      return RetryAnswer::Cancel;
  }
}

}  // namespace zep
