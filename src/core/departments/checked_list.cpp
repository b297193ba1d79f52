// The message of the checked lists.
#include "core/departments/checked_list.h"

#include "core/common/messages.h"
#include "core/common/texts.h"

namespace zep {

void ListErrorMessage() {
  ShowText(GetText(Text::ListError), GetText(Text::ErrorCaptionPlain), platform::Icon::Question);
}

}  // namespace zep
