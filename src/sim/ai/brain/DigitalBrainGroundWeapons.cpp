// The stock-taking of the air-to-ground stores: which weapon kinds the aircraft can use on its
// ground target, the anti-radiation booking in the flight, and the end of the mission when the
// aircraft has nothing left to drop.
#include "campaign/units/air/Flight.h"
#include "campaign/entities/CampBase.h"
#include "campaign/map/WayPoint.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/GroundAttackRules.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimTarget.h"

using namespace groundattack;

namespace {

constexpr int kRocketClass = 1, kBombClass = 2, kAgMissileClass = 6, kHarmClass = 7, kLgbClass = 9, kCameraClass = 10;

// An unlisted class gives 0, which leaves the caller's mask unchanged.
uint32_t KindOfClass(int weaponClass) {
  switch (weaponClass) {
    case kAgMissileClass: return DigitalBrain::kAgMissile;
    case kHarmClass: return DigitalBrain::kAgHarm;
    case kBombClass: return DigitalBrain::kAgBombs;
    case kLgbClass: return DigitalBrain::kAgLgb;
    case kRocketClass: return DigitalBrain::kAgRockets;
    case kCameraClass: return DigitalBrain::kAgCamera;
    default: return 0;
  }
}

// Null for a missing entity, for one that is not a vehicle, and for a vehicle flown by another
// kind of brain.
DigitalBrain* BrainOf(VuEntity* entity) {
  auto* vehicle = dynamic_cast<SimVehicleClass*>(entity);
  return vehicle != nullptr ? dynamic_cast<DigitalBrain*>(vehicle->theBrain.get()) : nullptr;
}

}  // namespace

// Rebuilds the weapon mask and flags from nothing on each call, so stores used up since the last
// one drop out. The steps build on each other: the stores, the gun, the anti-radiation booking,
// the flags, and last the test for the end of the mission.
void DigitalBrain::SelectGroundWeapon() {
  AgSetFireControl(SimFireControl::kNav, 0);
  agWeapons = 0;
  hasWeapon = false;
  atcFlags &= ~kHasAGWeapon;
  const int hardpoints = AgHardpointCount();
  for (int n = 0; n < hardpoints; ++n) {
    const AgStore store = AgStoreOn(n);
    if (store.count <= 0) continue;
    agWeapons |= KindOfClass(store.weaponClass);
  }
  if (AgGunUsable()) agWeapons |= kAgGun;
  // Has to come before the delivery test, which reads the reduced mask. Otherwise an aircraft
  // would count on a weapon that is booked by another.
  if ((agWeapons & kAgHarm) != 0 && !HarmKeptForTarget()) agWeapons &= ~kAgHarm;
  if ((agWeapons & kAgDelivery) != 0) {
    atcFlags |= kHasAGWeapon | kHasCanUseAGWeapon;
    hasWeapon = true;
  } else {
    atcFlags &= ~kHasCanUseAGWeapon;
    hasWeapon = (agWeapons & kAgGun) != 0;
  }
  // An empty leader stays in the attack while another member can still deliver. Setting hasWeapon
  // here keeps AgWeaponDone from ending the mission for lack of weapons.
  if (flightPosition == 0 && !hasWeapon && MemberCarriesNeededBit()) {
    atcFlags |= kHasAGWeapon;
    hasWeapon = true;
  }
  if ((agWeapons & kAgDelivery & ~kAgRockets) == 0 && (agWeapons & (kAgRockets | kAgGun)) != 0) {
    altitudeMode = 3;
    // The z axis grows downwards, so the negative value lies above the zero level.
    ipZ = -7000.0f;
  }
  if (AgWeaponDone()) WeaponDoneStep();
}

// The anti-radiation kind stays for a target that emits; a deaggregated campaign object is
// booked by the first aircraft of the flight that aims at it.
bool DigitalBrain::HarmKeptForTarget() {
  VuEntity* target = groundTarget != nullptr ? groundTarget->BaseData() : nullptr;
  if (target == nullptr) return false;
  auto* game = dynamic_cast<VortanEntity*>(target);
  if (game == nullptr || !game->IsSimEntity()) {
    if (AgEmitterRange(target) <= 0.0f) return false;
    // The booking is kept in the leader's brain so that the flight shares a single one. If slots 1
    // and 2 aim at the same object and slot 1 asks first, slot 1 gets true and slot 2 false.
    // Aiming at another object replaces the booking.
    DigitalBrain* leader = flightLead != nullptr && flightLead != self ? BrainOf(flightLead) : this;
    if (leader == nullptr) leader = this;
    const int slot = self->PilotSlot();
    if (leader->harmBookedTarget != target->Id() || leader->harmBookedBy < 0) {
      leader->harmBookedTarget = target->Id();
      leader->harmBookedBy = slot;
    }
    return leader->harmBookedBy == slot;
  }
  // A simulation entity needs no booking, so several aircraft may keep the weapon for it.
  return AgEmitterRange(target) > 0.0f;
}

bool DigitalBrain::MemberCarriesNeededBit() const {
  const uint32_t needed = IsSEADMission() ? kHasAGWeapon : kHasCanUseAGWeapon;
  // Starts at slot 1 because the caller is the leader. Members that are dead or have no ground
  // target do not count, whatever they carry.
  for (int slot = 1; slot < kFlightSlots; ++slot) {
    const DigitalBrain* brain = BrainOf(FlightMember(slot));
    if (brain == nullptr || brain->self->IsDead() || brain->groundTarget == nullptr) continue;
    if ((brain->atcFlags & needed) != 0) return true;
  }
  return false;
}

bool DigitalBrain::AgWeaponDone() const {
  if ((moreFlags & kKeepLasing) != 0) return false;
  if (missionType == kAirlift || missionType == kSar) return false;
  if (missionType == kFac && const_cast<DigitalBrain*>(this)->FacHasFighter()) return false;
  // These missions are judged by the camera alone, so remaining weapons do not keep them going.
  if (IsReconOrBda(missionType)) return (agWeapons & kAgCamera) == 0;
  if (hasWeapon) return false;
  return (atcFlags & kHasAGWeapon) == 0 || !IsSEADMission();
}

// Clears the target and moves the route on before the mission is reported complete. On the ground
// the route stays where it is. A wingman also rejoins and gives up the target assigned to its
// slot.
void DigitalBrain::WeaponDoneStep() {
  if (!AgMission()) return;
  agDoctrine = AGD_None;
  AgSetFireControl(SimFireControl::kNav, 0);
  SetGroundTarget(nullptr);
  if (!self->OnGround()) AdvancePastTargetWaypoint();
  missionComplete = true;
  if (flightPosition != 0) {
    RejoinOrder(0);
    assignedTargetId = VU_ID{};
    if (FlightClass* flight = Flight(); flight != nullptr) flight->SetSlotAssignedTarget(self->PilotSlot(), -1);
  }
}

// The route moves past the target waypoint; a leader skips a following target waypoint too.
void DigitalBrain::AdvancePastTargetWaypoint() {
  WayPointClass* w = self->curWaypoint;
  if (w == nullptr) return;
  if ((w->GetWPFlags() & kTargetWaypointFlag) == 0) return;
  SelectNextWaypoint();
  const WayPointClass* now = self->curWaypoint;
  // On a route with two target waypoints before the way home, the leader ends on the leg home and
  // a wingman on the second target. At most one extra waypoint is skipped.
  if (flightPosition == 0 && now != nullptr && (now->GetWPFlags() & kTargetWaypointFlag) != 0) SelectNextWaypoint();
}
