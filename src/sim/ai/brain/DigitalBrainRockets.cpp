// The rocket, gun and camera steps of the final run, the rocket dive controller, the lead point
// on a moving target, and what the ground attack reads of the stores, the fire control computer
// and the world.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/entities/CampBase.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/map/WayPoint.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/GroundAttackRules.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/base/SimHooks.h"
#include "sim/weapons/SMSBase.h"
#include "sim/weapons/WeaponData.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/GridCell.h"

using namespace groundattack;

namespace {

// Radians, as the ata arguments are: 0.08726645 is 5 degrees and 0.1745329 is 10.
constexpr float kRocketAta = 0.08726645f;
constexpr float kCameraAta = 0.1745329f;
constexpr float kPassAta = 75.0f * kDegree;
constexpr float kStrafeAta = 5.0f * kDegree;
// Used as a mask with a test against zero, so either bit alone makes a weapon wait between
// volleys.
constexpr uint32_t kVolleyFlags = 0x800 | 0x1000;

}  // namespace

// One step of the rocket pass. The fire control mode and the weapon class are set first because
// the reach, volley and release tests below read the weapon on the current hardpoint. The release
// itself is only requested here, through kRelease in flags.
void DigitalBrain::FireRockets(float approxRange, float ata) {
  const VU_TIME now = Now();
  AgSetFireControl(SimFireControl::kAirGroundBomb, SimFireControl::kRCKT);
  // A class 1 weapon that is already current stays as it is, so the hardpoint is not searched for
  // again on each call.
  if (AgCurrentWeaponClass() != 1) AgSelectWeaponClass(1);
  const float reach = missionType == kFac ? kThreeFiveNm : kOneEightNm;
  const bool volleyWait = (AgCurrentWeaponFlags() & kVolleyFlags) != 0 && !Passed(nextRocketVolley, now);
  // diveError is the miss distance left by the latest RocketDive call, not an angle, so the
  // allowed error is a distance too. Only weapons with a volley bit can be held back by the timer;
  // others request release on each call that meets the conditions.
  if (ata < kRocketAta && approxRange < reach && std::fabs(diveError) < g_fRocketAllowedAimingError && !volleyWait) {
    flags |= kRelease;
    if ((AgCurrentWeaponFlags() & kVolleyFlags) != 0) nextRocketVolley = now + kRocketVolleyMs;
  }
  // The target has been passed once it is close and more than 75 degrees off the nose. Both tests
  // are needed: a large angle farther out leaves the pass running.
  if (approxRange < kOneTwoNm && ata > kPassAta) {
    pullOffTimer = now + kPullOffMs;
    flags &= ~kGunFire;
    agApproach = AGA_Final1;
  }
}

// Unlike the rocket step, this one uses neither diveError nor a volley timer: 5 degrees and the
// range decide. Between 5 and 75 degrees inside that range, it changes neither the trigger nor the
// phase.
void DigitalBrain::Strafe(float approxRange, float ata) {
  AgSetFireControl(SimFireControl::kGun, SimFireControl::kSTRAF);
  if (ata < kStrafeAta && approxRange < kOneTwoNm) flags |= kGunFire;
  if (approxRange < kOneTwoNm && ata > kPassAta) {
    pullOffTimer = Now() + kPullOffMs;
    agApproach = AGA_Final1;
  }
}

void DigitalBrain::TakePictures(float approxRange, float ata) {
  AgSetFireControl(SimFireControl::kAirGroundCamera, 0);
  // A lost target ends the run at once, with the pull-off timer left untouched.
  if (groundTarget == nullptr) {
    agApproach = AGA_Final1;
    return;
  }
  // The release request and the phase change happen in the same call, so one picture ends the run.
  // The timer is set to the present moment, without the kPullOffMs that the gun and rocket steps
  // add.
  if (approxRange < kThreeNm && ata < kCameraAta) {
    flags |= kRelease;
    pullOffTimer = Now();
    agApproach = AGA_Final1;
  }
}

// Moves the track point to the target plus the computed lead, or onto the target itself when there
// is no lead. RocketDive takes its aim point from trackX and trackY, so this affects the dive as
// well.
void DigitalBrain::AimAtLeadPoint() {
  const AgSolution sol = AgReadSolution();
  trackX = sol.targetX + (sol.hasLead ? sol.leadX : 0.0f);
  trackY = sol.targetY + (sol.hasLead ? sol.leadY : 0.0f);
  trackZ = sol.targetZ + (sol.hasLead ? sol.leadZ : 0.0f);
}

// The rocket pass's dive: the track altitude steered by the error between the angle to the
// rockets' predicted impact and the angle to the aim point (less 0.2 degree), rate-limited, with
// the memories reset when the error passes 2 degrees and the result blended toward the last.
float DigitalBrain::RocketDive(float range) {
  const float sx = static_cast<float>(self->XPos()), sy = static_cast<float>(self->YPos());
  const float sz = static_cast<float>(self->ZPos());
  const AgSolution sol = AgReadSolution();
  // The aim height is the ground under the track point; trackZ is not used.
  const float aimZ = AgGroundZ(trackX, trackY);
  const float impactRange = std::max(1.0f, Dist(sol.impactX - sx, sol.impactY - sy));
  const float toImpact = std::atan2(AgGroundZ(sol.impactX, sol.impactY) - sz, impactRange) / kDegree;
  const float toAim = std::atan2(aimZ - sz, std::max(1.0f, range)) / kDegree - 0.2f;
  const float error = toImpact - toAim;
  // Clearing diveLast also switches off the blending below for this call, so after a large error
  // the new altitude is taken whole instead of being pulled toward an outdated one.
  if (std::fabs(error) > 2.0f) diveIntegral = diveLast = 0.0f;
  diveIntegral += 0.001f * error;
  // The limits are uneven. With an empty integral, an error of 1 degree gives 1.5 + 0.001 = 1.501,
  // cut to 1.2, while an error of -1 gives -1.501 and passes unchanged.
  const float command = std::clamp(1.5f * error + diveIntegral, -2.5f, 1.2f);
  const float z = aimZ - range * std::tan(std::clamp(toAim + command, -80.0f, 10.0f) * kDegree) * -1.0f;
  // Zero in diveLast means that there is no earlier result. Otherwise a fifth of the new value is
  // let in: -1000 before and -900 now give -980.
  const float blended = diveLast != 0.0f ? 0.8f * diveLast + 0.2f * z : z;
  diveLast = blended;
  // The angle error becomes a distance at the target, for FireRockets to judge: 0.5 degree at 6000
  // feet is about 52 feet.
  diveError = error * range * kDegree;
  return blended;
}

// What the ground attack reads and commands of the aircraft's own parts.
int DigitalBrain::AgHardpointCount() {
  const SimStores* sms = self->GetSMS();
  return sms != nullptr ? sms->NumHardpoints() : 0;
}

// Without stores the result keeps the defaults of AgStore. Without weapon data only drag and flags
// do; the class and count are still filled in.
DigitalBrain::AgStore DigitalBrain::AgStoreOn(int hardpoint) {
  AgStore out;
  const SimStores* sms = self->GetSMS();
  if (sms == nullptr) return out;
  const SimStores::HardpointStore s = sms->StoreOnHardpoint(hardpoint);
  out.weaponClass = s.weaponClass;
  out.count = s.count;
  if (const SimWeaponData* data = SimWeaponDataOf(s.weaponId); data != nullptr) {
    out.drag = data->dragFactor;
    out.flags = data->flags;
  }
  return out;
}

// The aircraft's own class must match as well as the gun: a loaded gun on a type outside these
// subtypes is reported as unusable.
bool DigitalBrain::AgGunUsable() {
  const VehicleClassData* data = self->VehicleData();
  const VuEntityType* type = self->EntityType();
  const SimStores* sms = self->GetSMS();
  if (type == nullptr || sms == nullptr || data == nullptr) return false;
  const bool gunType = type->classInfo[VU_STYPE] == 2 && (type->classInfo[VU_SPTYPE] == 1 || type->classInfo[VU_SPTYPE] == 12);
  return gunType && sms->HasGun() && sms->GunHasRounds();
}

// Returns 0 when there are no stores or no hardpoint is selected, which FireRockets sees as a
// class other than 1 and answers with a selection.
int DigitalBrain::AgCurrentWeaponClass() {
  const SimStores* sms = self->GetSMS();
  if (sms == nullptr || sms->CurHardpoint() < 0) return 0;
  return sms->StoreOnHardpoint(sms->CurHardpoint()).weaponClass;
}

// Returns 0 when the weapon cannot be determined, so each flag test on it fails: no volley wait,
// and not a runway weapon.
uint32_t DigitalBrain::AgCurrentWeaponFlags() {
  const SimStores* sms = self->GetSMS();
  if (sms == nullptr || sms->CurHardpoint() < 0) return 0;
  const SimWeaponData* data = SimWeaponDataOf(sms->StoreOnHardpoint(sms->CurHardpoint()).weaponId);
  return data != nullptr ? data->flags : 0;
}

// A search result of 0 is taken as nothing found, and the weapon type is then set to none.
void DigitalBrain::AgSelectWeaponClass(int weaponClass) {
  if (SimStores* sms = self->GetSMS(); sms != nullptr && sms->FindWeaponClass(weaponClass, 1) == 0) {
    sms->SetWeaponType(wtNone);
  }
}

bool DigitalBrain::AgStoresReleasing() {
  const SimStores* sms = self->GetSMS();
  return sms != nullptr && (sms->Flags() & SMSBaseClass::kReleaseInProgress) != 0;
}

void DigitalBrain::AgPairStores(bool on) {
  NotBuiltYet("SMSClass::SetPair");
  (void)on;
}

void DigitalBrain::AgSetRippleCount(int) { NotBuiltYet("SMSClass::SetRippleCount"); }
int DigitalBrain::AgLeaderRippleCount() { return 0; }

void DigitalBrain::AgSetFireControl(int master, int sub) {
  // The modes of a computer the player works himself are his.
  SimFireControl* fcc = self->GetFCC();
  // The callers are not told that the mode was left alone; their range and angle tests run on
  // regardless.
  if (fcc == nullptr || !IsAiFlown()) return;
  fcc->SetMasterMode(master);
  // A sub mode of 0 means leave it as it is, as the camera step does, so sub mode 0 cannot be
  // requested through this method.
  if (sub != 0) fcc->SetSubMode(sub);
}

// Gathers the solution in layers: first the position of groundTarget, then the computer's own
// target over it if it has one. Without a computer only the first layer is filled and the rest
// keeps the defaults of AgSolution.
DigitalBrain::AgSolution DigitalBrain::AgReadSolution() {
  AgSolution sol;
  const SimFireControl* fcc = self->GetFCC();
  VuEntity* target = groundTarget != nullptr ? groundTarget->BaseData() : nullptr;
  if (target != nullptr) {
    sol.targetX = static_cast<float>(target->XPos());
    sol.targetY = static_cast<float>(target->YPos());
    sol.targetZ = static_cast<float>(target->ZPos());
  }
  // Speaks of groundTarget alone; it stays true even if the computer supplies target coordinates
  // below.
  sol.noTarget = target == nullptr;
  if (fcc == nullptr) return sol;
  sol.releaseMade = fcc->postDrop;
  const SimFireControl::GroundSolution ground = fcc->GetGroundSolution();
  sol.rangeToRelease = ground.releaseRange;
  sol.impactX = ground.impactX, sol.impactY = ground.impactY;
  if (ground.hasTarget) sol.targetX = ground.targetX, sol.targetY = ground.targetY, sol.targetZ = ground.targetZ;
  sol.hasLead = ground.hasLead;
  // Copied whether or not there is a lead, so a reader must check hasLead first, as AimAtLeadPoint
  // does.
  sol.leadX = ground.lead[0], sol.leadY = ground.lead[1], sol.leadZ = ground.lead[2];
  return sol;
}

void DigitalBrain::AgSignalRelease() {
  if (SimFireControl* fcc = self->GetFCC(); fcc != nullptr) fcc->bombRelease = true;
}

void DigitalBrain::AgSetFccTarget(SimTargetEntry* entry) {
  if (SimFireControl* fcc = self->GetFCC(); fcc != nullptr) fcc->SetShotTarget(entry);
}

void DigitalBrain::AgSetOcaTarget(float, float, float, VU_TIME) { NotBuiltYet("FireControlComputer::SetOCATarget"); }
void DigitalBrain::AgClearOcaTarget() { NotBuiltYet("FireControlComputer::ClearOCATarget"); }

// Returns 0 without a computer, so no positive range counts as inside the missile's reach.
float DigitalBrain::AgMissileRMax() {
  const SimFireControl* fcc = self->GetFCC();
  return fcc != nullptr ? fcc->MissileRMax() : 0.0f;
}

bool DigitalBrain::AgMissileSeekerTrack() {
  const SimFireControl* fcc = self->GetFCC();
  return fcc != nullptr && fcc->MissileTargetWord() != 0;
}

// A flat 20 nautical miles for a live object with a radar, whatever its kind, and 0 for anything
// else, null included. The radar is found either in the vehicle's class data or in the radar arcs
// of a campaign object.
float DigitalBrain::AgEmitterRange(VuEntity* object) {
  const auto* game = dynamic_cast<const VortanEntity*>(object);
  if (game == nullptr) return 0.0f;
  const VehicleClassData* data = nullptr;
  if (const auto* vehicle = dynamic_cast<const SimVehicleClass*>(object); vehicle != nullptr) data = vehicle->VehicleData();
  const auto* camp = dynamic_cast<const CampBaseClass*>(object);
  const bool radar = (data != nullptr && data->RadarType != 0) || (camp != nullptr && camp->HasRadarArcs());
  return radar && !game->IsDead() ? 20.0f * kNm : 0.0f;
}

bool DigitalBrain::AgHtsHolds(VuEntity* object) {
  const SimSensor* hts = self->FindSensor(SimSensor::kHTS);
  return hts != nullptr && object != nullptr;
}

// Each axis is tested by itself, so 0.9 on both counts as standing still although the combined
// rate is about 1.27.
bool DigitalBrain::AgTargetMoving(VuEntity* object) {
  return object != nullptr && (std::fabs(object->XDelta()) > 1.0f || std::fabs(object->YDelta()) > 1.0f);
}

float DigitalBrain::AgGroundZ(float x, float y) { return simhook::GroundLevel(x, y); }

void DigitalBrain::AgStartCountermeasures() { self->StartCMSequence(); }

void DigitalBrain::AgPointRadar(VuEntity*, int mode) {
  if (SimSensor* radar = self->FindSensor(SimSensor::kRadar); radar != nullptr) radar->SetAIMode(mode);
}

// The world's y is passed as the first grid coordinate and x as the second. The cost is the one
// for this aircraft's own team.
int DigitalBrain::AgThreatCost(int kind, float x, float y) {
  return GetRouteThreatCost(FeetToGrid(y), FeetToGrid(x), kind, self->GetTeam());
}

bool DigitalBrain::AgRunwayWeapon() { return (AgCurrentWeaponFlags() & 0x10000) != 0; }

int DigitalBrain::AgClassSubtype() {
  const VuEntityType* type = self->EntityType();
  return type != nullptr ? type->classInfo[VU_STYPE] : 0;
}

VuEntity* DigitalBrain::HostileNear(float, float, float) {
  NotBuiltYet("ObjectGrid::FindHostile");
  return nullptr;
}
