/*
 * Turns sim feet into geographic coordinates, coordinates into display text, and angles between
 * the mathematical and compass conventions. The two conversions share the program-wide origin,
 * held in degrees, while FeetToLatLong returns radians and the formatters take radians. Both
 * formatters pass through Split, so they divide an angle into degrees and minutes in the same way.
 */
#include "sim/avionics/navigation/LatLong.h"

#include <atomic>
#include <cmath>
#include <cstdio>

namespace {

constexpr float kDefaultLatitude = 33.775917f;
constexpr float kDefaultLongitude = 119.114876f;
constexpr float kEarthRadiusFeet = 2.09257e7f;
// A degree's length is the radius over 57.29578, about 365222 ft. Degrees times this, divided by
// the radius, therefore gives radians.
constexpr float kFeetPerDegreeLatitude = 365221.875f;
constexpr float kFeetPerDegreeLongitude = 365222.3125f;
constexpr float kRadiansToDegrees = 57.29578f;

// Read by the sim and the menus' threads, set by the map loader.
std::atomic<float> gOriginLatitude{kDefaultLatitude};
std::atomic<float> gOriginLongitude{kDefaultLongitude};

// Whole degrees (truncated) and the minutes of what is left.
struct DegreesMinutes {
  int whole;
  float minutes;
};

// The cast truncates towards zero and the minutes are made positive: -33.5 degrees gives whole -33
// and minutes 30.
DegreesMinutes Split(float radians) {
  const float degrees = radians * kRadiansToDegrees;
  const int whole = static_cast<int>(degrees);
  return {whole, std::fabs(degrees - static_cast<float>(whole)) * 60.0f};
}

}  // namespace

void SetLatLongOrigin(float latitude, float longitude) {
  gOriginLatitude.store(latitude);
  gOriginLongitude.store(longitude);
}

void SetDefaultLatLongOrigin() { SetLatLongOrigin(kDefaultLatitude, kDefaultLongitude); }

void GetLatLongOrigin(float* latitude, float* longitude) {
  *latitude = gOriginLatitude.load();
  *longitude = gOriginLongitude.load();
}

void FeetToLatLong(float x, float y, float* latitude, float* longitude) {
  float originLatitude = 0.0f, originLongitude = 0.0f;
  GetLatLongOrigin(&originLatitude, &originLongitude);
  *latitude = (originLatitude * kFeetPerDegreeLatitude + x) / kEarthRadiusFeet;
  // Latitude has to be computed first: the length of a degree of longitude shrinks with the cosine
  // of the point's own latitude, not the origin's. In the next line the cosine cancels for the
  // origin's part and stretches only y.
  const float cosLatitude = std::cos(*latitude);
  *longitude = (originLongitude * cosLatitude * kFeetPerDegreeLongitude + y) / (cosLatitude * kEarthRadiusFeet);
}

void FormatLatLongDED(float latitude, float longitude, char* latText, size_t latSize, char* lngText, size_t lngSize) {
  const DegreesMinutes lat = Split(latitude);
  const DegreesMinutes lng = Split(longitude);
  const char* north = lat.whole < 0 ? "S" : "N";
  const char* east = lng.whole < 0 ? "W" : "E";
  if (lat.minutes < 10.0f) {
    // The literal 0 pads the minutes. A width of 2 cannot, as "6.00" is already four characters
    // long.
    std::snprintf(latText, latSize, "LAT  %s %3d *  0%2.2f '", north, lat.whole, static_cast<double>(lat.minutes));
  } else {
    std::snprintf(latText, latSize, "LAT  %s %3d *  %2.2f '", north, lat.whole, static_cast<double>(lat.minutes));
  }
  if (lng.minutes < 10.0f) {
    std::snprintf(lngText, lngSize, "LNG  %s %3d *  %02.2f '", east, lng.whole, static_cast<double>(lng.minutes));
  } else {
    std::snprintf(lngText, lngSize, "LNG  %s %3d *  %2.2f '", east, lng.whole, static_cast<double>(lng.minutes));
  }
}

void FormatLatLongShort(float latitude, float longitude, char* latText, size_t latSize, char* lngText,
                        size_t lngSize) {
  const DegreesMinutes lat = Split(latitude);
  const DegreesMinutes lng = Split(longitude);
  std::snprintf(latText, latSize, "%s %d %2.2f'", lat.whole < 0 ? "S" : "N", lat.whole,
                static_cast<double>(lat.minutes));
  std::snprintf(lngText, lngSize, "%s %d %2.2f'", lng.whole < 0 ? "W" : "E", lng.whole,
                static_cast<double>(lng.minutes));
}

float MathAngleToCompassDeg(float angle) {
  // The two ranges below hold every angle ArcTan2 gives; a wound-up angle is brought back into
  // them first, so that it too gets its own bearing.
  if (angle < -3.1415927f || angle > 3.1415927f) angle = std::remainder(angle, 6.2831855f);
  // East (0) gives 90 and north (pi/2) gives 0. Beyond north the base is a full turn larger so
  // that the result stays positive: west (pi) gives 450 - 180 = 270.
  float base = 6.2831855f;
  if (angle >= -3.1415927f && angle <= 1.5707964f) {
    base = 1.5707964f;
  } else if (angle >= 1.5707964f && angle <= 3.1415927f) {
    base = 7.853982f;
  }
  return (base - angle) * kRadiansToDegrees;
}

float CompassDegToMathAngle(float degrees) {
  // 45 gives pi/4 and 360 gives pi/2, but exactly 0 takes the larger base and gives 5 pi/2: the
  // same direction, one turn up.
  const float base = degrees > 0.0f && degrees < 90.0f ? 1.5707964f : 7.853982f;
  return base - degrees * 0.01745329f;
}
