// The wingman's decisions, in their order: the defences, the lead's landing, the ordered return,
// the ordered engagement, the ordered maneuver and the formation; and every brain's airbase check
// that asks for the take-off and landing modes by the air traffic control state.
#include <cmath>

#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/map/WayPoint.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/objects/SimDriver.h"
#include "vu/core/VuDatabase.h"

namespace {

// Airborne, LandingMode is asked for only with kLandAction on the current waypoint; on the ground,
// kTakeoffAction there is enough for TakeoffMode.
constexpr uint8_t kTakeoffAction = 1, kLandAction = 7;
constexpr int kRequestClearance = 3, kFormationClearedFrom = 7, kTaxiOff = 17;
// The ranges meet without a gap: 3 to 21 lead to LandingMode, 22 to 34 to TakeoffMode. Any other
// status falls through to the airborne and ground cases of AirbaseModeCheck.
constexpr int kFirstDepartureStatus = 22, kLastDepartureStatus = 34, kLastArrivalStatus = 21;
constexpr VU_TIME kAirbaseRangeMs = 15000;
constexpr float kThirtyNm = 182286.33f;
// atcFlags: the fuel states (joker, bingo, fumes, flameout).
constexpr uint32_t kFuelStates = 0xFu << 14;

VU_TIME Now() { return gSimElapsedMs.load(); }

// A null entity, one that is no vehicle and a vehicle with another kind of brain all give nullptr.
// The vehicle keeps ownership of the brain.
DigitalBrain* BrainOfAircraft(VuEntity* entity) {
  auto* vehicle = dynamic_cast<SimVehicleClass*>(entity);
  return vehicle != nullptr ? dynamic_cast<DigitalBrain*>(vehicle->theBrain.get()) : nullptr;
}

}  // namespace

void DigitalBrain::WingmanDecisions() {
  GunsJinkCheck();
  MissileDefeatCheck();
  // Runs before FormationCheck because it may clear followFormation, and then WingyMode is no
  // longer asked for in this same pass.
  if (flightLead != nullptr && flightLead != self) LeadLandedCheck(flightLead->Id());
  OrderedRTBCheck();
  OrderedEngageChecks();
  FollowOrdersCheck();
  FormationCheck();
  AddMode(WaypointMode);
}

void DigitalBrain::OrderedRTBCheck() {
  if (orderedRTB != 0) AddMode(RTBMode);
}

void DigitalBrain::OrderedEngageChecks() {
  // Weapons hold blocks the checks only without an engage order; maneuverState 2 blocks them even
  // with one.
  if ((engageOrder == 0 && weaponsHold) || maneuverState == 2) return;
  EngagementChecks();
}

void DigitalBrain::FollowOrdersCheck() {
  if (maneuverState != 0) AddMode(FollowOrdersMode);
}

void DigitalBrain::FormationCheck() {
  // With an engage order and ground work the wingman flies its route, even while followFormation
  // is still set.
  if (engageOrder != 0 && maneuverState == 0 && (groundAttack || groundTarget != nullptr)) {
    AddMode(WaypointMode);
  } else if (followFormation != 0) {
    AddMode(WingyMode);
  }
}

void DigitalBrain::LeadLandedCheck(VU_ID leadId) {
  // The request sets atcStatus to 3, so this test keeps the next passes from sending it again
  // until the status is back at 0.
  if (self->OnGround() || followFormation == 0 || atcStatus != 0) return;
  VuEntity* found = vuDatabase != nullptr ? vuDatabase->Find(leadId) : nullptr;
  auto* lead = dynamic_cast<SimBaseClass*>(found);
  const DigitalBrain* leadBrain = BrainOfAircraft(found);
  // A lead on the ground with a departure status (22 or more) is leaving, not landing, so the
  // wingman stays with it.
  if (lead == nullptr || !lead->OnGround() || leadBrain == nullptr || leadBrain->atcStatus >= kFirstDepartureStatus) return;
  int16_t gx = 0, gy = 0;
  lead->GetLocation(&gx, &gy);
  // The airbase is the objective in the lead's grid cell; without one the wingman's state stays
  // untouched.
  CampBaseClass* airbase = GetObjectiveAt(gx, gy);
  if (airbase == nullptr) return;
  airbaseId = airbase->Id();
  atcStatus = kRequestClearance;
  SendATCMsg(kRequestClearance);
  followFormation = 0;
}

void DigitalBrain::AirbaseModeCheck() {
  const WayPointClass* waypoint = self->curWaypoint;
  if (waypoint == nullptr) return;
  const VU_TIME now = Now();
  // The signed difference keeps the test right when the millisecond clock wraps. The range is
  // measured anew every 15 seconds, and without a landing airbase the last value stays.
  if (static_cast<int32_t>(now - airbaseRangeTime) >= 0) {
    airbaseRangeTime = now + kAirbaseRangeMs;
    if (const auto* airbase = dynamic_cast<const VortanEntity*>(LandingAirbase()); airbase != nullptr) {
      const float dx = static_cast<float>(airbase->XPos() - self->XPos());
      const float dy = static_cast<float>(airbase->YPos() - self->YPos());
      airbaseRange = std::sqrt(dx * dx + dy * dy);
    }
  }
  if (atcStatus >= kFirstDepartureStatus && atcStatus <= kLastDepartureStatus) {
    followFormation = 0;
    AddMode(TakeoffMode);
    return;
  }
  const auto landing = [this] {
    // Below status 7 the wingman asks for LandingMode but keeps its formation flag.
    if (atcStatus >= kFormationClearedFrom) followFormation = 0;
    AddMode(LandingMode);
  };
  if (atcStatus >= kRequestClearance && atcStatus <= kLastArrivalStatus) {
    landing();
    return;
  }
  if (!self->OnGround()) {
    const SimStores* stores = self->GetSMS();
    const bool winchester = stores != nullptr && !stores->HasWeapons();
    const bool homeward = missionComplete || winchester || (atcFlags & kFuelStates) != 0 || orderedRTB != 0;
    if (waypoint->GetWPAction() == kLandAction && airbaseRange < kThirtyNm && homeward) landing();
    return;
  }
  if ((atcStatus == 0 && curMode == NoMode) || waypoint->GetWPAction() == kTakeoffAction) {
    AddMode(TakeoffMode);
  } else {
    // Status 17 lies in the arrival range, so the next check takes the landing branch above and,
    // as 17 is at least 7, clears followFormation there.
    atcStatus = kTaxiOff;
    AddMode(LandingMode);
  }
}
