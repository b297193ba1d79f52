// Message boxes of the system and the report of input/output errors with the choice to retry.
#pragma once

#include <optional>
#include <string>

#include "core/common/texts.h"
#include "platform/host.h"

namespace zep {

// "Zuwenig Speicherplatz!": exclamation icon, no caption of its own.
void OutOfMemoryMessage();

// Shows the text (cut to 100 characters) and, when there is one, the caption (cut to 50
// characters); Icon::None means the exclamation icon. Returns the button pressed.
platform::Answer ShowMessage(Text text, std::optional<Text> caption,
                             platform::Icon icon = platform::Icon::None,
                             platform::Buttons buttons = platform::Buttons::Ok);

// Shows a message box with text already made (Windows-1252).
platform::Answer ShowText(const std::string& text, const std::string& caption,
                          platform::Icon icon = platform::Icon::Exclamation,
                          platform::Buttons buttons = platform::Buttons::Ok,
                          platform::Modality modality = platform::Modality::Owner);

enum class RetryAnswer { Retry, No, Cancel };

// The caption IOErrorRetry shows for a DOS error code, " - Wiederholen?" included.
std::string IOErrorText(int code);
// The same without " - Wiederholen?", for reports that offer no retry.
std::string IOErrorMessage(int code);
// Message box with the file name as text and the error text as caption,
// yes/no/cancel, stop icon. Yes means retry.
RetryAnswer IOErrorRetry(int code, const std::string& fileName);

}  // namespace zep
