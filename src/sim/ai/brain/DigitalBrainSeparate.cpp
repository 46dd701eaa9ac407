// The decision to leave for home (damage, mission, stores) or to separate from an air fight, and
// the estimate of the separation both aircraft reach by turning away from each other, and the end
// of a separation that turns the pilot back into the fight.
#include <algorithm>
#include <cmath>

#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/WaypointRules.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kLoadG = 32.177f;
constexpr float kHalfTurn = 0.5f * kPi;
constexpr int kHomeMission = 39;
constexpr uint32_t kGoHomeCall = 0x10000000;
constexpr int kGoHomeRadio = 97;
constexpr float kSeparation = 6000.0f;
constexpr float kFarSeparation = 36457.27f;  // 6 nm
constexpr float kFarTarget = 12152.42f;      // 2 nm

// Turns the point (x, y) on heading psi by the angle on the circle of the radius, to the right
// (side 1) or the left (-1).
void TurnOnCircle(float* x, float* y, float* psi, float radius, float angle, float side) {
  const float end = *psi + side * angle;
  *x += side * radius * (std::sin(end) - std::sin(*psi));
  *y -= side * radius * (std::cos(end) - std::cos(*psi));
  *psi = end;
}

float LoadFactorOf(const VuEntity* object, float fallback) {
  const auto* aircraft = dynamic_cast<const AircraftClass*>(object);
  if (aircraft == nullptr || aircraft->theAirframe == nullptr) return fallback;
  return std::max(aircraft->theAirframe->curMaxGs, 1.5f);
}

}  // namespace

bool DigitalBrain::ReasonToGoHome() const {
  if (LocalGameType() == GameType::tacticalEngagement) return false;
  return self->GetStrengthRatio() < 0.5f || missionType == kHomeMission || missionComplete;
}

void DigitalBrain::GoHome() {
  SetGroundTargetEntry(nullptr);
  if (flightPosition == 0 && self->firstWaypoint != nullptr) {
    for (WayPointClass* w = self->firstWaypoint; w != nullptr; w = w->GetNextWP()) {
      if (waypointrules::ActionOf(w) != waypointrules::kLandAction) continue;
      self->curWaypoint = w;
      break;
    }
  }
  if ((atcFlags & kGoHomeCall) == 0) {
    atcFlags |= kGoHomeCall;
    ChatterAbout(kGoHomeRadio);
  }
  if (flightPosition == 0 || curMode == TakeoffMode || curMode == LandingMode || curMode == RTBMode) AddMode(RTBMode);
}

// The check the mode choice runs as its fuel, damage and stores check.
void DigitalBrain::FuelCheck() {
  const bool goHome = ReasonToGoHome();
  if (goHome) GoHome();
  if (curMode != SeparateMode) separateTimer = 0;
  if (targetEntry == nullptr || targetData == nullptr) return;
  const VuEntity* target = targetEntry->BaseData();
  if (target == nullptr) return;
  // The pass: back within 2 nm with the target behind the 3-9 line, the fight is joined again.
  if (separatedFrom == target->Id() && targetData->range < kFarTarget && std::fabs(targetData->ata) > kHalfTurn) {
    separatedFrom = VU_ID{};
  }
  const bool heldToFight = (atcFlags & kJoker) == 0 && curMode == WVREngageMode &&
                           !waypointrules::Passed(wvrEngageEndTime, gSimElapsedMs.load()) && !goHome;
  if (heldToFight) return;
  if (curMode == SeparateMode) {
    if (SeparationGoesOn(target->Id())) AddMode(SeparateMode);
    return;
  }
  if (SeparationStarts(target)) AddMode(SeparateMode);
}

// A separation seeks the room to turn back into the fight: once the range has opened to the far
// separation it ends, and the engagement checks take the fight up again. The end holds until the
// mode has changed, so the run does not flip on and off while the switch waits.
bool DigitalBrain::SeparationGoesOn(VU_ID target) {
  if (separatedFrom != target && targetData->range < kFarSeparation) return true;
  separatedFrom = target;
  return false;
}

bool DigitalBrain::SeparationStarts(const VuEntity* target) const {
  // A pilot who has just turned back in from a separation keeps at the fight until he has passed
  // the target again; else the room he has gained would send him off again at once.
  if (separatedFrom == target->Id()) return false;
  // Separating is the way out of a turning fight: a pilot still closing from beyond visual range,
  // or setting up a missile shot, would always find room to turn away and so never engage.
  if (curMode < AccelMode || curMode > WVREngageMode || curMode == MissileEngageMode) return false;
  const auto* vortan = dynamic_cast<const VortanEntity*>(target);
  const bool far = (vortan != nullptr && vortan->IsCampaignEntity()) || targetData->range > kFarTarget;
  const float wanted = far ? kFarSeparation : kSeparation;
  if (SeparationEstimate(targetEntry) <= wanted) return false;
  const float n = std::min(maxGs, airframe != nullptr ? airframe->curMaxGs : maxGs);
  const float v = airframe != nullptr ? airframe->vt : self->GetVt();
  const float radius = n > 1.0f ? v * v / (kLoadG * n) : 1.0e9f;
  const bool behindBoth = std::fabs(targetData->ata) > kHalfTurn && std::fabs(targetData->ataFrom) > kHalfTurn;
  return radius < targetData->range || behindBoth;
}

float DigitalBrain::SeparationEstimate(SimTargetEntry* target) const {
  if (target == nullptr || target->LocalData() == nullptr) return 0.0f;
  const SimTargetLocalData& d = *target->LocalData();
  const VuEntity* other = target->BaseData();
  const float v1 = std::max(airframe != nullptr ? airframe->vt : self->GetVt(), 1.0f);
  const auto* otherSim = dynamic_cast<const SimBaseClass*>(other);
  const float v2 = std::max(otherSim != nullptr ? otherSim->GetVt() : v1, 1.0f);
  const float r1 = v1 * v1 / (kLoadG * std::max(maxGs, 1.5f));
  const float r2 = v2 * v2 / (kLoadG * LoadFactorOf(other, maxGs));
  // Own aircraft at the origin heading 0; the target at its range on the bearing, its heading
  // from the bearing back to us and our place off its nose.
  float x1 = 0.0f, y1 = 0.0f, psi1 = 0.0f;
  float x2 = d.range * std::cos(d.az), y2 = d.range * std::sin(d.az), psi2 = d.az + kPi - d.azFrom;
  const float angle1 = kPi - std::fabs(d.ata), angle2 = kPi - std::fabs(d.ataFrom);
  const float t1 = angle1 * r1 / v1, t2 = angle2 * r2 / v2;
  TurnOnCircle(&x1, &y1, &psi1, r1, angle1, d.az > 0.0f ? -1.0f : 1.0f);
  TurnOnCircle(&x2, &y2, &psi2, r2, angle2, d.azFrom > 0.0f ? -1.0f : 1.0f);
  const float dt = std::fabs(t1 - t2);
  if (t1 < t2) {
    const float s = v1 * dt + 1.2f * 16.0885f * dt * dt;
    x1 += s * std::cos(psi1), y1 += s * std::sin(psi1);
  } else {
    const float s = v2 * dt + 16.0885f * dt * dt;
    x2 += s * std::cos(psi2), y2 += s * std::sin(psi2);
  }
  return std::hypot(x2 - x1, y2 - y1);
}
