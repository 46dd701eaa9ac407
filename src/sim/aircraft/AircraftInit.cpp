// AircraftClass::Init: the flight model, the flight plan, the start heading and speed, the systems,
// the sensors, the brain, the start position and attitude, the inputs and the avionics state.
#include <algorithm>
#include <cmath>

#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "app/PlayerOptions.h"
#include "app/Rules.h"
#include "campaign/units/air/Flight.h"
#include "campaign/objectives/Objective.h"
#include "campaign/map/WayPoint.h"
#include "platform/Rand.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/airframe/AirframeWorld.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/aircraft/AircraftAirframeOwner.h"
#include "sim/aircraft/AircraftKeyCommands.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/input/SimInputs.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/VortanLibrary.h"

namespace {

constexpr float kLowestStartHeight = 500.0f;     // feet above the terrain
constexpr uint8_t kTakeoffAction = 1;
constexpr float kDefaultStartSpeed = 0.7f;       // Mach
constexpr float kLowestComputedSpeed = 200.0f;   // feet per second
constexpr uint32_t kLegTimeForSpeed = 10000;     // ms
constexpr uint32_t kPlayerOptionNoFuelBurn = 0x4;
constexpr int kTankerRole = 14;
constexpr int kTankerMission = 28;
constexpr int kFacMission = 19;
// Status bits and model switches of the lights.
constexpr int32_t kStatusLandingLight = 0x10000, kStatusLights = 0x2000, kStatusWingLights = 0x4000,
                  kStatusAntiCollision = 0x8000, kStatusBlinking = 0x20000, kStatusGearDown = 0x1000;
constexpr int kSwitchAntiCollision = 7, kSwitchWingLights = 8, kSwitchLandingLight = 9, kSwitchPilot = 5,
              kSwitchComplex = 10, kSwitchPod = 11, kSwitchHts = 12;

FlightClass* FlightOf(VortanEntity* entity) { return entity != nullptr && entity->IsFlight() ? static_cast<FlightClass*>(entity) : nullptr; }

void Position(WayPointClass* point, float* x, float* y, float* z) {
  float north = 0.0f, east = 0.0f, height = 0.0f;
  point->GetLocation(&north, &east, &height);
  *x = north, *y = east;
  if (z != nullptr) *z = height;
}

}  // namespace

// The order of the steps matters: InitSystems uses the airframe, InitSensors reads the stores'
// flags, and InitStartPosition writes into the brain. With no init data none of these is built,
// and just the closing resets run.
void AircraftClass::Init(const SimInitData* initData) {
  SimVehicleClass::Init(initData);
  if (initData != nullptr) {
    // The ramp start rewrites the start point; the caller's record stays as it is.
    SimInitData data = *initData;
    InitAirframe(&data);
    InitSystems(&data);
    InitSensors();
    InitBrain(&data);
    InitStartPosition(&data);
    // Copied after InitStartPosition, because the start spot search may have moved the airframe.
    // CalcTransformMatrix has to follow the new attitude.
    SetYPR(theAirframe->psi, theAirframe->theta, theAirframe->phi);
    SetRotationRates(0.0f, 0.0f, 0.0f);
    SetVt(theAirframe->vt);
    SetKias(theAirframe->vcas);
    SetPowerOutput(theAirframe->rpm);
    CalcTransformMatrix(this);
    VortanEntity* flight = GetCampaignObject();
    LogPrint(LogCat::gui, LogLevel::fm, "2\tCreating theInputs for flight:aircraft\t%d\t%d",
             flight != nullptr ? flight->GetCampID() : 0, PilotSlot());
    theInputs = std::make_unique<SimInputsClass>();
    if (isDigital != 0 && Sms && Sms->HasWeapons()) {
      Sms->SetMasterArm(SimStores::kSafe);
      FCC->SetMasterMode(SimFireControl::kMissile);
      FCC->SetSubMode(SimFireControl::kSRM);
    }
    // Of the computer's aircraft, those on the ground with realistic avionics get no hot start
    // here.
    if (isDigital != 0 && (!IsRealisticAvionics() || theAirframe->IsSet(AirframeClass::InAir))) HotStart();
  }
  if (LocalGameType() == GameType::dogfight && (gCurrentRules.SimFlags & PlayerOptionsClass::kUnlimitedStores) != 0 &&
      Sms) {
    Sms->SetUnlimitedAmmo(true);
  }
  UnSetFlag(SimFlag::ejected);
  timeStamps[0] = timeStamps[1] = gSimElapsedMs.load();
  SetSOI(kRadarSOI);
  RemoveLandingLight();
  ResetAvionics();
  // Gives 420 to 900 in steps of 60: a remainder of 5 makes 720.
  podCooldown = static_cast<float>((platform::Rand() % 9) * 60 + 420);
}

void AircraftClass::InitAirframe(SimInitData* data) {
  theAirframe = std::make_unique<AirframeClass>(this);
  AirframeClass& af = *theAirframe;
  if (!airframeOwner) airframeOwner = std::make_unique<AircraftAirframeOwner>(*this);
  RegisterAirframeKeyCommands();
  // The airframe gets a plain pointer; airframeOwner keeps the object and is reused if Init runs
  // again, while the airframe itself is made anew.
  af.owner = airframeOwner.get();
  af.flags |= AirframeClass::ComputerFlown;
  // Has to come before the waypoint code, which sets the start of the fault history and may add an
  // entry to it.
  mFaults = vehiclehook::MakeFaults(this);
  if (isDigital == 0) {
    if ((gPlayerOptions.SimFlags & kPlayerOptionNoFuelBurn) != 0) af.flags |= AirframeClass::NoFuelBurn;
    if (gPlayerOptions.FlightModel == 0) af.flags |= AirframeClass::Forgiving;
  } else if (LocalGameType() == GameType::instantAction) {
    af.flags |= AirframeClass::NoFuelBurn;
  }
  // The fuel its flight gives it (the record of its creation carries it to the airframe).
  af.initFuel = data->fuel;
  af.initX = data->x, af.initY = data->y, af.initZ = data->z;
  af.x = data->x, af.y = data->y, af.z = data->z;
  waypointCount = data->waypointCount;
  // Lifting changes the points in place, so a second pass over the same list could raise them
  // again: with terrain at -1000, a point at -300 goes to -1300 and then to -2300.
  if (data->waypoints != liftedWaypoints_) {
    LiftWaypoints(data->waypoints);
    liftedWaypoints_ = data->waypoints;
  }
  SetWaypoints(data->waypoints);
  const uint32_t now = gSimElapsedMs.load();
  // Takes the earlier of the first arrival time and now, so the history cannot begin in the
  // future.
  mFaults->SetHistoryStart(firstWaypoint != nullptr ? std::min(firstWaypoint->GetWPArrivalTime(), now) : now);
  curWaypoint = firstWaypoint;
  // Stops at the last point instead of running off the list: skipping 5 in a list of 3 leaves the
  // third.
  for (int i = 0; i < data->waypointsToSkip && curWaypoint != nullptr && curWaypoint->GetNextWP() != nullptr; ++i) {
    curWaypoint = curWaypoint->GetNextWP();
  }
  InitStartHeading(data);
  const VehicleClassData* vehicle = VehicleData();
  const int index = vehicle != nullptr ? vehicle->AirframeIndex : AirframeClass::kDefaultType;
  af.Init(index);
  const ClassTableEntry* entry = GetClassEntry(Type());
  const bool f16Class = entry != nullptr && entry->Key(VU_STYPE) == 7 && entry->Key(VU_SPTYPE) == 3;
  if ((af.auxaeroData != nullptr && af.auxaeroData->IsF16 != 0) || f16Class) acFlags |= kF16Type;
}

// A waypoint less than 500 ft above the terrain under it takes its height as height above it.
void AircraftClass::LiftWaypoints(WayPointClass* first) {
  for (WayPointClass* point = first; point != nullptr; point = point->GetNextWP()) {
    float x, y, z;
    Position(point, &x, &y, &z);
    const float terrain = simhook::GroundLevel(x, y);
    // z grows downward, so the limit over terrain at -1000 is -1500; a point at -2000 lies above
    // it and stays.
    if (terrain - kLowestStartHeight < z) point->SetLocation(x, y, terrain + z);
  }
}

// Without a waypoint the heading stays 0 and the speed Mach 0.7, as they do for the player in
// instant action away from a take-off. A take-off takes both from the ramp placement; otherwise
// they come from the leg being flown, so the aircraft enters pointing along its route.
void AircraftClass::InitStartHeading(SimInitData* data) {
  AirframeClass& af = *theAirframe;
  float heading = 0.0f;
  float speed = kDefaultStartSpeed;
  if (curWaypoint != nullptr && curWaypoint->GetWPAction() == kTakeoffAction) {
    PlaceOnRamp(data);
    heading = af.initHeading;
    speed = af.initSpeed;
  } else if (curWaypoint != nullptr) {
    mFaults->AddHistory(SimFaults::kAirStartHistory, 0, firstWaypoint->GetWPArrivalTime());
    WayPointClass* previous = curWaypoint->GetPrevWP();
    // At the first of several points the aircraft counts as having passed it, so the leg runs from
    // there to the second.
    if (curWaypoint == firstWaypoint && curWaypoint->GetNextWP() != nullptr) {
      previous = curWaypoint;
      curWaypoint = curWaypoint->GetNextWP();
    }
    float fromX = data->x, fromY = data->y;
    if (previous != nullptr) Position(previous, &fromX, &fromY, nullptr);
    const bool playerInInstantAction = isDigital == 0 && LocalGameType() == GameType::instantAction;
    if (!playerInInstantAction) {
      float toX, toY;
      Position(curWaypoint, &toX, &toY, nullptr);
      const float dx = toX - fromX, dy = toY - fromY;
      // x is north and y east, so this argument order gives the heading from north: dx 0 and dy
      // 1000 make a quarter turn, due east.
      heading = std::atan2(dy, dx);
      if (previous != nullptr) {
        // Signed, so an arrival before the previous departure comes out negative and fails the
        // test below instead of wrapping to a huge leg.
        const auto leg = static_cast<int32_t>(curWaypoint->GetWPArrivalTime() - previous->GetWPDepartureTime());
        if (leg > static_cast<int32_t>(kLegTimeForSpeed)) {
          // Legs over 10 s keep the whole-second divisor from being 0. 60000 ft in 120500 ms gives
          // 60000 / 120 = 500 ft/s; 12000 ft in that time gives 100 and is raised to 200.
          speed = std::max(std::sqrt(dx * dx + dy * dy) / static_cast<float>(leg / 1000), kLowestComputedSpeed);
        }
      }
    }
  }
  // One value carries two units: the default is a Mach number, while a speed computed from a leg
  // is in feet per second and at least 200. Values between 2 and 10 are cut to 2, which can affect
  // just the speed from the ramp.
  if (speed < 0.01f) {
    speed = 0.01f;
  } else if (speed > 2.0f && speed < 10.0f) {
    speed = 2.0f;
  }
  af.initHeading = heading;
  af.initSpeed = speed;
}

void AircraftClass::InitSystems(const SimInitData* data) {
  AirframeClass& af = *theAirframe;
  Sms = vehiclehook::MakeStores(this, data);
  // The stores come first, because the fire control is made with their hardpoint count.
  FCC = vehiclehook::MakeFireControl(this, Sms->NumHardpoints());
  FCC->SetSms(Sms.get());
  // For a player's aircraft with realistic avionics AnimateLights would otherwise find the setting
  // at 0 and clear the bit again.
  if ((Status() & kStatusLandingLight) != 0) {
    SetStatusBit(kStatusLights);
    af.landingLight = 1;
  }
  SetSwitch(kSwitchWingLights, (Status() & (kStatusWingLights | kStatusBlinking)) != 0 ? 1 : 0);
  SetSwitch(kSwitchAntiCollision, (Status() & kStatusAntiCollision) != 0 ? 1 : 0);
  SetSwitch(kSwitchLandingLight, (Status() & kStatusLandingLight) != 0 ? 1 : 0);
  if (!af.IsSet(AirframeClass::InAir)) {
    SetStatusBit(kStatusGearDown);
  } else {
    const float terrain = simhook::GroundLevel(af.initX, af.initY);
    // An air start lower than 500 ft over the terrain is raised: terrain -1000 and initZ -1200
    // give -1500. z follows so that start and current height agree.
    if (terrain - kLowestStartHeight < af.initZ) {
      af.initZ = terrain - kLowestStartHeight;
      af.z = af.initZ;
    }
  }
  const VehicleClassData* vehicle = VehicleData();
  af.Reinit(vehicle != nullptr ? vehicle->AirframeIndex : AirframeClass::kDefaultType, data->airframeStart != 0);
  if (af.auxaeroData != nullptr && af.auxaeroData->hasSwingWing != 0) acFlags |= kSwingWing;
  if (af.auxaeroData != nullptr && af.auxaeroData->isComplex != 0) {
    acFlags |= kComplexModel;
    NotBuiltYet("SimMoverClass complex-model set-up");
  }
  SetSwitch(kSwitchPilot, 1);
  // RecordSwitch writes to a recording and does not set the switch, hence the pairs of calls.
  RecordSwitch(kSwitchPilot, 1);
  if ((acFlags & kComplexModel) != 0) {
    NotBuiltYet("AircraftClass moving-part list");
    SetSwitch(kSwitchComplex, 1);
    RecordSwitch(kSwitchComplex, 1);
    if ((Sms->Flags() & SimStores::kHasHts) != 0) {
      SetSwitch(kSwitchHts, 1);
      RecordSwitch(kSwitchHts, 1);
    }
    if ((Sms->Flags() & SimStores::kHasTargetingPod) != 0) {
      SetSwitch(kSwitchPod, 1);
      RecordSwitch(kSwitchPod, 1);
    }
  }
}

void AircraftClass::RecordSwitch(int number, int value) {
  if (!simhook::Recording()) return;
  const float time = static_cast<float>(gSimElapsedMs.load()) * 0.001f + simhook::RecordingTimeOffset();
  simhook::RecordSwitch(time, Type(), this, number, value);
}

void AircraftClass::InitSensors() {
  const AirframeClass& af = *theAirframe;
  if (Sms->HasGun() && af.auxaeroData != nullptr) {
    const float* gun = af.auxaeroData->gunLocation;
    Sms->SetGunPosition(gun[0], gun[1], gun[2]);
  }
  const bool pod = (Sms->Flags() & SimStores::kHasTargetingPod) != 0;
  const bool hts = (Sms->Flags() & SimStores::kHasHts) != 0;
  // The first argument counts one extra place per fitted device, and next is the first of them.
  // With both, hts takes next and the pod the one after; a pod alone takes next itself.
  int next = BuildSensors((pod ? 1 : 0) + (hts ? 1 : 0), true);
  if (hts) SetSensor(next++, vehiclehook::MakeSensor(this, SensorKind::hts, 0));
  if (pod) SetSensor(next, vehiclehook::MakeSensor(this, SensorKind::laserPod, 0));
}

void AircraftClass::InitBrain(const SimInitData* data) {
  FlightClass* flight = FlightOf(GetCampaignObject());
  int kind = SimBrain::kDigital;
  if (flight != nullptr) {
    const auto* squadron = dynamic_cast<UnitClass*>(flight->GetUnitSquadron());
    const UnitClassData* squadronData = squadron != nullptr ? squadron->GetUnitClassData() : nullptr;
    // The tanker test comes first, so a tanker squadron on a kFacMission still gets the tanker
    // brain. Having no flight leaves kDigital.
    if ((squadronData != nullptr && squadronData->Role == kTankerRole) || flight->GetUnitMission() == kTankerMission) {
      kind = SimBrain::kTanker;
    } else if (flight->GetUnitMission() == kFacMission) {
      kind = SimBrain::kFAC;
    }
  }
  if (kind == SimBrain::kTanker) SetFlag(kTanker);
  theBrain = vehiclehook::MakeBrain(this, kind);
  const int skill = std::clamp<int>(data->shortValue, 0, 4);
  theBrain->skillLevel = skill;
  theBrain->taxiPoint = data->taxiPoint;
  // Skill 0 multiplies the times by 9, skill 2 by 5 and skill 4 by 1. The clamp above keeps the
  // factor positive; skill 5 would make it -1, which wraps in unsigned arithmetic.
  for (uint32_t& reaction : brainReactionMs) reaction *= static_cast<uint32_t>(9 - 2 * skill);
  if (isDigital != 0) theAirframe->SetModelKind(AirframeClass::kSimpleModel);
}

void AircraftClass::InitStartPosition(const SimInitData* data) {
  AirframeClass& af = *theAirframe;
  if (!af.IsSet(AirframeClass::InAir)) {
    theBrain->taxiPoint = data->taxiPoint;
    const bool takeoff = curWaypoint != nullptr && curWaypoint->GetWPAction() == kTakeoffAction;
    VortanEntity* airbase = takeoff ? curWaypoint->GetWPTarget() : nullptr;
    const auto x = static_cast<float>(af.x), y = static_cast<float>(af.y);
    // Off the runways the start spot search chooses the point (and places the airframe there).
    if (airbase != nullptr && airbase->IsObjective() && !airframeworld::OnRunway(airbase, x, y)) {
      // A spot of 0 leaves the taxi point of the init data in place.
      if (const int spot = FindStartSpot(airbase, data); spot != 0) theBrain->taxiPoint = spot;
    }
    // af.x and af.y are read again, since the search may have moved the airframe. The aircraft is
    // put 5 ft above the terrain.
    SetPosition(af.x, af.y, simhook::GroundLevel(static_cast<float>(af.x), static_cast<float>(af.y)) - 5.0f);
  } else {
    SetPosition(af.x, af.y, af.z);
  }
  SetDelta(0.0f, 0.0f, 0.0f);
}

// Runs at each Init, with or without init data, so an aircraft initialised again begins its
// alignment afresh from the present game time.
void AircraftClass::ResetAvionics() {
  insFlags = 0x1;
  insReady = 0;
  insAlignment = 0.0f;
  insAlignStatus = 100;
  insAlignStart = vuxGameTime.load();
  insCharge = 0.0f;
  instrumentMode[0] = instrumentMode[1] = 1;
  statusByte = 1;
  secondDetent = 0;
  cockpitValue = 0.0f;
  seatArmed = 0;
}
