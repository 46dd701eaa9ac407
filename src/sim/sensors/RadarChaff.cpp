/*
 * Supplies the tests by which a radar decides whether a chaff bundle takes its lock. A caller asks
 * the watch for a new bundle, weighs a share that depends on range against a random draw, and
 * checks the cone about its nose. The only state kept here is the id in the watch.
 */
#include "sim/sensors/RadarChaff.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/Rand.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimBase.h"
#include "vu/core/VuDatabase.h"

namespace {

// Piecewise linear lookup that holds the end values outside the table. The xs must rise strictly,
// since their differences are divisors. With the search table, 2250 feet gives 0.1 + 750 / 1500 *
// 0.4 = 0.3.
template <size_t N>
float Interpolate1D(float x, const float (&xs)[N], const float (&ys)[N]) {
  if (x <= xs[0]) return ys[0];
  for (size_t i = 1; i < N; ++i) {
    if (x <= xs[i]) return ys[i - 1] + (x - xs[i - 1]) / (xs[i] - xs[i - 1]) * (ys[i] - ys[i - 1]);
  }
  return ys[N - 1];
}

}  // namespace

float SearchRadarChaffShare(float rangeFeet) {
  static constexpr float kRanges[] = {0.0f, 1500.0f, 3000.0f, 11250.0f, 18750.0f, 30000.0f};
  static constexpr float kShares[] = {0.0f, 0.1f, 0.5f, 0.5f, 0.2f, 0.1f};
  return Interpolate1D(rangeFeet, kRanges, kShares);
}

float MissileRadarChaffShare(float rangeFeet) {
  static constexpr float kRanges[] = {0.0f, 12000.0f, 24000.0f, 48000.0f, 120000.0f};
  static constexpr float kShares[] = {0.0f, 0.0f, 0.75f, 0.75f, 0.0f};
  return Interpolate1D(rangeFeet, kRanges, kShares);
}

float ChaffDraw() { return static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax); }

bool ChaffInNoseCone(const SimBaseClass* platform, const VuEntity* chaff, float halfAngle) {
  if (platform == nullptr || chaff == nullptr) return false;
  const float dx = static_cast<float>(chaff->XPos()) - static_cast<float>(platform->XPos());
  const float dy = static_cast<float>(chaff->YPos()) - static_cast<float>(platform->YPos());
  const float dz = static_cast<float>(chaff->ZPos()) - static_cast<float>(platform->ZPos());
  const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
  // A bundle at the platform's own position has no direction and counts as inside, which also
  // avoids a division by zero.
  if (length <= 0.0f) return true;
  const float* forward = platform->Dmx();
  const float cosine = (forward[0] * dx + forward[1] * dy + forward[2] * dz) / length;
  // The cosine falls as the angle grows from 0 to pi, so the larger cosine is the smaller angle.
  return cosine >= std::cos(halfAngle);
}

VuEntity* ChaffWatch::NewBundle(const SimTargetEntry* lock) {
  const auto* object = lock != nullptr ? dynamic_cast<const SimBaseClass*>(lock->BaseData()) : nullptr;
  if (object == nullptr) return nullptr;
  const VU_ID chaff = object->NewestChaffId();
  if (chaff == lastChaffId_) return nullptr;
  if (chaff == vuNullId) {
    lastChaffId_ = chaff;
    return nullptr;
  }
  VuEntity* bundle = vuDatabase != nullptr ? vuDatabase->Find(chaff) : nullptr;
  if (bundle != nullptr) lastChaffId_ = chaff;
  return bundle;
}
