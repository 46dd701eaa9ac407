// The pod's obstacle search: the drawable parts near the aircraft whose box, grown for a level
// look at small objects, meets the look vector; the nearest, or the one seen at the steepest
// angle above the aircraft's height over the ground.
#include <cmath>

#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/navpod/NavPod.h"
#include "campaign/CampaignSimServices.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimBase.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

constexpr float kDegrees = 57.29578f;

// The drawn features of the objectives within the radius.
void ObjectiveFeatures(float x, float y, float radius, const NavPodClass::ObstacleVisitor& visit) {
  ForEachObjectiveNear(x, y, radius, [&](VortanEntity* objective) {
    const int components = CampBaseCountComponents(objective);
    for (int i = 0; i < components; ++i) {
      auto* game = dynamic_cast<VortanEntity*>(CampBaseGetComponentByIndex(objective, i));
      if (game == nullptr || !game->IsSimEntity()) continue;
      const auto* feature = static_cast<const SimBaseClass*>(game);
      if (feature->Drawable() != nullptr) visit({feature->Drawable(), static_cast<float>(feature->ZPos())});
    }
  });
}

}  // namespace

NavPodClass::NavPodClass() : obstacles(&ObjectiveFeatures) {}

NavPodClass::ProbeResult NavPodClass::FindObstacle(const AircraftClass& aircraft, float offset, bool level, bool byAngle,
                                                   float lookahead, float radiusNm, float scale) const {
  ProbeResult result;
  if (!obstacles) return result;
  const float start[3] = {static_cast<float>(aircraft.XPos()), static_cast<float>(aircraft.YPos()),
                          static_cast<float>(aircraft.ZPos()) + offset};
  float look[3] = {aircraft.XDelta(), aircraft.YDelta(), level ? 0.0f : aircraft.ZDelta()};
  const float speed = std::sqrt(look[0] * look[0] + look[1] * look[1] + look[2] * look[2]);
  if (!(speed > 0.0f)) return result;
  const float reach = radiusNm * 2.0f * kNm / speed;
  for (float& c : look) c *= reach;
  const SimDrawable* own = aircraft.Drawable();
  const float ownRadius = own != nullptr ? own->Radius() : 0.0f;
  const float farthest = radiusNm * 4.0f * kNm;
  float bestDist = radiusNm * 10.0f * kNm, bestAngle = -90.0f, bestHeight = 0.0f;

  obstacles(start[0], start[1], radiusNm * kNm, [&](const Obstacle& part) {
    const SimDrawable* d = part.drawable;
    if (d == nullptr) return;
    const float centre[3] = {static_cast<float>(d->X()), static_cast<float>(d->Y()), part.z};
    const float reachOf = d->Radius() + ownRadius + lookahead;
    for (int c = 0; c < 3; ++c) {
      if (!(std::fabs(centre[c] - start[c]) < reachOf + std::fabs(look[c]))) return;
    }
    const float extent = d->BoxExtent();
    const float height = std::fabs(d->BoxHeight());
    // A flat or degenerate box (no horizontal extent) keeps the plain scale.
    const float testScale =
        level && extent > 0.0f && extent < 2.2f * lookahead ? scale * (extent + 2.2f * lookahead) / extent : scale;
    float hit[3];
    if (!d->RayHit(start, look, testScale, hit)) return;
    const float dx = hit[0] - start[0], dy = hit[1] - start[1], dz = hit[2] - start[2];
    const float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (byAngle) {
      const float angle = std::atan2(height - groundAlt, dist) * kDegrees;
      if (!(angle > bestAngle && dist < farthest)) return;
      bestAngle = angle;
    } else if (!(dist < bestDist)) {
      return;
    }
    bestDist = dist;
    bestHeight = height;
  });
  if (bestDist < farthest) result = ProbeResult{bestDist, bestHeight};
  return result;
}
