// The notice that a calendar's holidays changed, for whoever shows the calendar.
#pragma once

#include "core/common/notices.h"

namespace zep {

class TCalendar;

// The holidays of a calendar were switched on or off, or moved.
struct THolidaysChange {
  const TCalendar* Calendar = nullptr;
};

// The subscribers to changes of holidays in the engine context bound on this thread: the
// calendar windows.
TNotices<THolidaysChange>& HolidayChanges();

}  // namespace zep
