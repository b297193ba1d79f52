// Message boxes of the system and the report of input/output errors with the choice to retry.
#include "core/common/messages.h"

#include "core/common/texts.h"
#include "platform/files.h"
#include "platform/text.h"

namespace zep {

namespace {

// Counted in bytes by substr, which equals characters as long as the texts are in a single-byte
// code page such as Windows-1252; in UTF-8 the cut could split a character.
constexpr size_t kMaxMessageText = 100;
constexpr size_t kMaxMessageCaption = 50;

// The text that describes a DOS error code; IoUnknownError stands for every code that has no
// text of its own.
Text ErrorText(int code) {
  // The platform::dos constants below must differ from the plain numbers and from each other,
  // since a repeated case value does not compile.
  switch (code) {
    case 2:
      return Text::IoFileNotFound;
    case 3:
      return Text::IoPathNotFound;
    case 4:
      return Text::IoTooManyOpenFiles;
    case 5:
      return Text::IoAccessDenied;
    case 6:
      return Text::IoInvalidHandle;
    case 17:
      return Text::IoNotSameDevice;
    case 39:
      return Text::IoDiskFull;
    case 100:
      return Text::IoReadError;
    case 101:
      return Text::IoWriteError;
    case 150:
      return Text::IoWriteProtected;
    case 151:
      return Text::IoInvalidDrive;
    case 152:
      return Text::IoDriveNotReady;
    case 154:
      return Text::IoDataError;
    // Four codes share one text, so the user cannot tell them apart; 156 lies between them in
    // number but has a text of its own.
    case 155:
    case 157:
    case 158:
    case 161:
      return Text::IoDiskError;
    case 156:
      return Text::IoSeekError;
    case 160:
      return Text::IoWriteFault;
    case 162:
      return Text::IoHardwareFailure;
    case platform::dos::kNotRegularFile:
      return Text::IoNotRegularFile;
    case platform::dos::kTooManyLinks:
      return Text::IoTooManyLinks;
    case platform::dos::kNoReader:
      return Text::IoNoReader;
    case platform::dos::kNotEnoughMemory:
      return Text::IoNotEnoughMemory;
    case platform::dos::kSharingViolation:
      return Text::IoSharingViolation;
    case platform::dos::kNotSupported:
      return Text::IoNotSupported;
    case platform::dos::kNetworkError:
      return Text::IoNetworkError;
    case platform::dos::kNetworkNameGone:
      return Text::IoNetworkNameGone;
    case platform::dos::kFileExists:
      return Text::IoFileExists;
    case platform::dos::kInvalidParameter:
      return Text::IoInvalidParameter;
    case platform::dos::kTimeout:
      return Text::IoTimeout;
    case platform::dos::kBusy:
      return Text::IoBusy;
    case platform::dos::kNameTooLong:
      return Text::IoNameTooLong;
    case platform::dos::kFileTooBig:
      return Text::IoFileTooBig;
    case platform::dos::kInterrupted:
      return Text::IoInterrupted;
    // A code added to platform::dos without a case here ends up in this branch, and IOErrorMessage
    // then shows its number.
    default:
      return Text::IoUnknownError;
  }
}

}  // namespace

void OutOfMemoryMessage() {
  platform::CurrentHost().MessageBox(GetText(Text::OutOfMemory), std::string(),
                                     platform::Buttons::Ok, platform::Icon::Exclamation);
}

platform::Answer ShowMessage(Text text, std::optional<Text> caption, platform::Icon icon,
                             platform::Buttons buttons) {
  // A shorter text comes through whole, since substr from position 0 accepts a length beyond the
  // end.
  const std::string shown = GetText(text).substr(0, kMaxMessageText);
  const std::string title =
      caption ? GetText(*caption).substr(0, kMaxMessageCaption) : std::string();
  // None is the default argument in the header, so a caller that names no icon gets the
  // exclamation mark. ShowText makes no such replacement.
  if (icon == platform::Icon::None) icon = platform::Icon::Exclamation;
  return platform::CurrentHost().MessageBox(shown, title, buttons, icon);
}

// Nothing is cut here, unlike in ShowMessage, so a text with a long path in it, as
// ReportUnwrittenFile builds, is passed on in full.
platform::Answer ShowText(const std::string& text, const std::string& caption, platform::Icon icon,
                          platform::Buttons buttons, platform::Modality modality) {
  return platform::CurrentHost().MessageBox(text, caption, buttons, icon, modality);
}

std::string IOErrorMessage(int code) {
  const Text id = ErrorText(code);
  std::string text = GetText(id);
  // Only the catch-all text needs the number to tell codes apart: an unlisted 999 appends "
  // (999)", while 2 gives its own text alone.
  if (id == Text::IoUnknownError) text += " (" + std::to_string(code) + ")";
  return text;
}

std::string IOErrorText(int code) {
  return IOErrorMessage(code) + GetText(Text::RetrySuffix);
}

// Asks once and repeats nothing itself: a caller that wants the retry must run its operation again
// on Retry. TNamedBufStream::Report ignores the answer and uses the box just to inform.
RetryAnswer IOErrorRetry(int code, const std::string& fileName) {
  // A write refused because another machine took the change over has been told once, where
  // the loss was found; asking to retry it would only be refused again.
  if (code == platform::dos::kChangeLost) return RetryAnswer::No;
  const platform::Answer answer = platform::CurrentHost().MessageBox(
      fileName, IOErrorText(code), platform::Buttons::YesNoCancel, platform::Icon::Stop);
  switch (answer) {
    case platform::Answer::Yes:
      return RetryAnswer::Retry;
    case platform::Answer::No:
      return RetryAnswer::No;
    // Any answer other than Yes or No counts as Cancel, so an operation is repeated only on an
    // explicit Yes.
    default:
      return RetryAnswer::Cancel;
  }
}

}  // namespace zep
