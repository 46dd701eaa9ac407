/*
 * Sets up a ground or sea vehicle and carries it through waking, sleeping, damage and removal.
 * Init builds it in stages that depend on each other: class flags come first, and the AI record is
 * made before the route because its canMove value decides whether the vehicle drives or stands.
 * The capability bits gathered in gndFlags are later read by the AI's target choice. The functions
 * at the end connect the class to the vehicle factories and the campaign hooks.
 */
#include "sim/ground/GroundClass.h"

#include <cmath>
#include <new>

#include "app/ConfigVars.h"
#include "campaign/CampaignSimServices.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampBase.h"
#include "sim/core/base/SimDrawable.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/base/Unit.h"
#include "platform/Rand.h"
#include "sim/core/SimObjectFactory.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/base/SimSensor.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/base/SimVehicleHooks.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/ground/GroundAI.h"
#include "sim/input/SimInputs.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr uint8_t kSeaDomainKey = 4;  // the first classification byte of a sea vehicle
constexpr uint16_t kClassMotionModel = 0x4000, kClassTowed = 0x8000;
// Turns feet per second into the value for SetKias: 100 gives about 59.2.
constexpr float kCalibratedPerTrue = 0.592474f;
constexpr float kTurretRestElevation = 1.0471976f;  // 60 degrees
constexpr float kPi = 3.14159265f;
constexpr int kLowAirClass = 4, kGroundClass = 0;

bool IsTurretClass(const ClassTableEntry& entry) {
  const int type = entry.Key(2), subtype = entry.Key(3);
  return ((type == 4 || type == 3) && (subtype == 1 || subtype == 2)) || (type == 2 && subtype == 1);
}

// Whether the creation data's weapons include one that can hit the target class.
bool HasWeaponFor(const SimInitData& data, int targetClass) {
  // A hardpoint counts only with both a weapon id and a nonzero count, so an empty rack gives the
  // vehicle no capability.
  for (int i = 0; i < SimInitData::kHardpoints; ++i) {
    if (data.weaponIds[i] == 0 || data.weaponCounts[i] == 0) continue;
    if (GetWeaponHitChance(data.weaponIds[i], targetClass) > 0) return true;
  }
  return false;
}

}  // namespace

GroundClass::GroundClass(uint16_t type) : SimVehicleClass(type) { GroundClass::InitData(); }

// The destructor body runs before members and bases are destroyed, so the AI record, which points
// back at this vehicle, goes while the vehicle is still whole. The stores follow it.
GroundClass::~GroundClass() {
  ai_.reset();
  sms.reset();
}

void GroundClass::InitData() {
  SimVehicleClass::InitData();
  const uint32_t now = gSimElapsedMs.load();
  thinkInterval = kThinkInterval, planInterval = kPlanInterval;
  // All timers start at the current time, so the first think, plan and radar steps do not wait out
  // an interval.
  nextThinkTime = nextPlanTime = readyTime = nextRadarTime = now;
  gndFlags |= kReady;
  towedObject = nullptr;
  emitter = nullptr;
}

// Rebuilds the class-dependent bits. Without vehicle data the class flags count as 0, which clears
// the motion model and towed bits. InitRadar tests kHasRadar, so this must run before it.
void GroundClass::InitFlags() {
  gndFlags &= ~(kShipWave | kHasRadar | kGunFired);
  const VehicleClassData* data = VehicleData();
  const uint16_t classFlags = data != nullptr ? data->FlagsWord : 0;
  gndFlags = (gndFlags & ~(kMotionModel | kTowed)) | ((classFlags & kClassMotionModel) != 0 ? kMotionModel : 0u) |
             ((classFlags & kClassTowed) != 0 ? kTowed : 0u);
  const ClassTableEntry* entry = GetClassEntry(Type());
  if (entry != nullptr && entry->Key(0) == kSeaDomainKey) gndFlags |= kSeaDomain;
  if (GetRadarType() != 0) gndFlags |= kHasRadar;
}

// Starts the vehicle's radar on the target its campaign unit already has. It does nothing unless
// the vehicle has a radar sensor, the unit's radar mode is nonzero, the handover setting is on and
// the unit has a target.
void GroundClass::InitRadar(VortanEntity* unit) {
  if ((gndFlags & kHasRadar) == 0 || unit == nullptr || unit->GetRadarMode() == 0) return;
  SimSensor* radar = FindSensor(SimSensor::kRadar);
  if (radar == nullptr || !g_bSAM2D3DHandover) return;
  auto* campaignUnit = dynamic_cast<UnitClass*>(unit);
  CampBaseClass* target = campaignUnit != nullptr ? campaignUnit->GetTarget() : nullptr;
  if (target == nullptr) return;
  auto* entry = new SimTargetEntry(target);
  SetTarget(entry);
  CalcGroundRelGeom(this, entry);
  radar->SetDesiredTarget(entry);
}

// The data must not be null. MakeAI has to come before InitRoute, which reads canMove from the new
// record.
void GroundClass::Init(const SimInitData* data) {
  InitFlags();
  SimVehicleClass::Init(data);
  InitRadar(data->campaignUnit);
  SetFlag(SimFlag::onGround);
  SetPowerLevel(1.0f);
  SetPosition(data->x, data->y, simhook::GroundLevel(data->x, data->y));
  SetYPR(data->heading, 0.0f, 0.0f);
  MakeAI(*data);
  CalcTransformMatrix(this);
  // A vehicle without a positive maximum strength gets 100 for both strength values.
  if (MaxStrength() <= 0.0f) SetStrength(100.0f, 100.0f);
  InitRoute(*data);
  theInputs = std::make_unique<SimInputsClass>();
  InitStores(*data);
  InitTurret();
}

void GroundClass::MakeAI(const SimInitData& data) {
  // Three vehicles to a slot: slot 4, index 2 gives position 14, the third vehicle of the group
  // led by 12 in kSlotTable.
  const int position = data.slot * 3 + data.indexInSlot;
  VortanEntity* unit = data.campaignUnit;
  // A vehicle also counts as first when it has no unit, or when its unit has no components yet.
  const bool first = position == 0 || unit == nullptr || CampBaseCountComponents(unit) == 0;
  ai_ = GroundAIClass::Create(this, GroundAIUnitOf(unit), position, data.shortValue, first, gSimElapsedMs.load());
  // A vehicle placed on a site point neither drives nor turns. InitRoute sees canMove 0 and leaves
  // it standing.
  if (data.sitePoint != 0) {
    ai_->canMove = 0;
    ai_->moveFlags |= GroundAIClass::kHoldHeading;
  }
}

// Only canMove 1 gives a route. A value of 2 is kept, while any other becomes 0, and both cases
// leave the vehicle standing without waypoints.
void GroundClass::InitRoute(const SimInitData& data) {
  const auto stand = [this] {
    SetVt(0.0f);
    SetKias(0.0f);
    SetDelta(0.0f, 0.0f, 0.0f);
    SetRotationRates(0.0f, 0.0f, 0.0f);
  };
  if (ai_->canMove != 1) {
    stand();
    if (ai_->canMove != 2) ai_->canMove = 0;
    // The chain was handed over to the vehicle: taken, then freed.
    SetWaypoints(data.waypoints);
    SetWaypoints(nullptr);
    ai_->Stop();
    return;
  }
  SetWaypoints(data.waypoints);
  WayPointClass* previous = firstWaypoint;
  WayPointClass* current = firstWaypoint;
  // Skipping 2 waypoints leaves previous at the second and current at the third. If the chain runs
  // out, current is null and the vehicle stands with no current waypoint.
  for (int i = 0; i < data.waypointsToSkip && current != nullptr; ++i) {
    previous = current;
    current = current->GetNextWP();
  }
  curWaypoint = current;
  stand();
  if (current == nullptr || previous == nullptr) return;
  float px = 0.0f, py = 0.0f, cx = 0.0f, cy = 0.0f, z = 0.0f;
  previous->GetLocation(&px, &py, &z);
  current->GetLocation(&cx, &cy, &z);
  // With x north and y east, atan2 of the east difference over the north one is the heading
  // clockwise from north.
  const float yaw = std::atan2(cy - py, cx - px);
  // Signed: an arrival already past counts as less than a second away.
  const auto untilArrival = static_cast<int64_t>(current->GetWPArrivalTime()) - static_cast<int64_t>(gSimElapsedMs.load());
  // The speed covers the whole leg in the time left: 3000 feet with 60 seconds to go gives 50 feet
  // per second. Less than a second gives 0, which avoids dividing by a tiny, zero or negative
  // time.
  const float speed = untilArrival < 1000 ? 0.0f : std::hypot(cx - px, cy - py) / (static_cast<float>(untilArrival) / 1000.0f);
  SetYPR(yaw, 0.0f, 0.0f);
  SetVt(speed);
  SetKias(speed * kCalibratedPerTrue);
  SetDelta(speed * std::cos(yaw), speed * std::sin(yaw), 0.0f);
}

void GroundClass::InitStores(const SimInitData& data) {
  sms = vehiclehook::MakeStores(this, &data);
  // The two weapon bits are cleared and then set independently, so a vehicle can have both, and
  // Candidate then has to choose between air and ground.
  gndFlags &= ~(kLowAirWeapon | kGroundWeapon);
  if (HasWeaponFor(data, kLowAirClass)) gndFlags |= kLowAirWeapon;
  if (HasWeaponFor(data, kGroundClass)) gndFlags |= kGroundWeapon;
}

// A vehicle without a turret keeps its joint angles as they are. For the others the first joint
// gets a random angle: a draw of 0 gives pi and 16384 gives 0.
void GroundClass::InitTurret() {
  const ClassTableEntry* entry = GetClassEntry(Type());
  if (entry == nullptr || !IsTurretClass(*entry)) {
    gndFlags &= ~kTurret;
    return;
  }
  gndFlags |= kTurret;
  SetDOF(1, kTurretRestElevation);
  SetDOF(2, kTurretRestElevation);
  // (-pi, pi]
  SetDOF(0, kPi - 2.0f * kPi * static_cast<float>(platform::Rand()) / 32768.0f);
}

// The ground under the vehicle. A model drawable keeps a ground height only for the features the
// sight checks refresh, so a driving vehicle asks the terrain at its own place each time.
float GroundClass::GroundZ(double x, double y) const {
  return simhook::GroundLevel(static_cast<float>(x), static_cast<float>(y));
}

// A second call while awake does nothing. Without a drawable the method stops early, so the
// height, label and towed object are left alone.
void GroundClass::Wake() {
  if (IsAwake()) return;
  SimVehicleClass::Wake();
  if (sms != nullptr) sms->AddWeaponGraphics();
  if (auto* unit = GetCampaignObject(); unit != nullptr) unitId = unit->Id().num;
  SimDrawable* drawable = Drawable();
  if (drawable == nullptr) return;
  SetPosition(XPos(), YPos(), GroundZ(XPos(), YPos()) - 0.7f);
  if (ai_ != nullptr && ai_->labelMode == 0) drawable->SetLabel("");
  MakeTowedObject();
}

// The AI record's two targets are dropped here, so a sleeping leader offers its unit none until
// the next refresh. Weapon graphics are freed before the base class goes to sleep.
void GroundClass::Sleep() {
  if (!IsAwake()) return;
  if (ai_ != nullptr) {
    ai_->SetGroundTarget(nullptr);
    ai_->SetAirTarget(nullptr);
  }
  emitter = nullptr;
  if (sms != nullptr) sms->FreeWeaponGraphics();
  SimVehicleClass::Sleep();
  RemoveTowedObject();
}

// Each hit on a live vehicle stamps its own lastHitTime. The unit leader is stamped as well only
// when the shooter is found in the database and is not on the ground, so fire from ground vehicles
// leaves the leader's time alone.
void GroundClass::ApplyDamage(const DamageMsg& message) {
  if (IsDead()) return;
  SimVehicleClass::ApplyDamage(message);
  const uint32_t now = gSimElapsedMs.load();
  lastHitTime = now;
  VuEntity* shooter = vuDatabase != nullptr ? vuDatabase->Find(message.parties.fEntityID) : nullptr;
  auto* shooterEntity = dynamic_cast<VortanEntity*>(shooter);
  if (shooterEntity == nullptr || shooterEntity->OnGround() || ai_ == nullptr || ai_->battalionLead == nullptr) return;
  if (auto* leader = dynamic_cast<GroundClass*>(ai_->battalionLead->vehicle)) leader->lastHitTime = now;
}

int GroundClass::RemovalCallback() {
  // A record that is its own battalionLead is the leader. It hands the lead on before the base
  // class removes the vehicle, while the record still exists.
  if (ai_ != nullptr && ai_->battalionLead == ai_.get()) ai_->PromoteLeader();
  return SimVehicleClass::RemovalCallback();
}

void RegisterGroundFactory() {
  // Starts from the current set so that only the ground entry changes and the other factories stay
  // registered. The factory returns null when memory for the vehicle cannot be had.
  SimVehicleFactories factories = CurrentSimVehicleFactories();
  factories.ground = [](uint16_t type) -> SimVehicleClass* { return new (std::nothrow) GroundClass(type); };
  SetSimVehicleFactories(factories);
}

void AddGroundCampaignHooks(CampaignSimHooks& hooks) { hooks.applyFormationOffset = &PlaceVehicleInFormation; }
