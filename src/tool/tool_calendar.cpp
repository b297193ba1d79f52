// The calendar that the tool's plan and department commands work with.
#include "core/calendar/calendar.h"
#include "platform/text.h"
#include "tool/tool.h"

namespace tool {

bool OpenToolCalendar(std::vector<std::string>& args, bool required) {
  std::string name;
  const bool given = TakeOption(args, "--calendar", name);
  if (!given) {
    name = zep::kDefaultCalendarFile;
    if (!required && zep::FindCalendarFile(name).empty()) return true;
  }
  zep::CurrentCalendar = zep::LoadCalendar(platform::Utf8ToAnsi(name));
  if (zep::CurrentCalendar && !zep::CurrentCalendar->IsValid()) zep::CurrentCalendar.reset();
  return zep::CurrentCalendar != nullptr || !required;
}

}  // namespace tool
