// The notice that a calendar's holidays changed, for whoever shows the calendar.
#include "core/calendar/calendar_events.h"

namespace zep {

TNotices<THolidaysChange>& HolidayChanges() {
  static TNotices<THolidaysChange> notices;
  return notices;
}

}  // namespace zep
