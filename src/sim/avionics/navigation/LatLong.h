#pragma once
// The theater's geographic origin and the conversions between sim feet, latitude and longitude and
// compass angles that the data entry display, the situation display and the cockpit use.
//
// The map is equirectangular about the origin: x feet north and y feet east of the sim origin are
// degrees of a sphere of 2.09257e7 ft. Every float-to-integer step truncates towards zero, as the
// flight software's FPU did. The origin is program-wide: the terrain map sets it when it loads.
#include <cstddef>

// The origin (degrees); SetDefaultLatLongOrigin puts back 33.775917 N, 119.114876 E.
void SetLatLongOrigin(float latitude, float longitude);
void SetDefaultLatLongOrigin();
void GetLatLongOrigin(float* latitude, float* longitude);

// x north, y east (feet) to latitude and longitude (radians).
void FeetToLatLong(float x, float y, float* latitude, float* longitude);
// "LAT  N  37 *  30.00 '" and "LNG  E 127 *  6.00 '" (the DED's rows); each text is written
// bounded by its size.
void FormatLatLongDED(float latitude, float longitude, char* latText, size_t latSize, char* lngText, size_t lngSize);
// "N 37 30.00'" and "E 127 6.00'".
void FormatLatLongShort(float latitude, float longitude, char* latText, size_t latSize, char* lngText,
                        size_t lngSize);

// Radians counter-clockwise from east to compass degrees clockwise from north, and back.
float MathAngleToCompassDeg(float angle);
float CompassDegToMathAngle(float degrees);

// The names the cockpit instruments and the menus use for the same conversions.
inline float MathAngleToBearing(float angle) { return MathAngleToCompassDeg(angle); }
inline float BearingToMathAngle(float degrees) { return CompassDegToMathAngle(degrees); }
inline void PositionToLatLong(float x, float y, float* latitude, float* longitude) {
  FeetToLatLong(x, y, latitude, longitude);
}
inline void FormatLatLong(float latitude, float longitude, char* latText, size_t latSize, char* lngText,
                          size_t lngSize) {
  FormatLatLongShort(latitude, longitude, latText, latSize, lngText, lngSize);
}
