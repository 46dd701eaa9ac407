// The sky clock against outside references: dates against Python's datetime, the sun, the moon,
// sidereal time and the moon's phase against PyEphem from 1950 to 2050, the sun again against the
// NOAA solar calculator's equations; and the edge cases of the arctangent and the dates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ExternalTool.h"
#include "TempFolder.h"
#include "sim/core/environment/SkyClock.h"

namespace {

constexpr double kPi = std::numbers::pi;
// Radians times this are degrees; degrees divided by it are radians.
constexpr double kDegrees = 180.0 / kPi;

// The difference of two angles in degrees, in -180 .. 180.
double AngleApart(double a, double b) {
  // fmod keeps the sign of its first argument and stays inside -360 .. 360, so one correction
  // either way is enough: 1 against 359 gives -358, which becomes 2.
  double d = std::fmod(a - b, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

std::string Reference(const std::string& mode, const std::string& input) {
  TempFolder folder;
  WriteFile(folder / "input.txt", input);
  return testsupport::RunTool("/usr/bin/python3 '" SKY_REFERENCE "' " + mode + " < '" + folder / "input.txt" + "'");
}

struct Moment {
  int year, month, day, hour, minute, second;
  double Milliseconds() const { return ((hour * 60.0 + minute) * 60.0 + second) * 1000.0; }
};

// Moments spread over 1950 .. 2049, the same every run.
std::vector<Moment> Moments(int count) {
  // Plain remainders are used because the standard fixes mt19937's sequence but not the results of
  // its distributions. The values in the braces below are evaluated left to right, so the draws
  // keep their order too.
  std::mt19937 random(57);
  std::vector<Moment> moments;
  for (int i = 0; i < count; ++i) {
    moments.push_back({1950 + static_cast<int>(random() % 100), 1 + static_cast<int>(random() % 12),
                       1 + static_cast<int>(random() % 28), static_cast<int>(random() % 24),
                       static_cast<int>(random() % 60), static_cast<int>(random() % 60)});
  }
  return moments;
}

// Sets the clock that the position functions read, so it has to run before them for every moment.
// Altitude, azimuth and sidereal time depend on the observer, so the place has to match the
// reference's.
void SetClock(const Moment& m) {
  SetObserverLocation(38.0, 0.0);
  SetSkyDate(m.day, m.month, m.year);
  SetSkyTime(m.Milliseconds());
}

// The arguments go y first, as in std::atan2, and the expected angles agree with it but for the
// origin, where -pi/2 is expected and std::atan2 gives 0.
TEST(SkyClock, ArcTan2TakesTheQuadrantAndTheAxes) {
  struct Case {
    double y, x, expected;
  };
  for (const Case& c : {Case{0, 0, -kPi / 2}, Case{1, -1, 3 * kPi / 4}, Case{-1, -1, -3 * kPi / 4},
                        Case{1, 1, kPi / 4}, Case{-1, 1, -kPi / 4}, Case{1, 0, kPi / 2}, Case{-1, 0, -kPi / 2},
                        Case{0, -1, kPi}, Case{0, 1, 0}}) {
    EXPECT_NEAR(ArcTan2(c.y, c.x), c.expected, 1e-12) << c.y << ", " << c.x;
  }
  double s = 0.0, co = 0.0;
  SinCos(kPi / 6, &s, &co);
  EXPECT_NEAR(s, 0.5, 1e-12);
  EXPECT_NEAR(co, std::sqrt(3.0) / 2, 1e-12);
}

TEST(SkyClock, JulianDaysCountFromMidnight) {
  // The day carries the time as a fraction, 1.5 being noon on the 1st. The standard Julian date of
  // that noon is 2451545.0; this count is half a day ahead, hence the 0.5 taken off in the next
  // check.
  EXPECT_DOUBLE_EQ(JulianDay(2000, 1, 1.5), 2451545.5);
  // The NOAA solar calculator's worked example: 21 June 2010, 06:00 UT, is Julian date 2455368.75.
  EXPECT_DOUBLE_EQ(JulianDay(2010, 6, 21.25) - 0.5, 2455368.75);
  EXPECT_DOUBLE_EQ(JulianDay(1999, 12, 31.5) + 1.0, JulianDay(2000, 1, 1.5));
  // 2000 has a 29 February between the two dates, 1900 has none: a century year is leap only when
  // 400 divides it.
  EXPECT_DOUBLE_EQ(JulianDay(2000, 3, 1.0) - JulianDay(2000, 2, 28.0), 2.0);
  EXPECT_DOUBLE_EQ(JulianDay(1900, 3, 1.0) - JulianDay(1900, 2, 28.0), 1.0);
  struct LeapCase {
    int year;
    bool leap;
  };
  for (const LeapCase& c : {LeapCase{1900, false}, LeapCase{2000, true}, LeapCase{2004, true}, LeapCase{2100, false},
                            LeapCase{2003, false}, LeapCase{1600, true}}) {
    EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
  }
  // The month counts from zero, so 2 stands for March: 31 + 28 = 59 days before it, 60 in a leap
  // year. 12 gives the length of the whole year.
  EXPECT_EQ(DaysBeforeMonth(0, 2001), 0);
  EXPECT_EQ(DaysBeforeMonth(2, 2001), 59);
  EXPECT_EQ(DaysBeforeMonth(2, 2000), 60);
  EXPECT_EQ(DaysBeforeMonth(12, 2000), 366);
}

TEST(SkyClock, DatesAgreeWithPythonsCalendarFrom1900To2100) {
  std::mt19937 random(1900);
  std::ostringstream input;
  struct Case {
    int day, month, year, add;
  };
  std::vector<Case> cases;
  for (int i = 0; i < 400; ++i) {
    // Start years run from 1900 to 2089 and the step from -2000 to 4999 days, so results can pass
    // 1900 and 2100, neither a leap year. The cast to int comes before the subtraction, which
    // would wrap round in unsigned arithmetic.
    Case c{1 + static_cast<int>(random() % 28), 1 + static_cast<int>(random() % 12), 1900 + static_cast<int>(random() % 190),
           static_cast<int>(random() % 7000) - 2000};
    cases.push_back(c);
    input << c.year << " " << c.month << " " << c.day << " " << c.add << "\n";
  }
  // Prints one line for each input line, in order. Python's ordinal has its own zero, so the
  // script takes off that of 1 January 1900 and only differences are compared.
  const std::string script =
      "import sys, datetime\n"
      "for line in sys.stdin:\n"
      "    y, m, d, k = map(int, line.split())\n"
      "    start = datetime.date(y, m, d)\n"
      "    end = start + datetime.timedelta(days=k)\n"
      "    print(end.year, end.month, end.day, start.toordinal() - datetime.date(1900, 1, 1).toordinal())\n";
  TempFolder folder;
  WriteFile(folder / "dates.py", script);
  WriteFile(folder / "input.txt", input.str());
  std::istringstream out(
      testsupport::RunTool("/usr/bin/python3 '" + folder / "dates.py" + "' < '" + folder / "input.txt" + "'"));
  for (const Case& c : cases) {
    int year = 0, month = 0, day = 0;
    long ordinal = 0;
    // Ends the test when the output runs short, as after a failed script, instead of comparing the
    // zeros above.
    ASSERT_TRUE(out >> year >> month >> day >> ordinal);
    int d = c.day, m = c.month, y = c.year;
    AddDays(&d, &m, &y, c.add);
    EXPECT_EQ(y * 10000 + m * 100 + d, year * 10000 + month * 100 + day)
        << c.year << "-" << c.month << "-" << c.day << " + " << c.add;
    EXPECT_DOUBLE_EQ(JulianDay(c.year, c.month, c.day) - JulianDay(1900, 1, 1.0), static_cast<double>(ordinal));
  }
}

// The low-precision formulae hold the sun to a hundredth of a degree, but for the nutation they
// leave out (PyEphem's places are apparent ones): every moment within 0.015 degree (0.02 for
// altitude and azimuth), nearly all within 0.01. The moon within half a degree; sidereal time (mean, against PyEphem's apparent)
// as the sun.
class Tally {
 public:
  explicit Tally(double limit) : limit_(limit) {}
  void Add(double apart) {
    apart = std::fabs(apart);
    worst_ = std::max(worst_, apart);
    ++count_;
    if (apart < limit_) ++within_;
  }
  double Worst() const { return worst_; }
  // An empty tally gives 0 and not a division by zero, so it fails the share check.
  double WithinShare() const { return count_ == 0 ? 0.0 : static_cast<double>(within_) / count_; }

 private:
  double limit_;
  double worst_ = 0.0;
  int count_ = 0, within_ = 0;
};

TEST(SkyClock, SunMoonAndSiderealTimeAgreeWithPyEphemFrom1950To2050) {
  const std::vector<Moment> moments = Moments(400);
  std::ostringstream input;
  for (const Moment& m : moments) {
    input << m.year << " " << m.month << " " << m.day << " " << m.hour << " " << m.minute << " " << m.second << "\n";
  }
  std::istringstream out(Reference("places", input.str()));
  Tally sunPlace(0.01), sunSky(0.01), moonPlace(0.5), moonSky(0.5), sidereal(0.01);
  for (const Moment& m : moments) {
    double sunRa, sunDec, moonRa, moonDec, sunAlt, sunAz, moonAlt, moonAz, lst;
    ASSERT_TRUE(out >> sunRa >> sunDec >> moonRa >> moonDec >> sunAlt >> sunAz >> moonAlt >> moonAz >> lst);
    SetClock(m);
    double ra = 0.0, dec = 0.0, az = 0.0, alt = 0.0;
    SunPosition(&ra, &dec);
    // Right ascension apart on the sky: scaled by the cosine of the declination; azimuth by the
    // cosine of the altitude.
    sunPlace.Add(AngleApart(ra * kDegrees, sunRa) * std::cos(dec));
    sunPlace.Add(dec * kDegrees - sunDec);
    EquatorialToHorizontal(ra, dec, &az, &alt);
    sunSky.Add(alt * kDegrees - sunAlt);
    sunSky.Add(AngleApart(az * kDegrees, sunAz) * std::cos(alt));
    // Overwrites ra and dec, so the sun's comparisons have to be finished by here.
    MoonPosition(&ra, &dec);
    moonPlace.Add(AngleApart(ra * kDegrees, moonRa) * std::cos(dec));
    moonPlace.Add(dec * kDegrees - moonDec);
    EquatorialToHorizontal(ra, dec, &az, &alt);
    moonSky.Add(alt * kDegrees - moonAlt);
    moonSky.Add(AngleApart(az * kDegrees, moonAz) * std::cos(alt));
    sidereal.Add(AngleApart(SkyClock().siderealTime * kDegrees, lst));
  }
  // Altitude and azimuth carry the errors of the place and of the sidereal time together.
  EXPECT_LT(sunPlace.Worst(), 0.015);
  EXPECT_LT(sidereal.Worst(), 0.015);
  EXPECT_LT(sunSky.Worst(), 0.02);
  // The place and sky tallies take two deviations a moment, 800 in all, so more than 0.95 means at
  // least 761 within a hundredth of a degree; for sidereal time, 381 of 400.
  for (const Tally* sun : {&sunPlace, &sunSky, &sidereal}) EXPECT_GT(sun->WithinShare(), 0.95);
  EXPECT_LT(moonPlace.Worst(), 0.5);
  EXPECT_LT(moonSky.Worst(), 0.5);
  RecordProperty("worst_sun_degrees", std::to_string(sunPlace.Worst()));
  RecordProperty("worst_sun_sky_degrees", std::to_string(sunSky.Worst()));
  RecordProperty("worst_moon_degrees", std::to_string(moonPlace.Worst()));
  RecordProperty("worst_sidereal_degrees", std::to_string(sidereal.Worst()));
}

TEST(SkyClock, MoonPhaseIsHalfAtNewMoonsAndWholeAtFullMoons) {
  std::istringstream out(Reference("phases", ""));
  std::string kind;
  int year, month, day, hour, minute;
  double second;
  int count = 0;
  double worstHours = 0.0;
  constexpr double kSynodicHours = 29.530589 * 24.0;
  while (out >> kind >> year >> month >> day >> hour >> minute >> second) {
    SetSkyDate(day, month, year);
    SetSkyTime(((hour * 60.0 + minute) * 60.0 + second) * 1000.0);
    const double phase = MoonPhase();
    // How far the phase is from the one expected, as time in the synodic month.
    double apart = kind == "new" ? phase - 0.5 : (phase > 0.5 ? phase - 1.0 : phase);
    // The phase is a fraction of the month, 0.5 at new moon and 0 or 1 at full moon. A full moon
    // at phase 0.998 is -0.002 from whole, about -1.4 hours; the 4 hours allowed are some 0.0056
    // of a month.
    apart *= kSynodicHours;
    EXPECT_LT(std::fabs(apart), 4.0) << kind << " moon " << year << "-" << month << "-" << day << " " << hour << ":"
                                     << minute << ": phase " << phase;
    worstHours = std::max(worstHours, std::fabs(apart));
    ++count;
  }
  // The loop stops at the first record it can't read, so the count catches output that ended
  // early. A century has some 1237 moons of each kind.
  EXPECT_GT(count, 2400);
  RecordProperty("worst_phase_hours", std::to_string(worstHours));
}

TEST(SkyClock, TheSunAgreesWithTheNoaaSolarCalculatorsEquations) {
  // The seed is the same, so these are the first 200 of the moments used against PyEphem.
  const std::vector<Moment> moments = Moments(200);
  std::ostringstream input;
  for (const Moment& m : moments) {
    input << m.year << " " << m.month << " " << m.day << " " << m.hour << " " << m.minute << " " << m.second << "\n";
  }
  std::istringstream out(Reference("noaa", input.str()));
  for (const Moment& m : moments) {
    double noaaRa = 0.0, noaaDec = 0.0;
    ASSERT_TRUE(out >> noaaRa >> noaaDec);
    SetClock(m);
    double ra = 0.0, dec = 0.0;
    SunPosition(&ra, &dec);
    EXPECT_LT(std::fabs(AngleApart(ra * kDegrees, noaaRa) * std::cos(dec)), 0.01) << m.year << "-" << m.month;
    EXPECT_LT(std::fabs(dec * kDegrees - noaaDec), 0.01) << m.year << "-" << m.month;
  }
}

TEST(SkyClock, TimeBeyondADayMovesTheDate) {
  // A day and a half from the start of 31 December 1999 is noon on 1 January 2000, the epoch
  // J2000, so both settings must give the same instant, and the second zero days since J2000.
  SetSkyDate(31, 12, 1999);
  SetSkyTime(1.5 * 86400000.0);
  const double later = SkyClock().julianDay;
  SetSkyDate(1, 1, 2000);
  SetSkyTime(0.5 * 86400000.0);
  EXPECT_NEAR(later, SkyClock().julianDay, 1e-9);
  EXPECT_NEAR(SkyClock().daysSinceJ2000, 0.0, 1e-9);
  // The limit itself still counts as near, whichever angle comes first; one per cent beyond it
  // does not.
  EXPECT_TRUE(IsNearAngle(0.0, kNearAngle));
  EXPECT_TRUE(IsNearAngle(kNearAngle, 0.0));
  EXPECT_FALSE(IsNearAngle(0.0, kNearAngle * 1.01));
  EXPECT_DOUBLE_EQ(WrapDegrees(-10.0), 350.0);
  EXPECT_NEAR(WrapRadians(-0.5), 2 * kPi - 0.5, 1e-12);
  // Kepler's equation solved: E - e sin E = M.
  const double e = SolveKepler(100.0, 0.2);
  EXPECT_NEAR(e - 0.2 * std::sin(e), 100.0 / kDegrees, 1e-6);
}

}  // namespace
