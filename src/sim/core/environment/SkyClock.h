#pragma once
// The sky clock: where the sun, the moon and the stars stand for one observer at one date and
// time, and the moon's phase; with the small date and angle helpers it needs and ArcTan2, the
// two-argument arctangent the rest of the program uses.
//
// The clock is one set of module state (the observer, the date, the time of day and what follows
// from them); the time of day (Tod.h) sets it and asks it on every update, on the display thread.
// Julian days and sidereal time are kept in double precision: a Julian day in single precision
// would be good to a quarter of a day.
//
// Conventions: angles in radians unless a name says degrees; azimuth from north through east;
// directions as unit vectors with x north, y east, z down. Right ascension and declination are
// geocentric, of date (the equinox of the date the clock is set to).
//
// Accuracy (the low-precision formulae of the astronomical almanac, 1950 to 2050): the sun's
// position within 0.01 degree, the moon's within about 0.3 degree (geocentric: the moon's
// parallax of up to a degree is not applied), sidereal time within 0.01 degree.
//
// Cost: each position is a few dozen trigonometric calls; setting the time recomputes the Julian
// day and the sidereal time once.

// ArcTan2(y, x): atan(y / x) corrected to the quadrant; with x = 0, +pi/2 when y > 0, otherwise
// -pi/2 (so ArcTan2(0, 0) is -pi/2).
double ArcTan2(double y, double x);
// Sine into sine, cosine into cosine.
void SinCos(double angle, double* sine, double* cosine);

// Dates (Gregorian).
bool IsLeapYear(int year);
// Days in the first n months of the year (0..12).
int DaysBeforeMonth(int n, int year);
// Adds days (negative ones too) to a date, carrying into months and years.
void AddDays(int* day, int* month, int* year, int add);
// Counts days from a fixed origin at midnight: for noon of a date it is 0.5 above that noon's
// astronomical Julian date, dates one day apart differ by exactly 1; use only differences.
double JulianDay(int year, int month, double day);

// Angles.
double WrapDegrees(double degrees);  // into 0 .. 360
double WrapRadians(double radians);  // into 0 .. 2 pi
// Within 2.5 degrees of each other.
bool IsNearAngle(double a, double b);
constexpr double kNearAngle = 0.043633232514063515;

// The clock.
void SetObserverLocation(double latitudeDegrees, double longitudeDegrees);
// The date at time 0 of the clock; the day offset back to 0.
void SetSkyDate(int day, int month, int year);
// Milliseconds from the date's midnight (more than a day moves the day offset).
void SetSkyTime(double milliseconds);
// A fraction of days from the date's midnight: at 1 or more the day offset takes its rounded
// whole days and the fraction keeps the rest; the Julian day and sidereal time follow.
void SetSkyDayFraction(double fraction);
void UpdateJulianDay();
void UpdateSiderealTime();

// What the clock holds.
struct SkyClockState {
  double latitude = 0.0, longitude = 0.0;    // radians
  double sinLatitude = 0.0, cosLatitude = 1.0;
  int day = 1, month = 1, year = 2000;
  int dayOffset = 0;
  double dayFraction = 0.0, dayAngle = 0.0;
  double julianDay = 0.0;
  double daysSinceJ2000 = 0.0;               // d
  double siderealTime = 0.0;                 // local, radians
  bool julianDayStale = true, siderealTimeStale = true;
};
const SkyClockState& SkyClock();
// Brings the Julian day and sidereal time up to date when a setter marked them stale.
void RefreshSkyClock();

// Equatorial to horizontal coordinates for the observer at the clock's time.
void EquatorialToHorizontal(double rightAscension, double declination, double* azimuth, double* altitude);
// The same as a unit vector (cos alt cos az, cos alt sin az, -sin alt).
void EquatorialToVector(double rightAscension, double declination, double vector[3]);

// Geocentric right ascension (0 .. 2 pi) and declination of date.
void SunPosition(double* rightAscension, double* declination);
void MoonPosition(double* rightAscension, double* declination);
// The moon's horizontal parallax (radians), from the same formulae.
double MoonHorizontalParallax();
// The moon's age as a fraction of the synodic month shifted by half: 0.5 at new moon, 0 (or 1) at
// full moon.
double MoonPhase();
// The eccentric anomaly (radians) for a mean anomaly in degrees, to 1e-6.
double SolveKepler(double meanAnomalyDegrees, double eccentricity);
