// The calendar that the tool's calendar, plan and department commands work with.
#include "core/calendar/calendar.h"
#include "platform/text.h"
#include "tool/tool.h"

namespace tool {

std::unique_ptr<zep::TCalendar> TakeToolCalendar(std::vector<std::string>& args,
                                                 MissingCalendar missing) {
  std::string name;
  if (!TakeOption(args, "--calendar", name)) {
    name = zep::kDefaultCalendarFile;
    if (missing == MissingCalendar::Ignore && zep::FindCalendarFile(name).empty()) return nullptr;
  }
  std::unique_ptr<zep::TCalendar> calendar = zep::LoadCalendar(platform::Utf8ToAnsi(name));
  if (calendar && !calendar->IsValid()) calendar.reset();
  return calendar;
}

bool OpenToolCalendar(std::vector<std::string>& args, bool required) {
  zep::CurrentCalendar =
      TakeToolCalendar(args, required ? MissingCalendar::Report : MissingCalendar::Ignore);
  return zep::CurrentCalendar != nullptr || !required;
}

}  // namespace tool
