// The ground-attack pattern flown inside route flying: run-in, crosswind leg, final run, release,
// pull-off and re-attack, with the weapon re-check, the flight's commands, the OCA aim-point steps,
// the end of the attack on time-out and the debug label.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "campaign/units/air/Flight.h"
#include "campaign/entities/CampBase.h"
#include "campaign/map/WayPoint.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/GroundAttackRules.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimTarget.h"
#include "vu/core/VuDatabase.h"

using namespace groundattack;

namespace {

// Knots: TrackAt and FinalAltitude clamp the commanded speed to this range before converting it
// with kKnot.
constexpr float kMinKnots = 200.0f, kMaxKnots = 700.0f;
constexpr float kRunInKnots = 450.0f, kLowKnots = 650.0f;
// Feet. It is both how near a point counts as reached and how far ahead the pull-off point is
// placed.
constexpr float kAimClose = 1000.0f;
// An OCA run skips aim point 1 when it lies nearer than this, in feet, as the first release ends.
constexpr float kSecondAimSkip = 2600.0f;

// Null comes back for a null entity, one that is not a sim vehicle, or a vehicle with another kind
// of brain, so callers need just one null test.
DigitalBrain* BrainOf(VuEntity* entity) {
  auto* vehicle = dynamic_cast<SimVehicleClass*>(entity);
  return vehicle != nullptr ? dynamic_cast<DigitalBrain*>(vehicle->theBrain.get()) : nullptr;
}

// A sim object counts as gone from the moment it explodes; other game entities count only once
// dead. Null and unrelated objects give false, so a caller must test for a missing target itself.
bool DeadOrDying(const VuEntity* object) {
  const auto* sim = dynamic_cast<const SimBaseClass*>(object);
  if (sim != nullptr) return sim->IsDead() || sim->IsExploding();
  const auto* game = dynamic_cast<const VortanEntity*>(object);
  return game != nullptr && game->IsDead();
}

}  // namespace

// States without a case, AGA_TimedOut among them, give an empty string, never null, so the result
// can go straight to a %s.
const char* DigitalBrain::AgApproachName(int state) {
  switch (state) {
    case AGA_NotThereYet: return "NotThereYet";
    case AGA_Stabalizing: return "Stabalizing";
    case AGA_HoldInPlace: return "HoldInPlace";
    case AGA_Taxi: return "Taxi?!?";
    case AGA_Crosswind: return "Crosswind";
    case AGA_Downwind: return "Downwind?!?";
    case AGA_Base: return "Base?!?";
    case AGA_Final: return "Final";
    case AGA_Final1: return "Final1";
    default: return "";
  }
}

const char* DigitalBrain::AgDoctrineName(int doctrine) {
  switch (doctrine) {
    case AGD_None: return "AGD_None";
    case AGD_S_R: return "AGD_S_R";
    case AGD_L_S_L: return "AGD_L_S_L";
    case AGD_Need_Setup: return "AGD_Need_Setup";
    default: return " unknown!!!";
  }
}

// Both buffers are filled through snprintf with their sizes, so a long label is cut short rather
// than overrun. The time is milliseconds with a flag in bit 0; dividing by 1000 hides the flag, so
// 90001 shows as 90 s.
std::string DigitalBrain::GroundAttackLabel() const {
  char text[160];
  if (leadingLabel && agApproach == AGA_Final) {
    std::snprintf(text, sizeof text, "gndAttack Final Leading");
  } else if (ocaHeading != kNoOcaHeading) {
    std::snprintf(text, sizeof text, "gndAttack OCA:%d %s", ocaIndex, AgApproachName(agApproach));
  } else {
    std::snprintf(text, sizeof text, "gndAttack %s", AgApproachName(agApproach));
  }
  char full[256];
  std::snprintf(full, sizeof full, "%s %s GrndAttackTimeLeft: %d s", text, AgDoctrineName(agDoctrine),
                groundAttackTimeLeft / 1000);
  return full;
}

// Bit 0 of groundAttackTimeLeft marks a running clock and the other bits are the milliseconds
// left. The frame time is rounded down to even so the subtraction can't disturb the mark: 101 less
// a 17 ms frame is 100 - 16 = 84, stored as 85.
void DigitalBrain::GroundAttackClock(VU_TIME frameMs) {
  if ((groundAttackTimeLeft & 1) == 0) return;
  groundAttackTimeLeft = ((groundAttackTimeLeft & ~1) - static_cast<int32_t>(frameMs & ~1u)) | 1;
}

// One pass per frame, and the order matters: the weapon check may drop the leader's target, the
// mission-complete test must see that before KeepTargetFresh looks for another, and the state step
// runs last on the settled target, doctrine and weapon. At most one state method is called from
// the switch.
void DigitalBrain::GroundAttackMode() {
  groundAttackTimeLeft |= 1;
  // A FAC with no fighter to work with holds no target and waits in the first state; the clock has
  // already been started above.
  if (missionType == kFac && !FacHasFighter()) {
    SetGroundTarget(nullptr);
    agDoctrine = AGD_None;
    agApproach = AGA_NotThereYet;
    return;
  }
  RecheckWeapons();
  if (missionComplete && groundTarget == nullptr) {
    groundAttack = false;
    return;
  }
  KeepTargetFresh();
  if (agDoctrine == AGD_Need_Setup) SetupGroundAttack(self->curWaypoint, TargetWaypoint());
  FlightCommands();
  // The shift removes the running mark and keeps the sign: 1 becomes 0 and the attack goes on, -15
  // becomes -8 and it ends. Without a target the time-out does not apply.
  if (groundTarget != nullptr && (groundAttackTimeLeft >> 1) < 0) {
    EndAttackOnTimeOut();
  } else {
    switch (agApproach) {
      case AGA_NotThereYet: StateNotThereYet(); break;
      case AGA_Crosswind: StateCrosswind(); break;
      case AGA_HoldInPlace: StateHoldInPlace(); break;
      case AGA_Final: StateFinal(); break;
      case AGA_Final1: StateFinal1(); break;
      case AGA_Stabalizing: StateStabalizing(); break;
      // These states have no step here: the state is kept and nothing is steered. A value outside
      // the list restarts the pattern instead.
      case AGA_Taxi: case AGA_Downwind: case AGA_Base: break;
      default: agApproach = AGA_NotThereYet; break;
    }
  }
}

void DigitalBrain::RecheckWeapons() {
  const VU_TIME now = Now();
  // A request through kRecheckWeapons is served at once, even during a release; the periodic check
  // waits until the stores have gone so it can't change weapons midway.
  const bool due = (moreFlags & kRecheckWeapons) != 0 || (Passed(nextAgRecheck, now) && !AgStoresReleasing());
  if (!due) return;
  moreFlags &= ~kRecheckWeapons;
  const uint32_t before = agWeapons;
  SelectGroundWeapon();
  if (agApproach == AGA_Final) {
    // A different weapon needs its own run-in, so Final falls back to HoldInPlace, which sets the
    // fire control and normally returns to Final within the same frame. With the same weapon the
    // fire-control mode is just set again.
    if (agWeapons != before) {
      agApproach = AGA_HoldInPlace;
    } else {
      SetAttackFireControl();
    }
  }
  if (flightPosition == 0) {
    FlightClass* flight = Flight();
    const CampBaseClass* unit = flight != nullptr ? flight->GetTarget() : nullptr;
    // When the flight's target unit no longer matches unitTargetId, the leader's target is stale
    // and is dropped. A flight without a target unit compares as the empty id.
    if ((unit != nullptr ? unit->Id() : VU_ID{}) != unitTargetId) SetGroundTarget(nullptr);
  }
  nextAgRecheck = now + kRecheckMs;
}

// The first match wins, in the order HARM, missile, laser bomb, bomb, so a set with several bits
// gets the mode of the earliest. Plain bombs use CCIP on an OCA run and CCRP otherwise. With
// rockets, gun or camera alone the current mode stays.
void DigitalBrain::SetAttackFireControl() {
  const bool oca = ocaHeading != kNoOcaHeading;
  if ((agWeapons & kAgHarm) != 0) {
    AgSetFireControl(SimFireControl::kAirGroundHARM, 0);
  } else if ((agWeapons & kAgMissile) != 0) {
    AgSetFireControl(SimFireControl::kAirGroundMissile, 0);
  } else if ((agWeapons & kAgLgb) != 0) {
    AgSetFireControl(SimFireControl::kAirGroundLaser, 0);
  } else if ((agWeapons & kAgBombs) != 0) {
    AgSetFireControl(SimFireControl::kAirGroundBomb, oca ? SimFireControl::kCCIP : SimFireControl::kCCRP);
  }
}

// Steps 3 and 4 of the frame: a dead target, or a SEAD leader's target without a working radar,
// is dropped until the first OCA pass; a missing target is ordered, searched or sent by the FAC.
void DigitalBrain::KeepTargetFresh() {
  VuEntity* target = groundTarget != nullptr ? groundTarget->BaseData() : nullptr;
  if (!ocaFirstPass && target != nullptr &&
      (DeadOrDying(target) || (flightPosition == 0 && IsSEADMission() && AgEmitterRange(target) <= 0.0f))) {
    SetGroundTarget(nullptr);
  }
  // Taken after the drop above, so a target that was dropped and then found again counts as new
  // and gets a fresh setup below.
  const VuEntity* before = groundTarget != nullptr ? groundTarget->BaseData() : nullptr;
  if (groundTarget == nullptr) {
    // Wingmen take the ordered target, and look its id up in the database if the first call leaves
    // them without one. The leader searches for himself.
    if (flightPosition != 0) {
      SetTargetFromOrder();
      if (groundTarget == nullptr && orderTargetId != VU_ID{} && vuDatabase != nullptr) {
        SetGroundTarget(vuDatabase->Find(orderTargetId));
      }
    } else {
      SelectGroundTarget();
    }
  }
  if ((moreFlags & kFACsentTarget) != 0) {
    VuEntity* fac = vuDatabase != nullptr ? vuDatabase->Find(facTargetId) : nullptr;
    if (fac != nullptr) SetGroundTarget(fac);
    // The FAC's target is set first so that the selection starts from it. The selection may still
    // settle on another, and the reply tells the FAC which of the two happened.
    SelectGroundTarget();
    if (groundTarget != nullptr && facAircraft != nullptr) {
      SendFacMsg(facAircraft, groundTarget->BaseData() == fac ? kFacOwnTarget : kFacOtherTarget, 2000.0f);
    }
    moreFlags &= ~kFACsentTarget;
  }
  if (ocaHeading == kNoOcaHeading && groundTarget != nullptr) {
    const auto* camp = dynamic_cast<const CampBaseClass*>(groundTarget->BaseData());
    // An aggregate unit has no single vehicle to aim at, so the campaign choice is asked for a
    // target. OCA runs skip this because they fly to fixed aim points.
    if (camp != nullptr && camp->IsAggregate()) CampaignGroundTarget();
  }
  const VuEntity* after = groundTarget != nullptr ? groundTarget->BaseData() : nullptr;
  // A changed target makes the old geometry useless: the pattern is set up again and restarts from
  // the first state, whatever leg was being flown.
  if (after != nullptr && after != before) {
    nextAgRecheck = 0;
    SetupGroundAttack(self->curWaypoint, TargetWaypoint());
    agApproach = AGA_NotThereYet;
  }
}

// Whether a member of the flight (in slot order) already attacks the object with a usable weapon.
bool DigitalBrain::FlightAttacksTarget(VuEntity* object) const {
  for (int slot = 1; slot < kFlightSlots; ++slot) {
    const DigitalBrain* brain = BrainOf(FlightMember(slot));
    if (brain == nullptr || brain->self->IsDead() || brain->groundTarget == nullptr) continue;
    // The other member's own mission decides: on SEAD having an air-to-ground weapon is enough,
    // otherwise the weapon must also be usable now.
    const uint32_t needed = brain->IsSEADMission() ? kHasAGWeapon : kHasCanUseAGWeapon;
    if (brain->groundTarget->BaseData() == object && (brain->atcFlags & needed) != 0) return true;
  }
  return false;
}

// flightCommandState is 0 before anything is sent, 1 after the trail call and 2 after the target
// was assigned. State 1 may assign at once; state 2 repeats after kFlightCommandMs, and then only
// if no member found by FlightAttacksTarget is on the target.
void DigitalBrain::AssignTargetToFlightOnce() {
  if (flightPosition != 0 || groundTarget == nullptr) return;
  const VU_TIME now = Now();
  if (!(flightCommandState == 1 || (flightCommandState == 2 && Passed(nextFlightCommand, now)))) return;
  VuEntity* target = groundTarget->BaseData();
  if (target == nullptr || target->Id() == VU_ID{}) return;
  if (!FlightAttacksTarget(target)) {
    SendCommand(kAiFlight, kWMAssignTarget, target->Id());
    SendCommand(kAiFlight, kWMShooterMode, target->Id());
    flightCommandState = 2;
  }
  nextFlightCommand = now + kFlightCommandMs;
}

void DigitalBrain::FlightCommands() {
  if (flightPosition != 0 || agDoctrine != AGD_L_S_L || groundTarget == nullptr) return;
  if (flightCommandState == 0) {
    if (numMembers > 1) SendCommand(kAiFlight, kWMTrail, VU_ID{});
    // The state advances even for a single aircraft, which has nobody to send the trail call to,
    // because AssignTargetToFlightOnce does nothing in state 0.
    flightCommandState = 1;
  }
  AssignTargetToFlightOnce();
}

void DigitalBrain::EndAttackOnTimeOut() {
  // AGA_TimedOut lasts only while the target, doctrine and OCA data are cleared. The state must be
  // back at NotThereYet before returning, so that a later attack starts from the beginning.
  agApproach = AGA_TimedOut;
  agDoctrine = AGD_None;
  SetGroundTarget(nullptr);
  groundAttack = false;
  AgClearOcaTarget();
  if (flightPosition == 0) AdvancePastTargetWaypoint();
  agApproach = AGA_NotThereYet;
  flightCommandState = 0;
  rippleState = 0;
  if (numMembers > 1) {
    SendCommand(kAiFlight, kWMWedge, VU_ID{});
    SendCommand(kAiFlight, kWMRejoin, VU_ID{});
    SendCommand(kAiFlight, kWMCoverMode, VU_ID{});
  }
}

// The track altitude of the ground rule for a state whose threshold is given, from the run-in
// altitude the state flies.
float DigitalBrain::GroundRule(float threshold, bool crosswindMode3) const {
  // World z grows downward: ground z minus own z is the height above ground, and subtracting feet
  // from a z raises the point.
  const float x = static_cast<float>(self->XPos()), y = static_cast<float>(self->YPos());
  const float z = static_cast<float>(self->ZPos());
  const float under = const_cast<DigitalBrain*>(this)->AgGroundZ(x, y);
  // Ground one second ahead along the velocity, so rising terrain is met with a climb before it is
  // underneath.
  const float g = const_cast<DigitalBrain*>(this)->AgGroundZ(x + self->XDelta(), y + self->YDelta());
  const float h = under - z;
  if (h >= threshold) return ipZ;
  const float aboveAhead = g - z;
  // Less than 500 ft over the ground ahead, the climb is overdone by twice the shortfall. With
  // ground at -1000 and the aircraft at -1200, 200 ft are left, and the result is -1000 - 500 -
  // 600 = -2100, or 1100 ft above that ground.
  if (aboveAhead < 500.0f) return g - 500.0f - 2.0f * (500.0f - aboveAhead);
  const bool keeps = altitudeMode == 1 || altitudeMode == 2 || (crosswindMode3 && altitudeMode == 3);
  // The run-in altitude is kept only in these modes and only if it clears the ground ahead, a
  // smaller z being higher. Otherwise the track is 500 ft above that ground.
  if (keeps && ipZ < g) return ipZ;
  return g - 500.0f;
}

void DigitalBrain::TrackAt(float x, float y, float z, float knots) {
  SetTrackPoint(x, y, z);
  TrackPoint(maxGs, std::clamp(knots, kMinKnots, kMaxKnots) * kKnot);
}

// OCA aim points take priority over the target, with the index clamped so it can't read outside
// the arrays. If the target gives no position, the present track point is returned, so callers
// always get a usable point.
void DigitalBrain::AimPoint(float* x, float* y) const {
  if (ocaHeading != kNoOcaHeading) {
    *x = ocaX[static_cast<size_t>(std::clamp(ocaIndex, 0, kOcaAimPoints - 1))];
    *y = ocaY[static_cast<size_t>(std::clamp(ocaIndex, 0, kOcaAimPoints - 1))];
    return;
  }
  float z = 0.0f;
  if (!TargetXYZ(x, y, &z)) *x = trackX, *y = trackY;
}

// Unsigned angle in radians between the nose and the point, with x north and y east. The wrap
// matters across north: nose 350 and bearing 10 degrees must give 20, not 340.
float DigitalBrain::OffNose(float x, float y) const {
  const float bearing = std::atan2(y - static_cast<float>(self->YPos()), x - static_cast<float>(self->XPos()));
  return std::fabs(WrapPi(bearing - self->Yaw()));
}

void DigitalBrain::StateNotThereYet() {
  const VU_TIME now = Now();
  // A pass has just been flown. Under AGD_S_R that one pass completes the mission, and the leader
  // also moves the route on; other doctrines go on below to pick a target again.
  if (madeAGPass != 0) {
    AgStartCountermeasures();
    AgSetFireControl(SimFireControl::kNav, 0);
    SetGroundTarget(nullptr);
    if (agDoctrine == AGD_S_R) {
      if (flightPosition == 0 && !missionComplete && AgMission()) AdvancePastTargetWaypoint();
      agDoctrine = AGD_None;
      missionComplete = true;
      return;
    }
  }
  nextAgRecheck = now + kRecheckMs;
  if (flightPosition != 0) {
    const DigitalBrain* leader = BrainOf(flightLead);
    // A wingman without a target takes over the leader's target entry instead of searching.
    if (groundTarget == nullptr && leader != nullptr && leader->groundTarget != nullptr) {
      SetGroundTargetEntry(leader->groundTarget);
    }
  } else {
    SelectGroundTarget();
  }
  SelectGroundWeapon();
  // No air-to-ground weapon ends the attack, except that a camera is enough on a recon or BDA
  // mission.
  if ((atcFlags & kHasAGWeapon) == 0 && !(IsReconOrBda(missionType) && (agWeapons & kAgCamera) != 0)) {
    if (flightPosition == 0) AdvancePastTargetWaypoint();
    agDoctrine = AGD_None;
    missionComplete = true;
    SetGroundTarget(nullptr);
    return;
  }
  if (flightPosition == 0 && flightCommandState == 0) {
    if (numMembers > 1) SendCommand(kAiFlight, kWMTrail, VU_ID{});
    flightCommandState = 1;
  }
  float ax = 0.0f, ay = 0.0f;
  AimPoint(&ax, &ay);
  const float sx = static_cast<float>(self->XPos()), sy = static_cast<float>(self->YPos());
  const bool fac = missionType == kFac;
  // Too near for a run-in (3.5 nm, or 2 nm for a FAC), so a new crosswind point is laid beside the
  // target to gain room. Farther out the existing point stands.
  if (Dist(ax - sx, ay - sy) < (fac ? kTwoNm : kThreeFiveNm)) {
    PointBeside(sx, sy, ax, ay, fac ? kFourNm : kSixFiveNm, &crosswindX, &crosswindY);
  }
  float cx = crosswindX, cy = crosswindY;
  if (ocaHeading != kNoOcaHeading) {
    // On an OCA run the leg starts 6.5 nm from the aim point along the OCA heading, so the run
    // lines up with it; this overrides the crosswind point.
    cx = ax + kSixFiveNm * std::cos(ocaHeading * kDegree);
    cy = ay + kSixFiveNm * std::sin(ocaHeading * kDegree);
  }
  // Altitude mode 0 follows the terrain at 650 knots; the other modes fly 450 knots at the
  // altitude from GroundRule.
  if (altitudeMode != 0) {
    TrackAt(cx, cy, GroundRule(500.0f, false), kRunInKnots);
  } else {
    SetTrackPoint(cx, cy, trackZ);
    TerrainFollow(1000.0f);
    TrackPoint(maxGs, kLowKnots * kKnot);
  }
  AgPairStores(true);
  if (!missionComplete) agApproach = AGA_Crosswind;
}

void DigitalBrain::StateCrosswind() {
  float cx = crosswindX, cy = crosswindY;
  if (ocaHeading != kNoOcaHeading) {
    float ax = 0.0f, ay = 0.0f;
    AimPoint(&ax, &ay);
    cx = ax + kSixFiveNm * std::cos(ocaHeading * kDegree);
    cy = ay + kSixFiveNm * std::sin(ocaHeading * kDegree);
  }
  if (altitudeMode != 0) {
    TrackAt(cx, cy, GroundRule(1000.0f, true), kRunInKnots);
  } else {
    SetTrackPoint(cx, cy, trackZ);
    TerrainFollow(1000.0f);
    TrackPoint(maxGs, kLowKnots * kKnot);
  }
  const float offDeg = OffNose(cx, cy) / kDegree;
  // The roll command is strengthened with the angle still to turn: 5 degrees off gives 1.5 times,
  // 20 degrees 3 times, which is also the cap. The clamp keeps the stick in range afterwards.
  rStick = std::clamp(rStick * (offDeg > 20.0f ? 3.0f : offDeg / 10.0f + 1.0f), -1.0f, 1.0f);
  const float sx = static_cast<float>(self->XPos()), sy = static_cast<float>(self->YPos());
  float tx = 0.0f, ty = 0.0f, tz = 0.0f;
  if (TargetXYZ(&tx, &ty, &tz) && Dist(tx - sx, ty - sy) < kFiveNm) AssignTargetToFlightOnce();
  if (Dist(cx - sx, cy - sy) < kOneThreeNm) {
    // The first arrival after a pass clears madeAGPass and goes round through NotThereYet once
    // more; without the clearing that state would treat the old pass as just flown. Otherwise the
    // run-in begins.
    if (madeAGPass != 0) {
      madeAGPass = 0;
      agApproach = AGA_NotThereYet;
    } else {
      agApproach = AGA_HoldInPlace;
    }
  }
}

void DigitalBrain::StateHoldInPlace() {
  if (altitudeMode == 1) altitudeMode = 0, ipZ = 0.0f;
  if (missionType == kFac && groundTarget != nullptr) {
    auto* game = dynamic_cast<VortanEntity*>(groundTarget->BaseData());
    auto* camp = game != nullptr && game->IsSimEntity() ? dynamic_cast<CampBaseClass*>(game->GetCampaignObject()) : nullptr;
    if (camp != nullptr) {
      // A FAC that is on a vehicle of a campaign unit asks for an element of the same unit; if
      // none is found the present target stays.
      if (VuEntity* element = ChooseGroundElement(camp, camp->CountComponents(), -1); element != nullptr) {
        SetGroundTarget(element);
      }
    }
  }
  float ax = 0.0f, ay = 0.0f;
  AimPoint(&ax, &ay);
  const float sx = static_cast<float>(self->XPos()), sy = static_cast<float>(self->YPos());
  const float d = Dist(ax - sx, ay - sy);
  if (ocaHeading == kNoOcaHeading) {
    // Inside 3 nm there is no room to line up, so the aircraft goes round with a new point at 5.5
    // nm.
    if (d < kThreeNm) {
      GoAround(kFiveFiveNm);
      return;
    }
  } else {
    // OCA runs steer for a point 80 percent of the way to the aim point, so 10000 ft away becomes
    // 8000.
    ax = sx + (ax - sx) * 0.8f;
    ay = sy + (ay - sy) * 0.8f;
  }
  const float gz = AgGroundZ(ax, ay);
  SetAttackFireControl();
  if ((agWeapons & kAgBombs) != 0 && groundTarget != nullptr) AgSetFccTarget(groundTarget);
  RadarCue();
  const float height = AgGroundZ(sx, sy) - static_cast<float>(self->ZPos());
  switch (altitudeMode) {
    case 3: {
      // Mode 3 heads for the target's ground, or 100 ft over it if the weapon class is not 0.
      // Under 1000 ft of own height the track becomes 500 ft above the ground below the aircraft
      // instead.
      float z = gz - (AgCurrentWeaponClass() != 0 ? 100.0f : 0.0f);
      if (height < 1000.0f) z = AgGroundZ(sx, sy) - 500.0f;
      TrackAt(ax, ay, z, kRunInKnots);
      break;
    }
    case 1: case 2: {
      if ((g_nMissileFix & 0x1) != 0 && (AgCurrentWeaponFlags() & 0x1) != 0) ipZ = -g_fBombMissileAltitude;
      TrackAt(ax, ay, GroundRule(500.0f, false), kRunInKnots);
      break;
    }
    case 0: {
      SetTrackPoint(ax, ay, trackZ);
      TerrainFollow(1000.0f);
      TrackPoint(maxGs, kLowKnots * kKnot);
      break;
    }
    default: TrackAt(ax, ay, static_cast<float>(self->ZPos()), kRunInKnots); break;
  }
  // This state lasts a single frame: it sets up weapon, radar and track, then hands over to Final.
  agApproach = AGA_Final;
  const VU_TIME now = Now();
  // A timer that ran out longer ago than kPullOffMs is moved up to just before now, so it still
  // reads as passed. The signed difference works across a clock wrap and leaves a timer still in
  // the future alone.
  if (static_cast<int32_t>(now - pullOffTimer) > static_cast<int32_t>(kPullOffMs)) pullOffTimer = now - 1;
}

// A go-around: a new crosswind point beside the target and the crosswind leg again.
void DigitalBrain::GoAround(float besideFeet) {
  float ax = 0.0f, ay = 0.0f;
  AimPoint(&ax, &ay);
  PointBeside(static_cast<float>(self->XPos()), static_cast<float>(self->YPos()), ax, ay, besideFeet, &crosswindX,
              &crosswindY);
  agApproach = AGA_Crosswind;
}

void DigitalBrain::FinalAltitude(float range) {
  const float sx = static_cast<float>(self->XPos()), sy = static_cast<float>(self->YPos());
  const float height = AgGroundZ(sx, sy) - static_cast<float>(self->ZPos());
  const float gz = AgGroundZ(trackX, trackY);
  float knots = kRunInKnots;
  switch (altitudeMode) {
    case 1: case 2: {
      float z = GroundRule(1000.0f, false);
      // Inside 4 nm the higher of two altitudes is flown, min because z grows downward. With the
      // rule at -2000, target ground at -1500 and ipZ at -1000, the result is -2500.
      if (range < kFourNm) z = std::min(z, gz + ipZ);
      trackZ = z;
      break;
    }
    case 3:
      if (height < 1000.0f) {
        trackZ = AgGroundZ(sx, sy) - 500.0f;
      } else if ((agWeapons & kAgRockets) != 0 && AgCurrentWeaponClass() == 1) {
        diveActive = true;
        trackZ = RocketDive(range);
      } else {
        diveActive = true;
        // The dive aims 2000 ft above the target's ground for bombs with weapon class 2, and 1000
        // ft above it otherwise.
        trackZ = gz - ((agWeapons & kAgBombs) != 0 && AgCurrentWeaponClass() == 2 ? 2000.0f : 1000.0f);
      }
      break;
    case 0:
      // A bomber still above 4000 ft inside 5 nm holds 4000 ft over the target's ground instead of
      // going down to follow the terrain.
      if ((agWeapons & kAgBombs) != 0 && range < kFiveNm && height > 4000.0f) {
        trackZ = gz - 4000.0f;
      } else {
        TerrainFollow(1000.0f);
      }
      knots = madeAGPass == 0 ? kLowKnots : kRunInKnots;
      break;
    default: break;
  }
  TrackPoint(maxGs, std::clamp(knots, kMinKnots, kMaxKnots) * kKnot);
}

void DigitalBrain::StateFinal() {
  // The trigger is let go at the start of every Final frame, so firing goes on only if the weapon
  // step asks for it again.
  flags &= ~kGunFire;
  float ax = 0.0f, ay = 0.0f;
  AimPoint(&ax, &ay);
  trackX = ax, trackY = ay;
  leadingLabel = false;
  VuEntity* target = groundTarget != nullptr ? groundTarget->BaseData() : nullptr;
  if (g_bAILeadMovingTarget && target != nullptr && AgTargetMoving(target) &&
      (altitudeMode == 0 || altitudeMode == 2 || altitudeMode == 3) && AgCurrentWeaponClass() == 2) {
    AimAtLeadPoint();
    leadingLabel = AgReadSolution().hasLead;
  }
  AssignTargetToFlightOnce();
  const float sx = static_cast<float>(self->XPos()), sy = static_cast<float>(self->YPos());
  // The floor of 1 ft keeps range usable for the weapon and angle calculations when the aircraft
  // is right over the point.
  const float range = std::max(1.0f, Dist(trackX - sx, trackY - sy));
  FinalAltitude(range);
  const float ata = OffNose(trackX, trackY);
  if (IsReconOrBda(missionType) && (agWeapons & kAgCamera) != 0) {
    TakePictures(range, ata);
  } else if ((atcFlags & kHasCanUseAGWeapon) == 0) {
    // With nothing usable the run is flown on to 1.3 nm before the pattern restarts.
    if (range < kOneThreeNm) agApproach = AGA_NotThereYet;
  } else {
    FinalWeaponStep(range, ata);
  }
  // The track point is shifted along the OCA heading only now, because range and ata for the
  // weapon step had to be measured to the real aim point. A step that has left Final keeps its own
  // track.
  if (ocaHeading != kNoOcaHeading && agApproach == AGA_Final) {
    const float h = ocaHeading * kDegree;
    trackX = ax + 0.8f * range * std::cos(h);
    trackY = ay + 0.8f * range * std::sin(h);
  }
  const float offDeg = ata / kDegree;
  const float bankDeg = std::fabs(self->Roll()) / kDegree;
  // Extra roll for a large error or near-level wings: 4 degrees off doubles the stick, and 8 or
  // more give the cap of 3 times.
  if (offDeg > 10.0f || bankDeg < 10.0f) rStick *= std::min(3.0f, 1.0f + offDeg / 4.0f);
  rStick = std::clamp(rStick, -1.0f, 1.0f);
  if (altitudeMode == 3 && diveActive) {
    const float above = trackZ - static_cast<float>(self->ZPos());
    pStick = std::clamp(std::atan2(above, range) / (kPi / 2.0f), -0.7f, 0.7f);
  }
  if (range < kAimClose && groundTarget == nullptr) agApproach = AGA_NotThereYet;
}

void DigitalBrain::FinalWeaponStep(float range, float ata) {
  const VU_TIME now = Now();
  if ((agWeapons & (kAgMissile | kAgHarm)) != 0) {
    const int result = (agWeapons & kAgHarm) != 0 ? FireHARM(range, ata) : FireAGMissile(range, ata);
    if (result == 1) {
      MissileShot(range, ata);
    } else if (result == 255) {
      // Result 255 rules the HARM out for this selection. Running the hold step again then sets
      // the fire control for whatever weapon bits remain.
      agWeapons &= ~kAgHarm;
      StateHoldInPlace();
    }
  } else if ((agWeapons & kAgLgb) != 0) {
    DropLGB(range, ata);
  } else if ((agWeapons & kAgBombs) != 0) {
    DropBombs(range, ata);
  } else if ((agWeapons & kAgRockets) != 0) {
    FireRockets(range, ata);
    // A FAC makes one rocket release per run. The timer is set a second into the past, so Final1
    // need not wait for it.
    if (missionType == kFac && (flags & kRelease) != 0) agApproach = AGA_Final1, pullOffTimer = now - 1000;
  } else if ((agWeapons & kAgGun) != 0 && altitudeMode == 3) {
    Strafe(range, ata);
  } else if (range < kOneTwoNm && ata > 75.0f * kDegree) {
    // With no weapon step to take, the run is given up once the point is within 1.2 nm and more
    // than 75 degrees off the nose, meaning it is being passed.
    pullOffTimer = now + kPullOffMs;
    agApproach = AGA_Final1;
  }
}

void DigitalBrain::StateFinal1() {
  const VU_TIME now = Now();
  const bool oca = ocaHeading != kNoOcaHeading;
  // The pass counts as made only after the last store has left. Until then the aim index, the dive
  // and the track point stay as they are.
  if (!AgStoresReleasing()) {
    flags &= ~kGunFire;
    diveActive = false;
    madeAGPass = 1;
    if (oca) ocaFirstPass = true;
    // Index 2 or 4 is the last aim point of its run and ends the attack. Any other OCA index up to
    // 3 moves on to the next point, and a plain attack flies straight ahead.
    if (!oca || ocaIndex == 2 || ocaIndex > 3) {
      if (oca && (ocaIndex == 2 || ocaIndex == 4)) {
        EndGroundAttack();
        return;
      }
      trackX = static_cast<float>(self->XPos()) + kAimClose * std::cos(self->Yaw());
      trackY = static_cast<float>(self->YPos()) + kAimClose * std::sin(self->Yaw());
    } else {
      const float sx = static_cast<float>(self->XPos()), sy = static_cast<float>(self->YPos());
      ++ocaIndex;
      // Aim point 1 may already be too close to line up on; then the run goes directly from 0 to
      // 2.
      if (ocaIndex == 1 && Dist(ocaX[1] - sx, ocaY[1] - sy) < kSecondAimSkip) ++ocaIndex;
      AgSetOcaTarget(ocaHeading, ocaX[static_cast<size_t>(ocaIndex)], ocaY[static_cast<size_t>(ocaIndex)], kOcaTargetMs);
      agApproach = AGA_Final;
      return;
    }
  }
  const float sx = static_cast<float>(self->XPos()), sy = static_cast<float>(self->YPos());
  const float height = AgGroundZ(sx, sy) - static_cast<float>(self->ZPos());
  if (altitudeMode == 3) {
    trackZ = AgGroundZ(trackX, trackY) - ((agWeapons & kAgBombs) != 0 ? 2000.0f : 50.0f);
  } else if (altitudeMode == 0) {
    TerrainFollow(1000.0f);
  } else if (height < 500.0f) {
    trackZ = AgGroundZ(sx, sy) - 500.0f;
  }
  SetSpeed((altitudeMode == 0 ? kLowKnots : kRunInKnots) * kKnot);
  const float range = std::max(1.0f, Dist(trackX - sx, trackY - sy));
  if (altitudeMode == 3 && diveActive) {
    pStick = std::clamp(std::atan2(trackZ - static_cast<float>(self->ZPos()), range) / (kPi / 2.0f), -0.7f, 0.7f);
  }
  if (IsReconOrBda(missionType)) {
    madeAGPass = 1;
    agApproach = AGA_NotThereYet;
    return;
  }
  const bool missiles = (agWeapons & (kAgMissile | kAgHarm)) != 0;
  if (!missiles || agReleased == kReleasedBombs || agReleased == kReleasedLgb) {
    // agReleased tells which delivery is under way; its drop method is called again with a zero
    // off-nose angle. With neither, the target is dropped once the timer has passed or no delivery
    // weapon or gun is left.
    if (agReleased == kReleasedBombs) {
      DropBombs(range, 0.0f);
    } else if (agReleased == kReleasedLgb) {
      DropLGB(range, 0.0f);
    } else if (Passed(pullOffTimer, now) || (agWeapons & (kAgDelivery | kAgGun)) == 0) {
      SetGroundTarget(nullptr);
      agApproach = AGA_NotThereYet;
    }
    return;
  }
  if (Passed(pullOffTimer, now)) {
    // Under AGD_S_R the aircraft stays in Final with the target dropped. On the next frame
    // KeepTargetFresh looks for another, unless missionComplete ends the attack first.
    if (agDoctrine == AGD_S_R && groundTarget != nullptr) {
      SetGroundTarget(nullptr);
      agApproach = AGA_Final;
    } else {
      SetGroundTarget(nullptr);
      agApproach = AGA_NotThereYet;
    }
  }
}

// Flies to the track point already set, at 650 knots, and starts the pattern within 1000 ft of it.
void DigitalBrain::StateStabalizing() {
  float ax = trackX, ay = trackY;
  TrackAt(ax, ay, trackZ, kLowKnots);
  if (Dist(ax - static_cast<float>(self->XPos()), ay - static_cast<float>(self->YPos())) < kAimClose) {
    agApproach = AGA_NotThereYet;
  }
}

void DigitalBrain::RadarCue() {
  VuEntity* target = groundTarget != nullptr ? groundTarget->BaseData() : nullptr;
  if (target != nullptr) AgPointRadar(target, AgTargetMoving(target) ? 16 : 14);
}
