/*
 * Keeps one observer, date and time of day in gClock and works out from them where the sun, the
 * moon and the stars stand. UpdateJulianDay turns date, day offset and fraction into days, and
 * UpdateSiderealTime builds on those days, so that order matters. SetSkyDayFraction runs both at
 * once, while a new date or observer only marks what is stale. The position functions read gClock
 * as it stands, so call RefreshSkyClock after such a change and before asking them.
 */
#include "sim/core/environment/SkyClock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kRadians = kPi / 180.0;
constexpr int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

SkyClockState gClock;

// The two epochs every difference is taken from.
const double kEpoch1980 = JulianDay(1980, 1, 0.0);
// Noon on 1 January 2000 comes out as 2451544 + 1.5 = 2451545.5. Both epochs use the same function
// as the clock's own day, so its fixed origin cancels in the differences.
const double kEpochJ2000 = JulianDay(2000, 1, 1.5);

int MonthLength(int month, int year) { return month == 2 && IsLeapYear(year) ? 29 : kMonthDays[month - 1]; }

double Sine(double degrees) { return std::sin(degrees * kRadians); }
double Cosine(double degrees) { return std::cos(degrees * kRadians); }

// Ecliptic longitude and latitude (radians) to right ascension and declination of date.
void EclipticToEquatorial(double longitude, double latitude, double obliquity, double* rightAscension,
                          double* declination) {
  // Turns the ecliptic unit vector about the x axis, which points to the equinox, by the
  // obliquity, then reads the angles off the result. Rounding could push z just past 1, where asin
  // gives NaN, hence the clamp.
  const double sinE = std::sin(obliquity), cosE = std::cos(obliquity);
  const double x = std::cos(latitude) * std::cos(longitude);
  const double y = cosE * std::cos(latitude) * std::sin(longitude) - sinE * std::sin(latitude);
  const double z = sinE * std::cos(latitude) * std::sin(longitude) + cosE * std::sin(latitude);
  *rightAscension = WrapRadians(ArcTan2(y, x));
  *declination = std::asin(std::clamp(z, -1.0, 1.0));
}

}  // namespace

double ArcTan2(double y, double x) {
  if (x == 0.0) return y > 0.0 ? kPi / 2.0 : -kPi / 2.0;
  double angle = std::atan(y / x);
  // atan covers only -pi/2 to pi/2, so the left half-plane needs half a turn more: y = 1, x = -1
  // gives -pi/4, and adding pi makes 3 pi/4.
  if (x < 0.0) angle += y < 0.0 ? -kPi : kPi;
  return angle;
}

void SinCos(double angle, double* sine, double* cosine) {
  *sine = std::sin(angle);
  *cosine = std::cos(angle);
}

bool IsLeapYear(int year) { return year % 4 == 0 && !(year % 100 == 0 && year % 400 != 0); }

int DaysBeforeMonth(int n, int year) {
  int days = 0;
  for (int month = 1; month <= std::clamp(n, 0, 12); ++month) days += MonthLength(month, year);
  return days;
}

void AddDays(int* day, int* month, int* year, int add) {
  if (add == 0) return;
  *day += add;
  // Going forward, the current month's length comes off before the month steps: 31 December 1999
  // plus 1 is day 32, which becomes 1 January 2000.
  while (*day > MonthLength(*month, *year)) {
    *day -= MonthLength(*month, *year);
    if (++*month > 12) {
      *month = 1;
      ++*year;
    }
  }
  // Going back, the month steps first and the length of the month entered is added: 1 March 2000
  // minus 1 is day 0, which becomes 29 February.
  while (*day < 1) {
    if (--*month < 1) {
      *month = 12;
      --*year;
    }
    *day += MonthLength(*month, *year);
  }
}

double JulianDay(int year, int month, double day) {
  // January and February count with the year before, so a leap day falls at the end of the counted
  // year. For January 2000, a is 1999; the integer divisions give 306 days since March, 693960 for
  // 19 centuries and 36159 for 99 years, and with the constant the sum is 2451544.
  const int a = month < 3 ? year - 1 : year;
  const int days = ((month < 3 ? 1836 : 0) + 153 * month - 457) / 5 + (a / 100 * 146097) / 4 + ((a % 100) * 1461) / 4 +
                   1721119;
  return days + day;
}

double WrapDegrees(double degrees) {
  // fmod keeps the sign of its argument: -30 stays -30 and then becomes 330.
  const double wrapped = std::fmod(degrees, 360.0);
  return wrapped < 0.0 ? wrapped + 360.0 : wrapped;
}

double WrapRadians(double radians) {
  const double wrapped = std::fmod(radians, kTwoPi);
  return wrapped < 0.0 ? wrapped + kTwoPi : wrapped;
}

bool IsNearAngle(double a, double b) { return std::fabs(a - b) <= kNearAngle; }

void SetObserverLocation(double latitudeDegrees, double longitudeDegrees) {
  gClock.latitude = latitudeDegrees * kRadians;
  gClock.longitude = longitudeDegrees * kRadians;
  gClock.sinLatitude = std::sin(gClock.latitude);
  gClock.cosLatitude = std::cos(gClock.latitude);
  // The longitude enters only the sidereal time, so the Julian day stays valid.
  gClock.siderealTimeStale = true;
}

void SetSkyDate(int day, int month, int year) {
  gClock.day = day;
  gClock.month = month;
  gClock.year = year;
  gClock.dayOffset = 0;
  gClock.julianDayStale = true;
}

void SetSkyTime(double milliseconds) { SetSkyDayFraction(milliseconds / 86400000.0); }

void SetSkyDayFraction(double fraction) {
  // A fraction of a day or more after the date's midnight moves the day; under a day it is the
  // date itself.
  gClock.dayOffset = 0;
  if (fraction >= 1.0) {
    // Rounds to the nearest day, not down: 1.25 gives offset 1 and fraction 0.25, 1.6 gives offset
    // 2 and fraction -0.4. The two still add up to the time given.
    gClock.dayOffset = static_cast<int>(std::rint(fraction));
    fraction -= gClock.dayOffset;
  }
  gClock.dayFraction = fraction;
  gClock.dayAngle = fraction * kTwoPi;
  UpdateJulianDay();
  UpdateSiderealTime();
}

void UpdateJulianDay() {
  int day = gClock.day, month = gClock.month, year = gClock.year;
  AddDays(&day, &month, &year, gClock.dayOffset);
  gClock.julianDay = JulianDay(year, month, day + gClock.dayFraction);
  gClock.daysSinceJ2000 = gClock.julianDay - kEpochJ2000;
  gClock.julianDayStale = false;
}

void UpdateSiderealTime() {
  // The first term is the slow yearly drift and dayAngle the daily turn. At noon on 1 January 2000
  // and longitude 0 the sum is pi + 1.7533578, about 4.89495 radians or 280.46 degrees.
  gClock.siderealTime =
      WrapRadians(gClock.daysSinceJ2000 * 0.017202787 + gClock.dayAngle + gClock.longitude + 1.7533578);
  gClock.siderealTimeStale = false;
}

const SkyClockState& SkyClock() { return gClock; }

void RefreshSkyClock() {
  if (gClock.julianDayStale) {
    UpdateJulianDay();
    // SetSkyDate marks the Julian day alone, so the sidereal time that depends on it has to be
    // marked here.
    gClock.siderealTimeStale = true;
  }
  if (gClock.siderealTimeStale) UpdateSiderealTime();
}

void EquatorialToHorizontal(double rightAscension, double declination, double* azimuth, double* altitude) {
  const double hourAngle = WrapRadians(gClock.siderealTime - rightAscension);
  const double sinDec = std::sin(declination), cosDec = std::cos(declination);
  const double sinAlt = std::clamp(gClock.cosLatitude * std::cos(hourAngle) * cosDec + gClock.sinLatitude * sinDec,
                                   -1.0, 1.0);
  *altitude = std::asin(sinAlt);
  const double across = gClock.cosLatitude * std::cos(*altitude);
  // At the zenith (or over a pole) every azimuth is the same: north.
  double az = 0.0;
  if (std::fabs(across) > 1e-12) az = std::acos(std::clamp((sinDec - gClock.sinLatitude * sinAlt) / across, -1.0, 1.0));
  // acos yields only 0 to pi, the eastern half. A positive sine of the hour angle means the body
  // has passed the meridian and stands in the west, so the azimuth is mirrored: pi/3 becomes 5
  // pi/3.
  if (std::sin(hourAngle) >= 0.0) az = kTwoPi - az;
  *azimuth = az;
}

void EquatorialToVector(double rightAscension, double declination, double vector[3]) {
  double azimuth = 0.0, altitude = 0.0;
  EquatorialToHorizontal(rightAscension, declination, &azimuth, &altitude);
  vector[0] = std::cos(altitude) * std::cos(azimuth);
  vector[1] = std::cos(altitude) * std::sin(azimuth);
  vector[2] = -std::sin(altitude);
}

void SunPosition(double* rightAscension, double* declination) {
  const double d = gClock.daysSinceJ2000;
  const double g = 6.2400413 + 0.017201971 * d;    // mean anomaly
  const double q = 4.894968 + 0.017202793 * d;     // mean longitude
  // The sine terms correct the mean longitude for the eccentric orbit: at d = 0 they take 4.894968
  // to about 4.8935 radians, or 280.38 degrees. The sun's ecliptic latitude is taken as zero,
  // which leaves the shorter conversion below.
  const double longitude = q + 0.033423055 * std::sin(g) + 0.00034906587 * std::sin(2.0 * g);
  const double obliquity = 0.40908772 - 6.9813173e-9 * d;
  *rightAscension = WrapRadians(ArcTan2(std::cos(obliquity) * std::sin(longitude), std::cos(longitude)));
  *declination = std::asin(std::sin(obliquity) * std::sin(longitude));
}

void MoonPosition(double* rightAscension, double* declination) {
  const double d = gClock.daysSinceJ2000;
  const double t = d / 36525.0;
  // Degrees: the longitude with six periodic terms, the latitude with four.
  const double longitude = 218.32 + 481267.883 * t + 6.29 * Sine(134.9 + 477198.85 * t) -
                           1.27 * Sine(259.2 - 413335.38 * t) + 0.66 * Sine(235.7 + 890534.23 * t) +
                           0.21 * Sine(269.9 + 954397.70 * t) - 0.19 * Sine(357.5 + 35999.05 * t) -
                           0.11 * Sine(186.6 + 966404.05 * t);
  const double latitude = 5.13 * Sine(93.3 + 483202.03 * t) + 0.28 * Sine(228.2 + 960400.87 * t) -
                          0.28 * Sine(318.3 + 6003.18 * t) - 0.17 * Sine(217.6 - 407332.20 * t);
  const double obliquity = 0.40909296 - 6.2186083e-9 * d;
  // The mean longitude grows by over 1336 turns a century, so it is wrapped before the conversion.
  EclipticToEquatorial(WrapDegrees(longitude) * kRadians, latitude * kRadians, obliquity, rightAscension,
                       declination);
}

double MoonHorizontalParallax() {
  const double t = gClock.daysSinceJ2000 / 36525.0;
  // The cosine terms add at most 0.0719 degree either way, which keeps the parallax between about
  // 0.879 and 1.023 degrees.
  return (0.9508 + 0.0518 * Cosine(134.9 + 477198.85 * t) + 0.0095 * Cosine(259.2 - 413335.38 * t) +
          0.0078 * Cosine(235.7 + 890534.23 * t) + 0.0028 * Cosine(269.9 + 954397.70 * t)) *
         kRadians;
}

double MoonPhase() {
  const double days = gClock.julianDay - kEpoch1980;
  // The sun.
  const double n = WrapDegrees(0.9856474 * days);
  const double meanAnomaly = WrapDegrees(n + 278.83353 - 282.5964);
  constexpr double kEccentricity = 0.016718;
  const double eccentric = SolveKepler(meanAnomaly, kEccentricity);
  // The half-angle form gives -180 to 180 degrees without a quadrant test; the wrap below brings
  // the longitude back into range.
  const double trueAnomaly =
      2.0 * std::atan(std::sqrt((1.0 + kEccentricity) / (1.0 - kEccentricity)) * std::tan(eccentric / 2.0)) / kRadians;
  const double sunLongitude = WrapDegrees(trueAnomaly + 282.5964);
  // The moon: mean longitude and anomaly, then evection, the annual equation, the third
  // correction, the equation of the centre, the fourth correction and the variation.
  const double longitude = WrapDegrees(13.176396 * days + 64.975464);
  const double anomaly = WrapDegrees(longitude - 0.1114041 * days - 349.38306);
  const double evection = 1.2739 * Sine(2.0 * (longitude - sunLongitude) - anomaly);
  const double annual = 0.1858 * Sine(meanAnomaly);
  const double third = 0.37 * Sine(meanAnomaly);
  // The order counts: evection uses the uncorrected anomaly, the next two terms this corrected
  // one, and the variation the longitude that already includes them.
  const double corrected = anomaly + evection - annual - third;
  const double centre = 6.2886 * Sine(corrected);
  const double fourth = 0.214 * Sine(2.0 * corrected);
  const double trueLongitude = longitude + evection + centre - annual + fourth;
  const double variation = 0.6583 * Sine(2.0 * (trueLongitude - sunLongitude));
  const double age = trueLongitude + variation - sunLongitude;
  // The half turn puts new moon, age 0, at 0.5. An age of 90 gives 0.75, and 180 wraps to 0.
  return WrapDegrees(age + 180.0) / 360.0;
}

double SolveKepler(double meanAnomalyDegrees, double eccentricity) {
  const double m = meanAnomalyDegrees * kRadians;
  double e = m;
  for (int step = 0; step < 100; ++step) {
    // Newton's method starting from the mean anomaly: for 90 degrees and eccentricity 0.016718 the
    // first step adds 0.016718 radian. The residual is tested after its correction has been
    // applied, and the step limit bounds the loop.
    const double residual = e - eccentricity * std::sin(e) - m;
    e -= residual / (1.0 - eccentricity * std::cos(e));
    if (std::fabs(residual) <= 1e-6) break;
  }
  return e;
}
