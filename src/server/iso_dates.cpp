// Days and moments as the web and the server's files write them: 2027-07-05 and
// 2027-03-01T09:15:00Z.
#include "server/iso_dates.h"

#include <cstdio>

namespace server {

// Turns day numbers and clock times into ISO text and reads days back, leaving the calendar
// arithmetic to the dates module. Moments are written in UTC, whereas today's day number comes
// from local time.
std::string IsoDate(zep::JulianDay day) {
  int16_t d = 0, m = 0, y = 0;
  zep::JulianDayToDate(day, d, m, y);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
  return text;
}

std::optional<zep::JulianDay> ParseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int parts[3] = {};
  const size_t starts[3] = {0, 5, 8};
  const size_t lengths[3] = {4, 2, 2};
  for (int p = 0; p < 3; ++p) {
    for (size_t i = 0; i < lengths[p]; ++i) {
      const char c = text[starts[p] + i];
      if (c < '0' || c > '9') return std::nullopt;
      parts[p] = parts[p] * 10 + (c - '0');
    }
  }
  // The loop checks digits only: 2027-02-30 comes out of it as 2027, 2 and 30, and it is left to
  // this check before the conversion.
  if (!zep::IsDateValid(parts[2], parts[1], parts[0])) return std::nullopt;
  return zep::DateToJulianDay(parts[2], parts[1], parts[0]);
}

std::string IsoMoment(std::time_t moment) {
  std::tm utc{};
  gmtime_r(&moment, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

zep::JulianDay LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_mon counts from 0 and tm_year from 1900, so March 2027 arrives as 2 and 127.
  return zep::DateToJulianDay(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
}

}  // namespace server
