// The calendar that the tool's calendar, plan and department commands work with.
#include "core/calendar/calendar.h"
#include "platform/text.h"
#include "tool/tool.h"

namespace tool {

std::unique_ptr<zep::TCalendar> LoadToolCalendar(const Arguments& args, MissingCalendar missing) {
  std::string name = args.Text("--calendar");
  if (name.empty()) {
    name = zep::kDefaultCalendarFile;
    if (missing == MissingCalendar::Ignore && zep::FindCalendarFile(name).empty()) return nullptr;
  }
  std::unique_ptr<zep::TCalendar> calendar = zep::LoadCalendar(platform::Utf8ToAnsi(name));
  if (calendar && !calendar->IsValid()) calendar.reset();
  return calendar;
}

bool OpenToolCalendar(const Arguments& args, MissingCalendar missing) {
  zep::CurrentCalendar() = LoadToolCalendar(args, missing);
  if (zep::CurrentCalendar()) return true;
  // A calendar named on the command line is wanted: the command must not go on
  // and save its files without one.
  return missing == MissingCalendar::Ignore && args.Text("--calendar").empty();
}

}  // namespace tool
