#include "sim/ai/brain/DigitalBrain.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>

#include "app/ConfigVars.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/Flight.h"
#include "sim/ai/data/FormationData.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"

namespace {

constexpr uint8_t kTakeoffAction = 1;
constexpr uint8_t kLandAction = 7;

// Mission types as the campaign's mission list numbers them.
enum Mission : int {
  None = 0, Barcap = 1, Barcap2 = 2, Havcap = 3, Tarcap = 4, Rescap = 5, Ambushcap = 6, Sweep = 7, Alert = 8,
  Intercept = 9, Escort = 10, AWACS = 26, JSTAR = 27, TANKER = 28, ECM = 31, AIRLIFT = 33, SAR = 34
};

struct MissionRow {
  int missionClass;
  float engageNm;
  bool barcapSweep;
};

MissionRow RowFor(int mission) {
  switch (mission) {
    case None: case Havcap: case Tarcap: case Rescap: case Ambushcap: case Alert: case Intercept: case Escort:
      return {1, 45.0f, false};
    case Barcap: case Barcap2: return {1, 45.0f, true};
    case Sweep: return {1, 60.0f, true};
    case AWACS: case JSTAR: case TANKER: case ECM: case SAR: return {2, 40.0f, false};
    case AIRLIFT: return {3, 40.0f, false};
    default: return {0, 40.0f, false};
  }
}

FlightClass* FlightOfAircraft(const AircraftClass* aircraft) {
  VortanEntity* unit = aircraft != nullptr ? aircraft->GetCampaignObject() : nullptr;
  return unit != nullptr && unit->IsFlight() ? static_cast<FlightClass*>(unit) : nullptr;
}

// The target of the first waypoint with the action, or the null id.
VU_ID AirbaseOfAction(const WayPointClass* waypoint, uint8_t action) {
  for (; waypoint != nullptr; waypoint = waypoint->GetNextWP()) {
    if (waypoint->GetWPAction() == action) return waypoint->GetWPTargetID();
  }
  return VU_ID{};
}

VU_TIME Now() { return gSimElapsedMs.load(); }

}  // namespace

DigitalBrain::DigitalBrain(AircraftClass* aircraft, AirframeClass* frame)
    : BaseBrain(aircraft, kDigital), self(aircraft), airframe(frame) {
  // 1. and 2.: records cleared (curMode NoMode), the aircraft its own lead, working fields zeroed.
  flightLead = self;
  ResetFourFloatGroup();
  ResetHoldValues();
  const bool onGround = self->OnGround();
  // 3. and 4.
  ConstructAirbase();
  atcFlags |= onGround ? (kOnGround | SimBrain::kPlayerTaxi) : kInAir;
  atcFlags |= kFixedWvrRange;
  lastModeWork = Now();
  // 6. and 7.
  if (airframe != nullptr) {
    trackX = static_cast<float>(airframe->x);
    trackY = static_cast<float>(airframe->y);
    trackZ = static_cast<float>(airframe->z);
    maxGs = std::max(airframe->maxGs, kMinGs);
    cornerSpeed = airframe->cornerVcas;
  }
  bestRange = FLT_MAX;
  curMode = lastMode = onGround ? TakeoffMode : WaypointMode;
  nextMode = NoMode;
  // 5., 8. and 9.
  ConstructMission();
  formation = gFormationData.FindFormation(1);
  nextWingCheck = Now() + static_cast<VU_TIME>(g_nNextWingCheck);
  // 10. and 11.
  ConstructMissiles();
  ConstructInjection();
}

DigitalBrain::~DigitalBrain() {
  SetGroundTarget(nullptr);
  SetTarget(nullptr);
  if (threatEntry != nullptr) threatEntry->Release();
  threatEntry = nullptr;
  for (FlightRecord& record : flightRecord) {
    if (record.airTarget != nullptr) VuDeReferenceEntity(record.airTarget);
    if (record.groundTarget != nullptr) VuDeReferenceEntity(record.groundTarget);
    record.airTarget = record.groundTarget = nullptr;
  }
  for (AircraftClass*& member : flightMembers) {
    Release(member);
    member = nullptr;
  }
  Release(flightLead);
  flightLead = nullptr;
}

void DigitalBrain::ConstructAirbase() {
  airbaseId = AirbaseOfAction(self->firstWaypoint, self->OnGround() ? kTakeoffAction : kLandAction);
  // The nearest friendly airbase (the campaign's search) stands in when the route names none.
  if (airbaseId == VU_ID{}) airbaseId = NearestFriendlyAirbase();
}

void DigitalBrain::ConstructMission() {
  FlightClass* flight = FlightOfAircraft(self);
  missionType = flight != nullptr ? flight->GetUnitMission() : None;
  if (flight != nullptr) missionTarget = flight->GetMissionTargetId();
  const MissionRow row = RowFor(missionType);
  missionClass = row.missionClass;
  engageRange = row.engageNm * kNm;
  if (row.barcapSweep) {
    atcFlags |= kBarcapSweep;
  } else {
    atcFlags &= ~kBarcapSweep;
  }
  if (missionClass == 0 && self->curWaypoint != nullptr && (self->curWaypoint->GetWPFlags() & 0x1) != 0) {
    atcFlags |= kWaypointFlagA | kWaypointFlagB;
  }
  if (flight != nullptr) {
    numMembers = flight->CountComponents();
    for (int slot = 1; slot < kFlightSlots; ++slot) {
      auto* member = dynamic_cast<AircraftClass*>(flight->GetComponentBySlot(slot));
      flightMembers[static_cast<size_t>(slot - 1)] = member;
      Take(member);
    }
  }
}

void DigitalBrain::ConstructMissiles() {
  // The stations' weapon types and ranges come from the stores management system.
  CountMissiles();
}

void DigitalBrain::ConstructInjection() {
  if (self->OnGround() || g_fInjectLandingSeparation == 0.0f || !g_bLoadTerrainFirst) return;
  if (self->curWaypoint == nullptr || self->curWaypoint->GetWPAction() != kLandAction) return;
  if (FlightOfAircraft(self) == nullptr || airbaseId == VU_ID{}) return;
  // The runway choice is the airbase's air traffic control: without a runway nothing is done.
  if (FindBestRunway(1) == 0) return;
}

void DigitalBrain::Take(AircraftClass* aircraft) const {
  if (aircraft != nullptr && aircraft != self) VuReferenceEntity(aircraft);
}

void DigitalBrain::Release(AircraftClass* aircraft) const {
  if (aircraft != nullptr && aircraft != self) VuDeReferenceEntity(aircraft);
}

void DigitalBrain::GetTrackPoint(float* x, float* y, float* z) const {
  *x = trackX;
  *y = trackY;
  *z = trackZ;
}

void DigitalBrain::SetTrackPoint(float x, float y, float z) {
  trackX = x;
  trackY = y;
  trackZ = z;
}

void DigitalBrain::SetTrackAltitude(float z) {
  trackZ = z;
  if (skillLevel > 1) trackZ = std::min(z - 4000.0f, static_cast<float>(self->ZPos()));
}

void DigitalBrain::SetHoldValues(float altitude, float heading, float third) {
  holdAlt = altitude;
  holdHdg = heading;
  holdThird = third;
  holdExpiry = Now() + kHoldExpiryMs;
}

void DigitalBrain::ResetHoldValues() {
  holdAlt = kNoHold;
  holdHdg = 0.0f;
  holdThird = 0.0f;
}

bool DigitalBrain::HoldExpired() const { return static_cast<int32_t>(Now() - holdExpiry) >= 0; }

void DigitalBrain::ResetFourFloatGroup() { fourFloat = {kNoHold, 0.0f, 0.0f, fourFloat[3]}; }

void DigitalBrain::SetATCInfo(VU_ID airbase, int runway, int third, int fourth) {
  atcInfo.airbase = airbase;
  atcInfo.runway = runway;
  atcInfo.third = third;
  atcInfo.fourth = fourth;
  airbaseId = airbase;
}

namespace {
int Toggled(int word) { return word == 1 ? 0 : 1; }
}  // namespace

void DigitalBrain::SetOCAPrimary(int slot, int index) {
  if (slot < 0 || slot >= kFlightSlots) return;
  ocaPrimary[static_cast<size_t>(slot)] = index;
  ocaToggle[static_cast<size_t>(slot)] = Toggled(ocaToggle[static_cast<size_t>(slot)]);
}

void DigitalBrain::SetOCASecondary(int slot, int index) {
  if (slot < 0 || slot >= kFlightSlots) return;
  ocaSecondary[static_cast<size_t>(slot)] = index;
  ocaToggle[static_cast<size_t>(slot)] = Toggled(ocaToggle[static_cast<size_t>(slot)]);
}

AircraftClass* DigitalBrain::GetSupportingMember() const {
  static constexpr int kSupport[4] = {1, 0, 3, 2};
  if (flightPosition < 0 || flightPosition > 3) return nullptr;
  FlightClass* flight = FlightOfAircraft(self);
  if (flight == nullptr) return nullptr;
  return dynamic_cast<AircraftClass*>(flight->GetComponentBySlot(kSupport[flightPosition]));
}

bool DigitalBrain::IsSupportingMember(VU_ID id) const {
  const AircraftClass* member = GetSupportingMember();
  return member != nullptr && member->Id() == id;
}

float InjectionAltitude(float runwayGroundZ, float distance, float groundZAtAircraft) {
  static constexpr float kGlideSlope = 0.05240778f;  // tan 3 degrees
  const float onPath = runwayGroundZ - kGlideSlope * distance;
  return std::min(onPath, groundZAtAircraft - kInjectMinHeight);
}
