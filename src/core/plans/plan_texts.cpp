// The texts of the plan commands that the string table does not hold.
#include "core/plans/plan_texts.h"

#include "platform/text.h"

namespace zep::plan_texts {

std::string Ansi(const char* utf8) {
  return platform::Utf8ToAnsi(utf8);
}

}  // namespace zep::plan_texts
