// The pilot rating's two steps. Both are logarithms of sums of exponentials of the rating, which
// overflow a float (e^89) long before a rating is implausible and give NaN for a negative sum, so
// they are taken in log-sum-exp form in double: ln(e^a + e^b) = max + ln(1 + e^(min - max)), and
// ln(e^a - c) = a + ln(1 - c e^-a), which has no value when c e^-a reaches 1. A result without a
// value, or below 1, is 1.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "vortlib/entities/VortanSessionEntity.h"

namespace {

constexpr double kNoValue = -HUGE_VAL;

// ln(e^a + b) for any b.
double LogAddExp(double a, double b) {
  if (std::isnan(a) || std::isnan(b)) return kNoValue;
  if (b == 0.0) return a;
  if (b > 0.0) {
    const double lb = std::log(b);
    const double high = std::max(a, lb);
    const double low = std::min(a, lb);
    return high + std::log1p(std::exp(low - high));
  }
  const double share = -b * std::exp(-a);
  return share < 1.0 ? a + std::log1p(-share) : kNoValue;
}

float AtLeastOne(double rating) {
  if (std::isnan(rating) || rating < 1.0) return 1.0f;
  return static_cast<float>(std::min(rating, static_cast<double>(FLT_MAX)));
}

}  // namespace

float RaisedRating(float rating, float x) { return AtLeastOne(LogAddExp(rating, x)); }

float LoweredRating(float rating, float initialRating, float x) {
  const double r = rating;
  const double d = (r - LogAddExp(x, initialRating)) * r;
  const double half = r * 0.5;
  const double loss = d > half ? d : half;
  return AtLeastOne(LogAddExp(r, -loss));
}
