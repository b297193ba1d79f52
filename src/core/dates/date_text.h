// Dates as people type them: 2027-01-04, 4.1.2027 or 4.1.27.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/dates/dates.h"

namespace zep {

// The day, month and year of a text in one of the forms JJJJ-MM-TT, T.M.JJJJ
// and T.M.JJ, whether or not they make a day of the calendar; nothing when
// the text has no such form. A two-digit year up to 79 is 20xx, from 80 on
// 19xx, as the planner's date fields read it.
std::optional<std::array<int, 3>> DateTextParts(const std::string& text);

// The day of such a text; false when it has no such form or names no day
// from 1582 to 2399.
bool ParseDateText(const std::string& text, JulianDay& day);

}  // namespace zep
