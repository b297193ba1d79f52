// What the calendar layer keeps for one user of the engine: the calendar and its subscribers.
#pragma once

#include <memory>

#include "core/calendar/calendar.h"
#include "core/calendar/calendar_events.h"
#include "platform/context_slot.h"

namespace zep {

// The calendar layer's part of an engine context.
struct TCalendarState {
  // The calendar the plans of this context are computed with; empty until one is loaded.
  std::unique_ptr<TCalendar> Calendar;
  // Whoever shows a calendar of this context and wants to know when its holidays change.
  TNotices<THolidaysChange> HolidayChanges;
};

using TCalendarSlot = platform::TContextSlot<TCalendarState>;

}  // namespace zep
