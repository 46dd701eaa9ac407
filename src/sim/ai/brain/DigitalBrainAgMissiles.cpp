// The missile steps of the final run: the air-to-ground missile inside its launch window, the
// anti-radiation missile against an emitter, and the shot that follows a wanted launch.
#include <algorithm>
#include <cmath>

#include "campaign/entities/CampBase.h"
#include "campaign/map/WayPoint.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/GroundAttackRules.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimTarget.h"

using namespace groundattack;

namespace {

// Both angles are radians, about 15 degrees off the nose here and about 165 degrees, nearly
// astern, below.
constexpr float kAgmAta = 0.26179937f;
constexpr float kAgmBehind = 2.879793f;
constexpr float kHarmAta = 60.0f * kDegree;
constexpr float kPassAta = 75.0f * kDegree;
// FireHARM returns this for a target to be given up, as distinct from 0 (no shot now) and 1
// (shoot).
constexpr int kGiveUp = 255;

// Gives null for a null entity, for one that is no sim vehicle and for a vehicle with another kind
// of brain; the vehicle keeps ownership.
DigitalBrain* BrainOf(VuEntity* entity) {
  auto* vehicle = dynamic_cast<SimVehicleClass*>(entity);
  return vehicle != nullptr ? dynamic_cast<DigitalBrain*>(vehicle->theBrain.get()) : nullptr;
}

}  // namespace

int DigitalBrain::FireAGMissile(float approxRange, float ata) {
  const AgSolution sol = AgReadSolution();
  if (sol.noTarget) {
    auto* game = groundTarget != nullptr ? dynamic_cast<VortanEntity*>(groundTarget->BaseData()) : nullptr;
    if (game != nullptr && game->IsSimEntity() && game->GetCampaignObject() != nullptr) {
      // The lost sim object is swapped for its campaign object before the new search runs.
      SetGroundTarget(game->GetCampaignObject());
    }
    SelectGroundTarget();
    return 0;
  }
  RadarCue();
  AgSetFireControl(SimFireControl::kAirGroundMissile, 0);
  const float rMax = AgMissileRMax();
  // With an rMax of 50000, anything nearer than 5500 turns away to a crosswind point, and a target
  // nearly astern does so already below 10000.
  if (approxRange < 1.1f * 0.1f * rMax || (ata > kAgmBehind && approxRange < 0.2f * rMax)) {
    PointBeside(static_cast<float>(self->XPos()), static_cast<float>(self->YPos()), trackX, trackY, kSevenFiveNm,
                &crosswindX, &crosswindY);
    agApproach = AGA_Crosswind;
    return 0;
  }
  const bool window = ata < kAgmAta && approxRange > 0.1f * rMax && approxRange < 0.8f * rMax;
  return window && AgMissileSeekerTrack() ? 1 : 0;
}

int DigitalBrain::FireHARM(float approxRange, float ata) {
  AgSetFireControl(SimFireControl::kAirGroundHARM, 0);
  VuEntity* target = groundTarget != nullptr ? groundTarget->BaseData() : nullptr;
  if (groundTarget != nullptr) AgSetFccTarget(groundTarget);
  const float emitter = target != nullptr ? AgEmitterRange(target) : 0.0f;
  // The shorter of missile reach and emitter range rules: 200000 against 120000 gives E = 120000,
  // so a window from 12000 to 96000. The 0.1 floor keeps E positive for a silent or null target.
  const float R = std::min(AgMissileRMax(), emitter);
  const float E = std::max(R, 0.1f);
  // The altitudeMode test makes this happen once per run; MissileShot puts both values back after
  // the shot.
  if (ata < kHarmAta && approxRange < 0.8f * E + 3000.0f && ipZ > -4000.0f && altitudeMode == 0) {
    ipZ = -4000.0f;
    altitudeMode = 1;
  }
  // There is no return here: the booking and silence checks below still run, and the window then
  // refuses the shot.
  if (approxRange < 0.1f * E) {
    PointBeside(static_cast<float>(self->XPos()), static_cast<float>(self->YPos()), trackX, trackY, 0.4f * E,
                &crosswindX, &crosswindY);
    agApproach = AGA_Crosswind;
  }
  // A target another aircraft of the flight booked is given up.
  if (target != nullptr) {
    // The booking lives in the flight lead's brain, or in this one when there is no other lead. A
    // negative harmBookedBy means no booking, and the aircraft's own booking does not stop it.
    const DigitalBrain* leader = flightLead != nullptr && flightLead != self ? BrainOf(flightLead) : this;
    if (leader != nullptr && leader->harmBookedTarget == target->Id() && leader->harmBookedBy >= 0 &&
        leader->harmBookedBy != self->PilotSlot()) {
      return kGiveUp;
    }
  }
  // A silent target gives the missile nothing to home on: the give-up distance is measured against
  // the missile's own reach, since E has shrunk to nothing.
  if (emitter <= 0.0f && approxRange < 0.2f * std::max(AgMissileRMax(), E)) {
    // With another delivery left only this target is given up; with none the whole ground attack
    // ends.
    if ((agWeapons & kAgDelivery & ~kAgHarm) != 0) return kGiveUp;
    EndGroundAttack();
    return 0;
  }
  if (agDoctrine != AGD_L_S_L) agWeapons &= ~(kAgBombs | kAgLgb | kAgRockets);
  const bool window = ata < kHarmAta && approxRange > 0.1f * E && approxRange < 0.8f * E;
  return window && target != nullptr && AgHtsHolds(target) ? 1 : 0;
}

void DigitalBrain::MissileShot(float approxRange, float ata) {
  const VU_TIME now = Now();
  // For a trackZ of -4000, a ZPos of -4400 passes and -4600 does not.
  if (Passed(pullOffTimer, now) && static_cast<float>(self->ZPos()) >= trackZ - 500.0f) {
    flags |= kRelease;
    const uint32_t dataFlags = AgCurrentWeaponFlags();
    if ((dataFlags & 0x1) != 0) {
      if (altitudeMode == 1) altitudeMode = 0, ipZ = 0.0f;
      agWeapons &= ~(kAgMissile | kAgHarm | kAgRockets | kAgGun);
      madeAGPass = 1;
      agApproach = AGA_NotThereYet;
      nextTargetUpdate = now + 1000;
      const float sx = static_cast<float>(self->XPos()), sy = static_cast<float>(self->YPos());
      // The 0.1 keeps the divisions below from dividing by zero. The new point lies ahead along
      // the line to the track point and 9114.32 to one side: with the track point straight along
      // +x, it is at sx + ahead, sy - 9114.32.
      const float dx = trackX - sx, dy = trackY - sy, d = Dist(dx, dy) + 0.1f;
      const float ahead = dataFlags == 1 ? kFiveNm : kThreeNm;
      crosswindX = sx + ahead * dx / d + 9114.32f * dy / d;
      crosswindY = sy + ahead * dy / d - 9114.32f * dx / d;
      pullOffTimer = now + kPullOffMs;
    }
  }
  // Runs after the release step, so for a close target over 75 degrees off the nose it replaces
  // the approach state just set there.
  if (approxRange < kOneTwoNm && ata > kPassAta) {
    pullOffTimer = now + kPullOffMs;
    agApproach = AGA_Final1;
  }
}
