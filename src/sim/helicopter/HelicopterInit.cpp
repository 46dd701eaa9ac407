// The helicopter's start: its model, route, height, entity state, timers, brain values, and the
// start in the air with the rotor running or on the ground with it stopped.
#include <cstdlib>

#include "campaign/core/CampaignTime.h"
#include "app/log/MonoPrint.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "campaign/planning/RouteProfile.h"
#include "platform/Rand.h"
#include "sim/airframe/HeliModel.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/input/SimInputs.h"
#include "sim/weapons/Gun.h"
#include "sim/weapons/SMSBase.h"
#include "sim/weapons/WeaponStation.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/core/objects/SimMover.h"
#include "vortlib/classtable/ClassData.h"
#include "sim/helicopter/HeliBrain.h"
#include "sim/helicopter/Helicopter.h"
#include "vortlib/entities/GameRandom.h"

namespace {

constexpr float kLowest = 5.0f, kHighest = 8000.0f;  // feet above the ground
constexpr float kDegToRad = 0.017453292f;
constexpr int kAirbaseKind = 1, kAirstripKind = 2;
constexpr float kThreeMiles = 18228.6328125f;
constexpr float kStepAside = 80.0f;
constexpr int kMaxStepsAside = 64;

}  // namespace

void HelicopterClass::ClampRoute(const SimInitData& data) {
  SetWaypoints(data.waypoints);
  curWaypoint = firstWaypoint;
  // The count is the creation data's; the walk stops at the end of the chain either way.
  WayPointClass* point = firstWaypoint;
  for (int i = 0; i < data.waypointCount && point != nullptr; ++i, point = point->GetNextWP()) {
    float x = 0, y = 0, z = 0;
    point->GetLocation(&x, &y, &z);
    const float ground = simhook::GroundLevel(x, y);
    // Heights are negative upwards, so z >= ground means on or under the ground. With the ground
    // at −200, a point at −100 moves to −205 and one at −9000 to −8200; a point less than 5 feet
    // up stays as it is.
    if (z >= ground) {
      point->SetLocation(x, y, ground - kLowest);
    } else if (z < ground - kHighest) {
      point->SetLocation(x, y, ground - kHighest);
    }
  }
}

void HelicopterClass::PickCurrentWaypoint(const SimInitData& data) {
  // The pair starts as first and second point and moves on together with each skip, stopping when
  // the current point is the last. On a route A, B, C one skip gives B and C, and five skips give
  // the same.
  previousWaypoint = firstWaypoint;
  curWaypoint = firstWaypoint != nullptr ? firstWaypoint->GetNextWP() : nullptr;
  for (int i = 0; i < data.waypointsToSkip && curWaypoint != nullptr && curWaypoint->GetNextWP() != nullptr; ++i) {
    previousWaypoint = curWaypoint;
    curWaypoint = curWaypoint->GetNextWP();
  }
  // A route of one point has no second, so both pointers name that point; with an empty route both
  // stay null.
  if (curWaypoint == nullptr) curWaypoint = previousWaypoint;
}

void HelicopterClass::Init(const SimInitData* init) {
  SimVehicleClass::Init(init);
  const SimInitData& data = *init;
  heliModel = std::make_unique<HeliModel>(this, 4);
  heliModel->computerInput = 1;
  // The route is set and clamped first, because the choice of the current point starts from the
  // firstWaypoint it installs.
  ClampRoute(data);
  PickCurrentWaypoint(data);

  float z = data.z;
  const float ground = simhook::GroundLevel(data.x, data.y);
  if (z < ground - kHighest) z = ground - kHighest;
  heliModel->psi = data.heading;
  heliModel->Place(data.x, data.y, z);
  heliModel->SetControls(0, 0, 0, 0);
  heliModel->Step();

  // The stores come before the fire control, which needs their hardpoint count and pointer, and
  // before the gun, which is looked up in them.
  Sms = vehiclehook::MakeStores(this, &data);
  FCC = vehiclehook::MakeFireControl(this, Sms != nullptr ? Sms->NumHardpoints() : 0);
  if (FCC != nullptr) {
    FCC->SetSms(Sms.get());
    FCC->SetMasterMode(kHelicopterMasterMode);
  }
  gun = FirstHardpointGun();
  if (gun != nullptr) gun->SetPosition(kMuzzleForward, 0.0f, 0.0f, 0.0f, 0.0f);
  EntityFromModel();

  theInputs = std::make_unique<SimInputsClass>();
  // The brain has to exist before the start is chosen below: StartOnGround and PlaceAtObjective
  // use it without a check.
  hBrain = std::make_unique<HeliBrain>(this);
  CalcTransformMatrix(this);

  const uint32_t now = gSimElapsedMs.load();
  timers[0] = timers[2] = now;  // next think, next sensor time
  proximityFactor = 1.0f;
  isFormationMember = 0;
  formationIndex = 0;
  // The cast drops the fraction before the scaling, so the intervals are whole seconds: a random
  // 0.5 gives 3000 ms here and 12000 ms for thinking. Values below 1 give 1 to 4 and 5 to 19
  // seconds.
  timers[3] = 1000u * static_cast<uint32_t>(4.0f * RandomUnitFloat() + 1.0f);   // sensor interval
  timers[1] = 1000u * static_cast<uint32_t>(15.0f * RandomUnitFloat() + 5.0f);  // think interval

  HeliBrain& brain = *hBrain;
  brain.spinUpStart = GetCampaignTime();
  // A delay of 0 to 89 whole seconds, which RotorStep takes off the take-off time, so helicopters
  // with the same take-off time need not start their rotors together.
  brain.spinUpOffset = 1000u * static_cast<uint32_t>(platform::Rand() % 90);
  brain.rotorSpeed = HeliBrain::kFullRotor;
  brain.padHeight = 0.0f;
  brain.startValue = 1000.0f * static_cast<float>(platform::Rand() % 10);
  brain.nextGroundCheck = 0;
  brain.timeStamp = now;
  brain.rotorStopTime = 0;
  brain.parkingPoint = 0;
  // These are the values of a helicopter in the air; StartOnGround reverses them when the start
  // turns out to be on the ground.
  brain.Clear(HeliBrain::kOnGround | HeliBrain::kRotorTurning);
  brain.Set(HeliBrain::kRotorFull | HeliBrain::kFlag20);

  // Without a route neither start below applies: the helicopter stays where the creation data put
  // it, with the rotor at full speed.
  if (previousWaypoint == nullptr) return;
  // The signed difference makes a take-off time already past negative instead of huge: 10 seconds
  // ago reads as −10000 and leads to the start in the air.
  const int32_t untilTakeoff = static_cast<int32_t>(previousWaypoint->GetWPArrivalTime() - GetCampaignTime());
  // The ground start needs both a take-off as the previous point and at least kSpinUpLead left
  // before it, so that the rotor has time to spin up.
  if (previousWaypoint->GetWPAction() != RouteAction::takeoff || untilTakeoff < static_cast<int32_t>(kSpinUpLead)) {
    SetSwitch(0, 1);
    brain.rotorSpeed = HeliBrain::kFullRotor;
    brain.Clear(HeliBrain::kOnGround);
    brain.Set(HeliBrain::kRotorTurning | HeliBrain::kRotorFull | HeliBrain::kFlag20);
    VortanEntity* unit = GetCampaignObject();
    // A unit height of exactly 0 counts as no position, and the place from the creation data
    // stands.
    if (unit != nullptr && unit->ZPos() != 0.0) {
      heliModel->x = unit->XPos(), heliModel->y = unit->YPos(), heliModel->z = unit->ZPos();
      SetPosition(heliModel->x, heliModel->y, heliModel->z);
    }
  } else {
    StartOnGround(data);
  }
}

GunClass* HelicopterClass::FirstHardpointGun() const {
  // The cast of a null pointer gives null, so missing stores and stores of another class leave by
  // the same test.
  const auto* stores = dynamic_cast<const SMSBaseClass*>(Sms.get());
  if (stores == nullptr || stores->NumHardpoints() < 1) return nullptr;
  const WeaponStation* station = stores->Hardpoint(0);
  return station != nullptr ? dynamic_cast<GunClass*>(station->GetGun()) : nullptr;
}

bool HelicopterClass::SpotFromPointLists(const ObjectiveClass& objective, float* x, float* y) const {
  const ObjectiveClassData* classData = objective.GetObjectiveClassData();
  if (classData == nullptr) return false;
  int found = 0;
  ForEachPointHeader(classData->FirstPointHeader, [&](int header) {
    // The callback cannot end the walk over the headers, so once a point is found the test on
    // found makes the remaining headers do nothing. The step limit ends a chain that links back on
    // itself.
    for (int point = GetPointHeaderFirstPoint(header), steps = 0; found == 0 && point != 0 && steps < kMaxPointSteps;
         point = GetNextPoint(point, 0), ++steps) {
      const PointData* p = GetPointData(point);
      if (p == nullptr) break;
      const bool pad = (p->flags & PointData::kFirst) != 0 && p->type == PointType::helicopterPark;
      const bool taxi = (p->flags & PointData::kLast) != 0 && p->type == PointType::taxi;
      if (pad || taxi) found = point;
      // The last-point flag ends the list even if the point still links to another. It is tested
      // after the match, because a taxi point counts only when it carries this flag.
      if ((p->flags & PointData::kLast) != 0) break;
    }
  });
  if (found == 0) return false;
  GetPointPosition(const_cast<ObjectiveClass*>(&objective), found, x, y);
  return true;
}

// Prefers an assigned parking point and returns its number. Otherwise it takes a spot from the
// point lists, or failing that the objective's own position, steps clear of features and returns
// 0.
int HelicopterClass::PlaceAtObjective(ObjectiveClass& objective, const SimInitData& data) {
  const VortanEntity* unit = GetCampaignObject();
  const int parking = objective.AssignParkingPoint(unit != nullptr ? unit->Id() : vuNullId, data.pilotSlot);
  HeliModel& m = *heliModel;
  if (parking != 0) {
    float x = 0, y = 0;
    GetPointPosition(&objective, parking, &x, &y);
    hBrain->parkingPoint = parking;
    hBrain->padHeight = FindFeatureHeight(x, y, false);
    m.x = x, m.y = y, m.z = simhook::GroundLevel(x, y);
    SetPosition(m.x, m.y, m.z);
    return parking;
  }
  float x = 0, y = 0;
  if (!SpotFromPointLists(objective, &x, &y)) {
    x = static_cast<float>(objective.XPos()), y = static_cast<float>(objective.YPos());
    // At an airbase or airstrip the bare position is moved three miles along both axes, about
    // 25780 feet in all, away from the objective's centre.
    if (objective.GetType() == kAirbaseKind || objective.GetType() == kAirstripKind) x += kThreeMiles, y += kThreeMiles;
  }
  // Steps aside off whatever stands there; a covered area ends the search at its last spot.
  const float step = kStepAside * static_cast<float>(data.pilotSlot + 1);
  // The stride depends on the pilot slot, so flight members starting from one spot spread out:
  // slot 0 steps by 80 feet, slot 2 by 240. The steps go along x alone, and the limit of 64 keeps
  // slot 0 within 5120 feet.
  int steps = 0;
  while (FindFeatureHeight(x, y, true) != 0.0f && steps < kMaxStepsAside) x += step, ++steps;
  if (steps == kMaxStepsAside) MonoPrint("Helicopter: no clear spot after %d steps aside\n", steps);
  m.x = x, m.y = y, m.z = simhook::GroundLevel(x, y);
  SetPosition(m.x, m.y, m.z);
  return 0;
}

void HelicopterClass::StartOnGround(const SimInitData& data) {
  HeliBrain& brain = *hBrain;
  brain.rotorSpeed = 0.0f;
  SetFlag(SimFlag::onGround);
  brain.Set(HeliBrain::kModelHeld | HeliBrain::kOnGround);
  brain.Clear(HeliBrain::kRotorTurning | HeliBrain::kRotorFull | HeliBrain::kFlag20);
  // Goes back from the point PickCurrentWaypoint chose to the first one, since RotorStep spins the
  // rotor up only while the current waypoint is a take-off.
  curWaypoint = firstWaypoint;
  // A ground start whose first waypoint is no take-off stands where it was made, on the ground.
  auto* objective = firstWaypoint != nullptr && firstWaypoint->GetWPAction() == RouteAction::takeoff
                        ? dynamic_cast<ObjectiveClass*>(firstWaypoint->GetWPTarget())
                        : nullptr;
  if (objective != nullptr) {
    PlaceAtObjective(*objective, data);
  } else {
    const float ground = simhook::GroundLevel(static_cast<float>(heliModel->x), static_cast<float>(heliModel->y));
    // Up is negative, so both terms raise the model: with the ground at −200 and a ground height
    // of 6 it stands at −211.
    heliModel->z = ground - GetGroundHeight() - kLowest;
    SetPosition(heliModel->x, heliModel->y, heliModel->z);
  }
  // One random angle goes to all the rotor parts, because RotorStep reads a single part and writes
  // its angle to the rest.
  const float angle = static_cast<float>(platform::Rand() % 360) * kDegToRad;
  for (const int dof : kRotorDofs) SetDOF(dof, angle);
  // Position 2 is the one RotorStep uses for a slow rotor. It must not be 0, which RotorStep
  // leaves alone.
  SetSwitch(0, 2);
  brain.routeState = HeliBrain::kLiftOff;
}
