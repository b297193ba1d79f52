// Days and moments as the web and the server's files write them: 2027-07-05 and
// 2027-03-01T09:15:00Z.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "core/dates/dates.h"

namespace server {

// A day as JJJJ-MM-TT.
std::string IsoDate(zep::JulianDay day);
// A day written JJJJ-MM-TT, from 1582 to 2399; empty for anything else.
std::optional<zep::JulianDay> ParseIsoDate(std::string_view text);
// A moment in UTC, to the second: 2027-03-01T09:15:00Z.
std::string IsoMoment(std::time_t moment);
// Today by the local clock.
zep::JulianDay LocalToday();

}  // namespace server
