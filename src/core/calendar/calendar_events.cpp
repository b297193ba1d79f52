// The notice that a calendar's holidays changed, for whoever shows the calendar.
#include "core/calendar/calendar_events.h"

#include "core/calendar/calendar_state.h"

namespace zep {

TNotices<THolidaysChange>& HolidayChanges() {
  return TCalendarSlot::Current().HolidayChanges;
}

}  // namespace zep
