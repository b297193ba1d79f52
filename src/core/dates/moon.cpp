// The times of new and full moon, in Universal Time, to a few minutes.
//
// The phases follow the method of Jean Meeus, "Astronomical Algorithms"
// (2nd ed., chapter 49): the mean phase of lunation k, corrected by the
// periodic terms of the Sun's and the Moon's anomalies, the Moon's argument
// of latitude and the planetary arguments. That gives Terrestrial (dynamical)
// Time; Universal Time follows by subtracting Delta T from the polynomials
// of Espenak and Meeus (NASA, 2006). Over 1582..2399 the times are good to a
// few minutes, with Delta T itself the largest uncertainty far from today.
#include <cmath>
#include <cstdint>

#include "core/dates/dates.h"

namespace zep {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kSynodicMonth = 29.530588861;
// The mean new moon of lunation 0 (6 January 2000), as a Julian Ephemeris Day.
constexpr double kLunationZero = 2451550.09766;

double Rad(double degrees) {
  return std::fmod(degrees, 360.0) * kPi / 180.0;
}

// Delta T = TT - UT in seconds for a decimal year.
double DeltaT(double y) {
  if (y < 1600) {
    const double u = (y - 1600) / 100;
    return 120 - 98.08 * u - 153.2 * u * u + u * u * u / 0.007129;
  }
  if (y < 1700) {
    const double t = y - 1600;
    return 120 - 0.9808 * t - 0.01532 * t * t + t * t * t / 7129;
  }
  if (y < 1800) {
    const double t = y - 1700;
    return 8.83 + 0.1603 * t - 0.0059285 * t * t + 0.00013336 * t * t * t - t * t * t * t / 1174000;
  }
  if (y < 1860) {
    const double t = y - 1800;
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    return 13.72 - 0.332447 * t + 0.0068612 * t2 + 0.0041116 * t3 - 0.00037436 * t4 +
           0.0000121272 * t4 * t - 0.0000001699 * t4 * t2 + 0.000000000875 * t4 * t3;
  }
  if (y < 1900) {
    const double t = y - 1860;
    const double t2 = t * t;
    return 7.62 + 0.5737 * t - 0.251754 * t2 + 0.01680668 * t2 * t - 0.0004473624 * t2 * t2 +
           t2 * t2 * t / 233174;
  }
  if (y < 1920) {
    const double t = y - 1900;
    const double t2 = t * t;
    return -2.79 + 1.494119 * t - 0.0598939 * t2 + 0.0061966 * t2 * t - 0.000197 * t2 * t2;
  }
  if (y < 1941) {
    const double t = y - 1920;
    return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
  }
  if (y < 1961) {
    const double t = y - 1950;
    return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
  }
  if (y < 1986) {
    const double t = y - 1975;
    return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
  }
  if (y < 2005) {
    const double t = y - 2000;
    const double t2 = t * t;
    return 63.86 + 0.3345 * t - 0.060374 * t2 + 0.0017275 * t2 * t + 0.000651814 * t2 * t2 +
           0.00002373599 * t2 * t2 * t;
  }
  if (y < 2050) {
    const double t = y - 2000;
    return 62.92 + 0.32217 * t + 0.005589 * t * t;
  }
  const double u = (y - 1820) / 100;
  if (y < 2150) return -20 + 32 * u * u - 0.5628 * (2150 - y);
  return -20 + 32 * u * u;
}

double MeanPhase(double k) {
  const double t = k / 1236.85;
  const double t2 = t * t;
  return kLunationZero + kSynodicMonth * k + 0.00015437 * t2 - 0.000000150 * t2 * t +
         0.00000000073 * t2 * t2;
}

enum class Phase { New, Full };

// The true phase of lunation k (k whole for a new moon, k + 0.5 for the full
// moon after it) as a Julian Ephemeris Day.
double TruePhase(double k, Phase phase) {
  const double t = k / 1236.85;
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double t4 = t3 * t;
  const double e = 1 - 0.002516 * t - 0.0000074 * t2;
  const double m = Rad(2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3);
  const double mp =
      Rad(201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4);
  const double f =
      Rad(160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4);
  const double om = Rad(124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3);

  // The first seven coefficients differ between new and full moon.
  const bool isNew = phase == Phase::New;
  double c =
      (isNew ? -0.40720 : -0.40614) * std::sin(mp) + (isNew ? 0.17241 : 0.17302) * e * std::sin(m) +
      (isNew ? 0.01608 : 0.01614) * std::sin(2 * mp) +
      (isNew ? 0.01039 : 0.01043) * std::sin(2 * f) +
      (isNew ? 0.00739 : 0.00734) * e * std::sin(mp - m) +
      (isNew ? -0.00514 : -0.00515) * e * std::sin(mp + m) +
      (isNew ? 0.00208 : 0.00209) * e * e * std::sin(2 * m) - 0.00111 * std::sin(mp - 2 * f) -
      0.00057 * std::sin(mp + 2 * f) + 0.00056 * e * std::sin(2 * mp + m) -
      0.00042 * std::sin(3 * mp) + 0.00042 * e * std::sin(m + 2 * f) +
      0.00038 * e * std::sin(m - 2 * f) - 0.00024 * e * std::sin(2 * mp - m) -
      0.00017 * std::sin(om) - 0.00007 * std::sin(mp + 2 * m) + 0.00004 * std::sin(2 * mp - 2 * f) +
      0.00004 * std::sin(3 * m) + 0.00003 * std::sin(mp + m - 2 * f) +
      0.00003 * std::sin(2 * mp + 2 * f) - 0.00003 * std::sin(mp + m + 2 * f) +
      0.00003 * std::sin(mp - m + 2 * f) - 0.00002 * std::sin(mp - m - 2 * f) -
      0.00002 * std::sin(3 * mp + m) + 0.00002 * std::sin(4 * mp);

  // The planetary arguments, the same for every phase.
  static constexpr double kPlanetary[14][3] = {
      {299.77, 0.107408, 0.000325},  {251.88, 0.016321, 0.000165}, {251.83, 26.651886, 0.000164},
      {349.42, 36.412478, 0.000126}, {84.66, 18.206239, 0.000110}, {141.74, 53.303771, 0.000062},
      {207.14, 2.453732, 0.000060},  {154.84, 7.306860, 0.000056}, {34.52, 27.261239, 0.000047},
      {207.19, 0.121824, 0.000042},  {291.34, 1.844379, 0.000040}, {161.72, 24.198154, 0.000037},
      {239.56, 25.513099, 0.000035}, {331.55, 3.592518, 0.000023}};
  for (int i = 0; i < 14; ++i) {
    double a = kPlanetary[i][0] + kPlanetary[i][1] * k;
    if (i == 0) a -= 0.009173 * t2;
    c += kPlanetary[i][2] * std::sin(Rad(a));
  }
  return MeanPhase(k) + c;
}

// A Julian Ephemeris Day as Universal Time.
double ToUniversalTime(double jde) {
  const double year = 2000.0 + (jde - 2451545.0) / 365.25;
  return jde - DeltaT(year) / 86400.0;
}

// The civil day on which an instant (a Julian Day in UT) falls.
JulianDay CivilDay(double jd) {
  return static_cast<JulianDay>(std::floor(jd + 0.5));
}

TMoonPhase MakeRecord(double jdUt) {
  // Minutes since the midnight that begins day number 0; rounding to the
  // minute carries 23:59.5 over to 00:00 of the next day, never to 24:00.
  const int64_t minutes = std::llround((jdUt + 0.5) * 1440.0);
  const int64_t dayNumber = minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440);
  const int minuteOfDay = static_cast<int>(minutes - dayNumber * 1440);
  TMoonPhase record;
  if (!IsJulianDayValid(static_cast<JulianDay>(dayNumber))) return record;
  JulianDayToDate(static_cast<JulianDay>(dayNumber), record.Day, record.Month, record.Year);
  record.Hour = static_cast<uint8_t>(minuteOfDay / 60);
  record.Minute = static_cast<uint8_t>(minuteOfDay % 60);
  return record;
}

}  // namespace

void MoonPhases(int month, int year, TMoonPhaseBlock& phases) {
  const JulianDay first = DateToJulianDay(1, month, year);
  // The last lunation whose mean new moon falls on a day before the first
  // of the month; the three lunations from it hold every phase of the month.
  auto meanDay = [](double k) { return CivilDay(ToUniversalTime(MeanPhase(k))); };
  double k = std::floor((first - 0.5 - kLunationZero) / kSynodicMonth);
  while (meanDay(k + 1) < first) k += 1;
  while (meanDay(k) >= first) k -= 1;
  for (int i = 0; i < 3; ++i) {
    const double lunation = k + i;
    phases[i] = MakeRecord(ToUniversalTime(TruePhase(lunation, Phase::New)));
    phases[i + 3] = MakeRecord(ToUniversalTime(TruePhase(lunation + 0.5, Phase::Full)));
  }
}

}  // namespace zep
