#pragma once
// The earth's main magnetic field from a spherical-harmonic model, for the declination the up-front
// controls show. The model built in is the International Geomagnetic Reference Field for the
// epoch 2000.0 to degree and order 10, with its secular variation to degree 8
// (MagneticModelIgrf2000.cpp); a date is extrapolated linearly from the epoch.
//
// Cost: one evaluation is a few hundred multiplications. Threads: any; each call works on its own
// state.

struct MagModel {
  static constexpr int kMaxDegree = 10;
  char modelName[12];
  char sourceFile[32];
  double epoch;
  double validFrom, validTo;
  double latitudeMin, latitudeMax, longitudeMin, longitudeMax;
  int maxDegree;
  // Main field (nT) and its secular variation (nT a year), indexed [n][m]; row 0 and m > n are 0.
  double g[kMaxDegree + 1][kMaxDegree + 1];
  double h[kMaxDegree + 1][kMaxDegree + 1];
  double gDot[kMaxDegree + 1][kMaxDegree + 1];
  double hDot[kMaxDegree + 1][kMaxDegree + 1];
};

// The built-in model, "IGRF2000".
extern const MagModel kIgrf2000;

// North, east and down components, horizontal and total intensity (nT); declination (degrees,
// east positive) and inclination (degrees, down positive).
struct MagField {
  double x, y, z, h, f, d, i;
};

// Geodetic latitude and longitude (degrees, east positive), altitude above the ellipsoid (km) and
// decimal year. A latitude within 1e-6 degrees of a pole is taken at that distance from it, where
// the field's horizontal direction is still defined.
void ComputeMagField(MagField* field, double latitude, double longitude, double altitude, double date,
                     const MagModel& model);
// The declination (degrees) of the built-in model.
double GetMagneticVariation(double latitude, double longitude, double altitude, double date);
