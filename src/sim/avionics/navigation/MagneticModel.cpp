/*
 * Evaluates a spherical-harmonic field model at one place and date. ComputeMagField converts the
 * geodetic position to a geocentric one, SetUp and Legendre fill a Synthesis on the stack, Sums
 * adds up the series, and the result is rotated back to geodetic axes. The order matters, since
 * Legendre needs the angles and degree that SetUp stores and Sums reads what both have written.
 */
#include "sim/avionics/navigation/MagneticModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int kN = MagModel::kMaxDegree;
// The ellipsoid's semi-axes squared (km^2) and the model's reference radius (km).
constexpr double kA2 = 40680924.9856;
constexpr double kB2 = 40408651.9684;
constexpr double kReferenceRadius = 6371.2;
// Sums divides by the sine of the colatitude, which would be zero at a pole.
constexpr double kPoleMargin = 1e-6;
constexpr double kDegrees = 180.0 / std::numbers::pi;

// The geocentric position of a geodetic one and the rotation between their axes.
struct Geocentric {
  double latitude;  // degrees
  double radius;    // km
  // Cosine and sine of the angle between the geodetic and geocentric verticals.
  double cd, sd;
};

Geocentric ToGeocentric(double latitude, double altitude) {
  const double s = std::sin(latitude / kDegrees), c = std::cos(latitude / kDegrees);
  const double aa = kA2 * c * c, bb = kB2 * s * s;
  const double dd = std::sqrt(aa + bb);
  // On the equator at altitude 0 this is the semi-major axis, 6378.16 km, and sd is 0.
  const double r = std::sqrt((kA2 * aa + kB2 * bb) / (aa + bb) + altitude * (altitude + 2.0 * dd));
  const double cd = (altitude + dd) / r;
  const double sd = c * s * (kA2 - kB2) / dd / r;
  return {std::atan((s * cd - c * sd) / (s * sd + c * cd)) * kDegrees, r, cd, sd};
}

// One evaluation's working values.
struct Synthesis {
  int degree = kN;
  double cosTheta = 0.0, sinTheta = 0.0;
  double cosM[kN + 2] = {}, sinM[kN + 2] = {};
  double g[kN + 1][kN + 1] = {}, h[kN + 1][kN + 1] = {};
  // Sums reads the power n + 2 and the Legendre value of degree n + 1, hence the sizes beyond kN +
  // 1 here and in p.
  double ratioPower[kN + 3] = {};
  double p[kN + 2][kN + 2] = {};
};

void SetUp(Synthesis& s, const Geocentric& position, double longitude, double date, const MagModel& model) {
  const double theta = (90.0 - position.latitude) / kDegrees;
  s.cosTheta = std::cos(theta);
  s.sinTheta = std::sin(theta);
  const double lambda = longitude / kDegrees;
  for (int m = 0; m <= kN + 1; ++m) {
    s.cosM[m] = std::cos(m * lambda);
    s.sinM[m] = std::sin(m * lambda);
  }
  // Keeps a model's own degree within the fixed tables.
  s.degree = std::clamp(model.maxDegree, 1, kN);
  // Negative before the epoch, so the yearly change is then subtracted.
  const double years = date - model.epoch;
  for (int n = 1; n <= s.degree; ++n) {
    for (int m = 0; m <= n; ++m) {
      s.g[n][m] = model.g[n][m] + years * model.gDot[n][m];
      s.h[n][m] = model.h[n][m] + years * model.hDot[n][m];
    }
  }
  const double ratio = kReferenceRadius / position.radius;
  s.ratioPower[0] = 1.0;
  for (int k = 1; k <= kN + 2; ++k) s.ratioPower[k] = s.ratioPower[k - 1] * ratio;
}

// Schmidt semi-normalised associated Legendre functions of cos(theta), to degree N + 1.
void Legendre(Synthesis& s) {
  s.p[0][0] = 1.0;
  // Set apart because the factor of the loop below would give sqrt(1/2) for n = 1 instead of 1.
  s.p[1][1] = s.sinTheta;
  for (int n = 2; n <= s.degree + 1; ++n) {
    s.p[n][n] = std::sqrt((2.0 * n - 1.0) / (2.0 * n)) * s.sinTheta * s.p[n - 1][n - 1];
  }
  for (int n = 1; n <= s.degree + 1; ++n) {
    for (int m = 0; m < n; ++m) {
      const double nm = static_cast<double>(n * n - m * m);
      double value = s.cosTheta * (2.0 * n - 1.0) / std::sqrt(nm) * s.p[n - 1][m];
      // For m = n - 1 the second term is zero, and skipping it also keeps n = 1 from reading row
      // -1. For p[2][0] the two terms give 1.5 cos^2 - 0.5.
      if (m < n - 1) value -= std::sqrt(((n - 1.0) * (n - 1.0) - m * m) / nm) * s.p[n - 2][m];
      s.p[n][m] = value;
    }
  }
}

// The field's geocentric north, east and down sums.
void Sums(const Synthesis& s, double* sx, double* sy, double* sz) {
  double x = 0.0, y = 0.0, z = 0.0;
  for (int n = 1; n <= s.degree; ++n) {
    const double q = s.ratioPower[n + 2];
    for (int m = 0; m <= n; ++m) {
      const double t = s.g[n][m] * s.cosM[m] + s.h[n][m] * s.sinM[m];
      // dp is the derivative by theta times sin(theta), built from the neighbouring degrees, so x
      // is divided by the sine below. For n = 1, m = 0 it comes to -sin^2.
      double dp = n * std::sqrt((n + 1.0) * (n + 1.0) - m * m) / (2.0 * n + 1.0) * s.p[n + 1][m];
      if (m < n) dp -= (n + 1.0) * std::sqrt(static_cast<double>(n * n - m * m)) / (2.0 * n + 1.0) * s.p[n - 1][m];
      x += q * t * dp / s.sinTheta;
      y += q * m * (s.g[n][m] * s.sinM[m] - s.h[n][m] * s.cosM[m]) * s.p[n][m];
      z += (n + 1.0) * q * t * s.p[n][m];
    }
  }
  *sx = x;
  *sy = y / s.sinTheta;
  *sz = z;
}

}  // namespace

void ComputeMagField(MagField* field, double latitude, double longitude, double altitude, double date,
                     const MagModel& model) {
  // Longitude needs no limit, as it enters only through sines and cosines.
  latitude = std::clamp(latitude, -90.0 + kPoleMargin, 90.0 - kPoleMargin);
  const Geocentric position = ToGeocentric(latitude, altitude);
  Synthesis s;
  SetUp(s, position, longitude, date, model);
  Legendre(s);
  double sx = 0.0, sy = 0.0, sz = 0.0;
  Sums(s, &sx, &sy, &sz);
  field->x = position.cd * sx - position.sd * sz;
  field->y = sy;
  // The radial sum counts outwards, so both terms are negated to make down positive.
  field->z = -position.cd * sz - position.sd * sx;
  field->h = std::hypot(field->x, field->y);
  field->f = std::sqrt(field->x * field->x + field->y * field->y + field->z * field->z);
  field->d = std::atan2(field->y, field->x) * kDegrees;
  // h is never negative, which keeps the inclination within -90 to 90.
  field->i = std::atan2(field->z, field->h) * kDegrees;
}

double GetMagneticVariation(double latitude, double longitude, double altitude, double date) {
  const MagModel model = kIgrf2000;
  MagField field{};
  ComputeMagField(&field, latitude, longitude, altitude, date, model);
  return field.d;
}
