// The look-ahead against flying into the air target, and the escape it flies.
#include <cmath>

#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"

namespace {

// Predicts from straight-line relative motion whether the target airplane will come within 200 ft,
// and if so asks for the avoidance mode. A cheap test on range and closing speed comes first, and
// only then is the relative position stepped through the look-ahead time. The escape point is
// stored as the track point, which CollisionAvoid then flies to.
constexpr float kMissDistance = 200.0f;
constexpr float kMissDistance2 = kMissDistance * kMissDistance;
constexpr float kEscapeDistance = 10000.0f;
constexpr float kEscapeAngle = 0.7853982f;  // 45 degrees
constexpr float kFirstStep = 0.05f, kStep = 0.1f;

}  // namespace

float DigitalBrain::CollisionLookAhead(float loadFactor) {
  // At 9 g this gives 0.55 s and at 4.5 g 1.1 s: the less it can pull, the earlier it looks. The
  // zero case avoids a division by zero.
  return loadFactor > 0.0f ? 9.0f / loadFactor * 0.55f : 0.0f;
}

bool DigitalBrain::CollisionWithin(float range, float rangeDot, float lookAhead) {
  if (range <= kMissDistance) return true;
  // Only a target that closes reaches the miss distance; a steady or opening one never does.
  return rangeDot < 0.0f && range - kMissDistance <= -rangeDot * lookAhead;
}

void DigitalBrain::CollisionCheck() {
  if (targetEntry == nullptr || targetData == nullptr) return;
  auto* target = dynamic_cast<SimBaseClass*>(targetEntry->BaseData());
  if (target == nullptr || !target->IsSimEntity() || !target->IsAirplane()) return;
  const float lookAhead = CollisionLookAhead(maxGs);
  if (!CollisionWithin(targetData->range, targetData->rangeDot, lookAhead)) return;
  const double dx = target->XPos() - self->XPos(), dy = target->YPos() - self->YPos();
  const double dz = target->ZPos() - self->ZPos();
  const double vx = target->XDelta() - self->XDelta(), vy = target->YDelta() - self->YDelta();
  const double vz = target->ZDelta() - self->ZDelta();
  double previous = 1.0e30;
  for (float t = kFirstStep; t < lookAhead; t += kStep) {
    const double px = dx + vx * t, py = dy + vy * t, pz = dz + vz * t;
    const double d2 = px * px + py * py + pz * pz;
    if (d2 <= kMissDistance2) {
      if (curMode != CollisionAvoidMode) {
        // Chosen only on entering the mode. The point is built from the aircraft's own axes, so
        // computing it again during the turn would keep moving it.
        const float side = targetData->droll > 0.0f ? -kEscapeAngle : kEscapeAngle;
        float x = 0.0f, y = 0.0f, z = 0.0f;
        CalcWorldPointFromBody(self, side, kEscapeAngle, kEscapeDistance, &x, &y, &z);
        SetTrackPoint(x, y, z);
      }
      AddMode(CollisionAvoidMode);
      return;
    }
    // On straight paths the distance falls to one minimum and then grows, so once it grows no
    // later step can be closer.
    if (d2 > previous) return;
    previous = d2;
  }
}

void DigitalBrain::CollisionAvoid() { TrackPoint(maxGs, refSpeed * kKnotInFps); }
