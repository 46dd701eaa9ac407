// The pod's obstacle search: the drawable parts near the aircraft whose box, grown for a level
// look at small objects, meets the look vector; the nearest, or the one seen at the steepest
// angle above the aircraft's height over the ground.
#include <array>
#include <cmath>
#include <optional>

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
  // The radius selects objectives, not features, so a feature may lie outside it; the probes' own
  // distance test sorts those out.
  ForEachObjectiveNear(x, y, radius, [&](VortanEntity* objective) {
    const int components = CampBaseCountComponents(objective);
    for (int i = 0; i < components; ++i) {
      auto* game = dynamic_cast<VortanEntity*>(CampBaseGetComponentByIndex(objective, i));
      // This check also covers a missing component, and it must come before the static cast to the
      // sim class.
      if (game == nullptr || !game->IsSimEntity()) continue;
      const auto* feature = static_cast<const SimBaseClass*>(game);
      if (feature->Drawable() != nullptr) visit({feature->Drawable(), static_cast<float>(feature->ZPos())});
    }
  });
}

// One probe's search: its start and look, and the best part found so far.
class ProbeSearch {
 public:
  // The look is the velocity stretched to twice the search radius. With a radius of 5 nm it is 10
  // nm long, hits count up to 20 nm, and the best distance starts at 50 nm, which stands for
  // nothing found.
  ProbeSearch(const AircraftClass& aircraft, const NavPodClass::Probe& probe, float radiusNm)
      : level_(probe.level), byAngle_(probe.byAngle), farthest_(radiusNm * 4.0f * NavPodClass::kNm),
        bestDist_(radiusNm * 10.0f * NavPodClass::kNm) {
    start_[0] = static_cast<float>(aircraft.XPos());
    start_[1] = static_cast<float>(aircraft.YPos());
    // As z points down, a positive offset starts the probe below the aircraft.
    start_[2] = static_cast<float>(aircraft.ZPos()) + probe.offset;
    look_[0] = aircraft.XDelta(), look_[1] = aircraft.YDelta(), look_[2] = probe.level ? 0.0f : aircraft.ZDelta();
    const float speed = std::sqrt(look_[0] * look_[0] + look_[1] * look_[1] + look_[2] * look_[2]);
    active_ = speed > 0.0f;
    // Without speed there is no direction, and the division below would be by zero. The probe then
    // stays inactive and reports nothing.
    if (!active_) return;
    const float reach = radiusNm * 2.0f * NavPodClass::kNm / speed;
    for (float& c : look_) c *= reach;
  }

  // Whether the part's centre lies within `reachOf` of the look's extent on every axis.
  bool Near(const float centre[3], float reachOf) const {
    if (!active_) return false;
    for (int c = 0; c < 3; ++c) {
      // The look's length is taken without its sign, so parts behind the start pass as well; this
      // is only a cheap filter before the ray test. Written as a negation, it also rejects a
      // distance that is not a number.
      if (!(std::fabs(centre[c] - start_[c]) < reachOf + std::fabs(look_[c]))) return false;
    }
    return true;
  }

  // A level probe widens small boxes so that a narrow mast near the path is not missed. With an
  // extent of 100, a lookahead of 1000 and a scale of 1.5, the scale becomes 1.5 * 2300 / 100 =
  // 34.5.
  void Test(const SimDrawable& d, float extent, float height, float lookahead, float scale, float groundAlt) {
    // A flat or degenerate box (no horizontal extent) keeps the plain scale.
    const float testScale =
        level_ && extent > 0.0f && extent < 2.2f * lookahead ? scale * (extent + 2.2f * lookahead) / extent : scale;
    float hit[3];
    if (!d.RayHit(start_, look_, testScale, hit)) return;
    const float dx = hit[0] - start_[0], dy = hit[1] - start_[1], dz = hit[2] - start_[2];
    const float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (byAngle_) {
      // A height of 500 over a ground altitude of 300, at a distance of 5000, gives about 2.3
      // degrees. The best angle starts at -90, so a part lower than the aircraft can still be
      // chosen.
      const float angle = std::atan2(height - groundAlt, dist) * kDegrees;
      // Here a steeper part replaces a nearer one, so the distance kept is that of the steepest
      // part and not the shortest.
      if (!(angle > bestAngle_ && dist < farthest_)) return;
      bestAngle_ = angle;
    } else if (!(dist < bestDist_)) {
      return;
    }
    bestDist_ = dist;
    bestHeight_ = height;
  }

  NavPodClass::ProbeResult Result() const {
    // A hit beyond the limit is treated like no hit and gives the default distance of -1.
    if (bestDist_ < farthest_) return {bestDist_, bestHeight_};
    return {};
  }

 private:
  float start_[3] = {}, look_[3] = {};
  bool active_ = false, level_, byAngle_;
  float farthest_, bestDist_, bestAngle_ = -90.0f, bestHeight_ = 0.0f;
};

}  // namespace

// The source is a public member and can be replaced after construction; an empty one makes every
// search find nothing.
NavPodClass::NavPodClass() : obstacles(&ObjectiveFeatures) {}

// Runs the shared search with a single probe, so both ways of asking give the same result.
NavPodClass::ProbeResult NavPodClass::FindObstacle(const AircraftClass& aircraft, float offset, bool level, bool byAngle,
                                                   float lookahead, float radiusNm, float scale) const {
  ProbeResult result;
  const Probe probe{offset, level, byAngle};
  FindObstacles(aircraft, &probe, 1, lookahead, radiusNm, scale, &result);
  return result;
}

void NavPodClass::FindObstacles(const AircraftClass& aircraft, const Probe* probes, int count, float lookahead,
                                float radiusNm, float scale, ProbeResult* out) const {
  // The results are cleared before the checks, so a refused call still leaves defined values. The
  // output must have room for `count` entries even when that is above the limit.
  for (int i = 0; i < count; ++i) out[i] = ProbeResult{};
  if (!obstacles || count <= 0 || count > kMaxProbes) return;
  // A probe search has no default constructor, so the optionals hold the places until each is
  // built from its probe.
  std::array<std::optional<ProbeSearch>, kMaxProbes> searches;
  for (int i = 0; i < count; ++i) searches[static_cast<size_t>(i)].emplace(aircraft, probes[i], radiusNm);
  const SimDrawable* own = aircraft.Drawable();
  const float ownRadius = own != nullptr ? own->Radius() : 0.0f;
  const auto n = static_cast<size_t>(count);

  obstacles(static_cast<float>(aircraft.XPos()), static_cast<float>(aircraft.YPos()), radiusNm * kNm,
            [&](const Obstacle& part) {
              const SimDrawable* d = part.drawable;
              if (d == nullptr) return;
              const float centre[3] = {static_cast<float>(d->X()), static_cast<float>(d->Y()), part.z};
              // The reach adds both radii and the lookahead, so a part whose centre is off the
              // path is kept while its edge may still matter.
              const float reachOf = d->Radius() + ownRadius + lookahead;
              bool near[kMaxProbes] = {};
              bool any = false;
              for (size_t i = 0; i < n; ++i) {
                near[i] = searches[i]->Near(centre, reachOf);
                any = any || near[i];
              }
              // The box is measured only when at least one probe needs it, and then once for all
              // of them.
              if (!any) return;
              const float extent = d->BoxExtent();
              const float height = std::fabs(d->BoxHeight());
              for (size_t i = 0; i < n; ++i) {
                // Each probe tests only the parts near its own look, which keeps its result the
                // same as if it had searched alone.
                if (near[i]) searches[i]->Test(*d, extent, height, lookahead, scale, groundAlt);
              }
            });
  for (size_t i = 0; i < n; ++i) out[i] = searches[i]->Result();
}
