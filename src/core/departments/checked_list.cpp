// The message of the checked lists.
#include "core/departments/checked_list.h"

#include "core/common/messages.h"

namespace zep {

void ListErrorMessage() {
  ShowText("Listenfehler!", "Fehler", platform::Icon::Question);
}

}  // namespace zep
