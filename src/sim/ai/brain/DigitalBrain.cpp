/*
 * Sets a pilot up from its aircraft, airframe and campaign flight, and takes it down again. The
 * constructor works out the airbase, the mission and the missiles in turn, and may finish by
 * moving the aircraft onto final approach. Other aircraft kept as members or lead are
 * reference-counted through Take and Release, and both sleep and destruction give them back
 * through ReleaseFlight. The remaining methods are small setters and queries on the track point,
 * the hold values, the tower's data and the flight's pairs.
 */
#include "sim/ai/brain/DigitalBrain.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "campaign/entities/Find.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/Objective.h"
#include "campaign/units/air/Flight.h"
#include "platform/Rand.h"
#include "sim/ai/data/FormationData.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/airframe/AeroData.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimMath.h"
#include "vortlib/classtable/ClassTable.h"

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

// An aircraft without a campaign flight gets mission None and so shares the class 1 row with 45
// nm, while a mission number not listed falls to class 0 with 40 nm.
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

// The target of the first waypoint with the action, or the null id.
VU_ID AirbaseOfAction(const WayPointClass* waypoint, uint8_t action) {
  for (; waypoint != nullptr; waypoint = waypoint->GetNextWP()) {
    // The first match decides even when its target is the null id; later waypoints are not tried.
    if (waypoint->GetWPAction() == action) return waypoint->GetWPTargetID();
  }
  return VU_ID{};
}

VU_TIME Now() { return gSimElapsedMs.load(); }

constexpr uint8_t kAirbaseType = 1;
constexpr int kRequestInject = 5;  // lRequestInject
constexpr float kGridCellFeet = 3279.98f;

// The objective types whose attack makes a package's target.
bool IsPackageTargetType(int type) { return type == 3 || type == 4 || type == 5 || type == 10; }

// The weapon's class-data range (grid cells) in feet; 0 for an index outside the weapon records.
float ClassDataRangeFeet(int weapon) {
  // Index 0 counts as no weapon. For a valid index, a Range of 10 cells gives 10 × 3279.98 =
  // 32799.8 feet.
  if (weapon <= 0 || static_cast<size_t>(weapon) >= gClassTables.weapons.size()) return 0.0f;
  return static_cast<float>(gClassTables.weapons[static_cast<size_t>(weapon)].Range) * kGridCellFeet;
}

}  // namespace

// The order matters: the airbase must be known before the injection looks it up, and the modes and
// track point set here are defaults that the injection may replace. The airframe may be null; the
// track point, load limit and corner speed then keep their initial values.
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
    // An airframe limit below 2.5 g is raised to 2.5.
    maxGs = std::max(airframe->maxGs, kMinGs);
    cornerSpeed = airframe->cornerVcas;
    // The close-in maneuvers' reference speed is the corner speed.
    refSpeed = cornerSpeed;
    if (airframe->auxaeroData != nullptr) std::copy_n(airframe->auxaeroData->refuelLocation, 3, receptacleOffset);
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
  // Kept last because it can override curMode, lastMode and the track point. The virtual tower
  // calls it makes run DigitalBrain's own versions here, since a derived class's overrides are not
  // active during base construction.
  ConstructInjection();
}

// lastTarget is not released here, because the BaseBrain destructor does that.
DigitalBrain::~DigitalBrain() {
  ReleaseTargetSpots();
  SetGroundTargetEntry(nullptr);
  SetTarget(nullptr);
  if (threatEntry != nullptr) threatEntry->Release();
  threatEntry = nullptr;
  ReleaseFlight();
  flightLead = nullptr;
}

// Asleep, the pilot holds no other aircraft: no target (each entry holds its object), no flight
// member, no lead, no member's target. Two sleeping aircraft that held each other (a lead and his
// wingman always do) would never be freed. The frame after waking finds them anew; until then the
// pilot leads himself, as a lone aircraft does.
void DigitalBrain::SleepHook() {
  SetGroundTargetEntry(nullptr);
  SetTarget(nullptr);
  if (lastTarget != nullptr) lastTarget->Release();
  // The pointer must be cleared after the release: the brain lives on, and its destructor would
  // otherwise release the same entry a second time.
  lastTarget = nullptr;
  if (threatEntry != nullptr) threatEntry->Release();
  threatEntry = nullptr;
  ReleaseFlight();
  ReleaseTargetSpots();
}

// Drops the references on members, lead and recorded targets, and clears each pointer so that a
// second call does nothing more. The target ids in the records stay. The lead goes back to self,
// which carries no reference.
void DigitalBrain::ReleaseFlight() {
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
  flightLead = self;
}

void DigitalBrain::ConstructAirbase() {
  // On the ground the base is the one taken off from, in the air the one to land at.
  airbaseId = AirbaseOfAction(self->firstWaypoint, self->OnGround() ? kTakeoffAction : kLandAction);
  if (airbaseId != VU_ID{}) return;
  // The route names none: the nearest airbase friendly to the aircraft's country stands in.
  int16_t gx = 0, gy = 0;
  self->GetLocation(&gx, &gy);
  if (const CampBaseClass* nearest = FindNearestFriendlyAirbase(self->GetCountry(), gx, gy); nearest != nullptr) {
    airbaseId = nearest->Id();
  }
}

void DigitalBrain::ConstructMission() {
  FlightClass* flight = Flight();
  missionType = flight != nullptr ? flight->GetUnitMission() : None;
  if (flight != nullptr) {
    missionTarget = flight->GetMissionTargetId();
    ConstructPackageTarget(flight);
  }
  const MissionRow row = RowFor(missionType);
  missionClass = row.missionClass;
  // A class 1 patrol's 45 nm becomes about 273,429 feet.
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
    flight->SetSlotAssignedTarget(self->PilotSlot(), -1);
    numMembers = flight->CountComponents();
    for (int slot = 1; slot < kFlightSlots; ++slot) {
      auto* member = dynamic_cast<AircraftClass*>(flight->GetComponentBySlot(slot));
      // Slots 1 to 3 go to indices 0 to 2, and an empty slot stores null. When this aircraft sits
      // in one of those slots it is stored too, but Take adds no reference for it.
      flightMembers[static_cast<size_t>(slot - 1)] = member;
      Take(member);
    }
  }
}

// The package's target: the mission target of the last of its flights that goes for an objective
// of one of the package target types.
void DigitalBrain::ConstructPackageTarget(FlightClass* flight) {
  const UnitClass* package = flight->GetUnitParent();
  if (package == nullptr) return;
  for (int i = 0; i < package->GetElementCount(); ++i) {
    const auto* element = dynamic_cast<const FlightClass*>(package->GetElement(i));
    const CampBaseClass* target = element != nullptr ? FindObjectiveById(element->GetMissionTargetId()) : nullptr;
    // The loop goes on after a match, so a later flight's target replaces an earlier one.
    if (target != nullptr && IsPackageTargetType(target->GetClassType())) packageTarget = target->Id();
  }
}

// Every station of the weapon types wtAim9 and wtAim120 counts, and raises that type's range to
// the longer of its class-data range and its missile-data range.
void DigitalBrain::ConstructMissiles() {
  const SimStores* stores = self->Sms.get();
  if (stores == nullptr) return;
  for (int n = 0; n < stores->NumHardpoints(); ++n) {
    const SimStores::HardpointStore store = stores->StoreOnHardpoint(n);
    if (store.weaponType != wtAim9 && store.weaponType != wtAim120) continue;
    const float range = std::max(ClassDataRangeFeet(store.weaponId), store.missileRangeNm * kNm);
    if (store.weaponType == wtAim9) {
      // The count rises by one for each hardpoint, whatever number of missiles hangs on it.
      ++numAim9;
      maxAim9Range = std::max(maxAim9Range, range);
    } else {
      ++numAim120;
      maxAim120Range = std::max(maxAim120Range, range);
    }
  }
}

// A landing separation of 0 switches the injection off. The aircraft must also be local, airborne,
// in a running sim, in a live flight and heading for a landing waypoint.
bool DigitalBrain::InjectionApplies() const {
  if (self->OnGround() || !self->IsLocal() || !gSimActive.load()) return false;
  if (g_fInjectLandingSeparation == 0.0f || !g_bLoadTerrainFirst) return false;
  const FlightClass* flight = Flight();
  if (flight == nullptr || flight->IsDead()) return false;
  return self->curWaypoint != nullptr && self->curWaypoint->GetWPAction() == kLandAction;
}

// An aircraft created in the air at its landing waypoint goes straight onto the final approach.
void DigitalBrain::ConstructInjection() {
  if (!InjectionApplies()) return;
  auto* airbase = dynamic_cast<ObjectiveClass*>(FindObjectiveById(airbaseId));
  if (airbase == nullptr || airbase->GetType() != kAirbaseType || airbase->GetATCBrain() == nullptr) return;
  InjectOnFinal(airbase->GetATCBrain(), airbase, static_cast<float>(airbase->XPos()),
                static_cast<float>(airbase->YPos()));
}

// Queues arriving aircraft along the final approach by a running distance the tower keeps for each
// runway. With a separation of 3 nm and a random draw of 4, the first aircraft is placed at 3.4 nm
// and the next finds 6.4, then 9.4; at 12.4 the limit of 4 × 3 = 12 is passed and the aircraft
// stays where it is.
void DigitalBrain::InjectOnFinal(ATCBrain* tower, VortanEntity* airbase, float airbaseX, float airbaseY) {
  const int runway = FindBestRunway(tower, 1);
  if (runway == 0) return;
  const float separation = g_fInjectLandingSeparation;
  const float distance = GetInjectDistance(tower, runway);
  if (distance > 4.0f * separation) return;
  // The first aircraft of a runway starts a random tenth of a mile further out.
  if (distance == separation) AddInjectDistance(tower, runway, static_cast<float>(platform::Rand() % 10) / 10.0f);
  const float dx = airbaseX - static_cast<float>(self->XPos());
  const float dy = airbaseY - static_cast<float>(self->YPos());
  if (std::sqrt(dx * dx + dy * dy) > g_fMaxRangeToInjectLanding * kNm) return;
  RunwayEnd end;
  // A ground level of exactly 0 at the runway end is taken as no usable height, and the aircraft
  // is not moved.
  if (!FindRunwayEnd(airbase, runway, &end) || simhook::GroundLevel(end.x, end.y) == 0.0f) return;
  // The distance is read again because the random extra may have just been added to it.
  PlaceOnFinal(end, GetInjectDistance(tower, runway));
  AddInjectDistance(tower, runway, separation);
}

void DigitalBrain::PlaceOnFinal(const RunwayEnd& end, float distanceNm) {
  const float x = end.x + distanceNm * end.dx * kNm;
  const float y = end.y + distanceNm * end.dy * kNm;
  const float out = std::sqrt((end.x - x) * (end.x - x) + (end.y - y) * (end.y - y));
  const float z = InjectionAltitude(simhook::GroundLevel(end.x, end.y), out, simhook::GroundLevel(x, y));
  // The nose points from the new position back to the runway end; the angle is measured from the x
  // axis towards y.
  const float heading = std::atan2(end.y - y, end.x - x);
  self->SetPosition(x, y, z);
  holdHeading = heading;
  curMode = lastMode = LandingMode;
  atcStatus = kRequestInject;
  // The track point lies over the runway end but at the aircraft's own z, so the first path asked
  // for is level.
  SetTrackPoint(end.x, end.y, z);
  if (airframe == nullptr) return;
  // The airframe keeps its own position and heading, so they must be set to match the entity's.
  airframe->x = x, airframe->y = y, airframe->z = z;
  airframe->psi = airframe->sigma = heading;
  // The speed is 1.2 times the minimum, turned from calibrated to true knots and then to ft/s. A
  // minimum of 130 knots gives 156 before the conversion.
  airframe->vt = airframe->CalcTrueAirspeedKnots(1.2f * airframe->minVcas) * kFeetPerSecondPerKnot;
}

FlightClass* DigitalBrain::Flight() const {
  VortanEntity* unit = self->GetCampaignObject();
  // The cast relies on the IsFlight test before it; an aircraft with no campaign unit, or one of
  // another kind, gives null.
  return unit != nullptr && unit->IsFlight() ? static_cast<FlightClass*>(unit) : nullptr;
}

void DigitalBrain::Take(AircraftClass* aircraft) const {
  // The aircraft's own brain takes no reference on it, as such a reference would keep the aircraft
  // from being freed. Release makes the same test, and the two must stay alike or the counts
  // drift.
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
  // z is negative upwards, so the smaller value is the higher one. Above skill 1 the pilot aims
  // 4000 ft over the given altitude, or stays at his own if that is higher: for z -10000 he takes
  // -14000 from -12000, but -20000 from -20000.
  if (skillLevel > 1) trackZ = std::min(z - 4000.0f, static_cast<float>(self->ZPos()));
}

void DigitalBrain::SetHoldValues(float altitude, float heading, float third) {
  holdAlt = altitude;
  holdHdg = heading;
  holdThird = third;
  // The values last three minutes from this call; each new call starts the time again.
  holdExpiry = Now() + kHoldExpiryMs;
}

void DigitalBrain::ResetHoldValues() {
  // The altitude of 999 is what marks no hold. The expiry time is left as it was.
  holdAlt = kNoHold;
  holdHdg = 0.0f;
  holdThird = 0.0f;
}

// The signed difference keeps the comparison right when the millisecond clock wraps round, as long
// as the two times lie less than about 24 days apart. One millisecond early gives -1 and false;
// the exact time gives 0 and true.
bool DigitalBrain::HoldExpired() const { return static_cast<int32_t>(Now() - holdExpiry) >= 0; }

// The fourth value survives the reset. The first becomes 999, not 0, so FourFloatSecond and
// FourFloatThird go on to read the stored zeros.
void DigitalBrain::ResetFourFloatGroup() { fourFloat = {kNoHold, 0.0f, 0.0f, fourFloat[3]}; }

void DigitalBrain::SetATCInfo(VU_ID airbase, int runway, int third, int fourth) {
  atcInfo.airbase = airbase;
  atcInfo.runway = runway;
  atcInfo.third = third;
  atcInfo.fourth = fourth;
  // The tower's airbase also becomes the pilot's own, replacing the one found at construction. The
  // fifth value has its own setter and is not touched.
  airbaseId = airbase;
}

namespace {
// Any word other than 1 becomes 1, so an unexpected value is brought back into the 0 and 1 pair.
int Toggled(int word) { return word == 1 ? 0 : 1; }
}  // namespace

void DigitalBrain::SetOCAPrimary(int slot, int index) {
  if (slot < 0 || slot >= kFlightSlots) return;
  ocaPrimary[static_cast<size_t>(slot)] = index;
  // The toggle flips on each accepted call, even when the index is the same. SetOCASecondary flips
  // the same word, so setting both for one slot brings a 0 to 1 and back to 0.
  ocaToggle[static_cast<size_t>(slot)] = Toggled(ocaToggle[static_cast<size_t>(slot)]);
}

void DigitalBrain::SetOCASecondary(int slot, int index) {
  if (slot < 0 || slot >= kFlightSlots) return;
  ocaSecondary[static_cast<size_t>(slot)] = index;
  ocaToggle[static_cast<size_t>(slot)] = Toggled(ocaToggle[static_cast<size_t>(slot)]);
}

AircraftClass* DigitalBrain::GetSupportingMember() const {
  // Each position maps to the other aircraft of its pair: 0 with 1, and 2 with 3. No reference is
  // taken on the result.
  static constexpr int kSupport[4] = {1, 0, 3, 2};
  if (flightPosition < 0 || flightPosition > 3) return nullptr;
  FlightClass* flight = Flight();
  if (flight == nullptr) return nullptr;
  return dynamic_cast<AircraftClass*>(flight->GetComponentBySlot(kSupport[flightPosition]));
}

bool DigitalBrain::IsSupportingMember(VU_ID id) const {
  const AircraftClass* member = GetSupportingMember();
  // False when there is no supporting member, even for the null id.
  return member != nullptr && member->Id() == id;
}

float InjectionAltitude(float runwayGroundZ, float distance, float groundZAtAircraft) {
  static constexpr float kGlideSlope = 0.05240778f;  // tan 3 degrees
  const float onPath = runwayGroundZ - kGlideSlope * distance;
  // The smaller z is the higher altitude, so the higher of the two limits wins. With the runway
  // ground at -100 and 18228.6 ft to go, the path gives about -1055; ground at -100 under the
  // aircraft allows that, while ground at -800 lifts it to -1300.
  return std::min(onPath, groundZAtAircraft - kInjectMinHeight);
}
