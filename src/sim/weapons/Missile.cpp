// MissileClass: creation, set-up, launch, the target it keeps, failures and the life cycle.
#include "sim/weapons/Missile.h"

#include <cmath>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "platform/ByteCursor.h"
#include "platform/Rand.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/Irst.h"
#include "sim/sensors/RadarHoming.h"
#include "sim/sensors/RwrSeeker.h"
#include "sim/sensors/Sensor.h"
#include "sim/sensors/Visual.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/MissileDisplay.h"
#include "sim/weapons/SMSBase.h"
#include "sim/weapons/WeaponData.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vu/base/VuEntityType.h"

namespace {

constexpr int32_t kMissileFlag = 0x80000;
// Divides pounds of weight into slugs of mass, the unit that goes with feet and ft/s in the flight
// model.
constexpr float kPoundsPerSlug = 32.177f;
constexpr int kSubtypeForcedToVisual = 6;
constexpr float kForcedGimbalLimit = 1.5707961f;

// A uniform draw in [0, 1] from the process's generator.
float UniformDraw() { return static_cast<float>(platform::Rand()) / 32767.0f; }

// The infrared seeker (0) and the eye (3) by the seeker's data index.
std::unique_ptr<SensorClass> MakeSeeker(int seekerType, int dataIndex, SimMoverClass* missile) {
  // A type with no case here gives null, and MakeSeekers then leaves the missile with no seeker.
  switch (seekerType) {
    case 0: return std::make_unique<IrstClass>(dataIndex, missile);
    case 3: return std::make_unique<VisualClass>(dataIndex, missile);
    default: return nullptr;
  }
}

}  // namespace

// Construction sets only the default state. The data set, masses and seekers come with Start, so
// until then inputData is null and sensorCount is 0.
MissileClass::MissileClass(uint16_t typeId) : SimWeapon(typeId) { InitMissileData(); }

MissileClass::MissileClass(platform::ByteReader& stream) : SimWeapon(stream) { InitMissileData(); }

// Only the missile's own parts: death has run by the time the entity library deletes a missile
// (the library deletes it when its last reference goes, from inside SetDead's removal too).
MissileClass::~MissileClass() {
  ifd.reset();
  // No track message from a destructor: the seeker lets its illuminator go first.
  ClearIlluminator();
  DropTarget(seekerType);
  EndTrail();
}

void MissileClass::InitMissileData() {
  launchState = Carried;
  done = NotDone;
  isCaged = isSlave = 1;
  isSpot = isTD = 0;
  isActive = 0;
  radioCallAllowed = 1;
  radioCallMade = 0;
  guidancePhase = Boost;
  nextTargetUpdate = 0.0f;
  targetX = targetY = targetZ = -1.0f;
  targetDX = targetDY = targetDZ = 0.0f;
  timpct = 100.0f;
  range = kNoRange;
  ricept = kNoMiss;
  // GetFailures judges the missile by this one stored draw, so repeated calls agree instead of
  // rolling again.
  failureDraw = UniformDraw();
  flags = 0;
  debugLogTimer = g_fMissileFMLogInterval;
  runTime = 0.0f;
}

// With creation data the base set-up runs and Start is not called from here; without it this is
// simply Start.
void MissileClass::Init(const SimInitData* creationData) {
  if (creationData != nullptr) {
    SimMoverClass::Init(creationData);
    return;
  }
  Start();
}

// Works out which data the missile flies by and derives its masses. With no weapon entry or data
// set, inputData stays null and all masses become 0, which Launch tests for.
void MissileClass::SelectMissileData() {
  const int weaponId = GetWeaponIndex(Type() - VU_LAST_ENTITY_TYPE);
  const SimWeaponData* swd = SimWeaponDataOf(weaponId);
  dataSet = swd != nullptr ? SelectData(swd->dataIdx) : nullptr;
  inputData = dataSet != nullptr ? dataSet->inputData.get() : nullptr;
  if (inputData != nullptr && IsSubtype6()) {
    // The set's input data is reached through a const pointer and is not this missile's own, so
    // the forced visual seeker and gimbal limit go into a private copy. ownInputData must live as
    // long as inputData points at it.
    ownInputData = std::make_unique<MissileInputData>(*inputData);
    ownInputData->seekerType = 3;
    ownInputData->seekerData = 0;
    ownInputData->gimbalLimit = kForcedGimbalLimit;
    inputData = ownInputData.get();
  }
  seekerType = inputData != nullptr ? inputData->seekerType : 0;
  const float empty = inputData != nullptr ? inputData->emptyWeight : 0.0f;
  const float propellant = inputData != nullptr ? inputData->propellantWeight : 0.0f;
  // With 200 lb empty and 120 lb of propellant, weight is 320 lb, mass about 9.95 slugs, emptyMass
  // about 6.22 and propellantMass about 3.73.
  weight = empty + propellant;
  wprop = propellant;
  mass = weight / kPoundsPerSlug;
  emptyMass = empty / kPoundsPerSlug;
  initialPropellantMass = propellantMass = propellant / kPoundsPerSlug;
}

bool MissileClass::IsSubtype6() const {
  const ClassTableEntry* entry = GetClassEntry(Type());
  return entry != nullptr && entry->Key(VU_STYPE) == kSubtypeForcedToVisual;
}

void MissileClass::Start() {
  SimWeapon::Start();
  // Must come before the pointers below and MakeSeekers, which read the dataSet and inputData
  // chosen here.
  SelectMissileData();
  isCaged = isSlave = isSpot = 1;
  isTD = 0;
  done = NotDone;
  aeroData = dataSet != nullptr ? dataSet->aeroData.get() : nullptr;
  rangeData = dataSet != nullptr ? dataSet->rangeData.get() : nullptr;
  engineData = dataSet != nullptr ? dataSet->engineData.get() : nullptr;
  auxData = dataSet != nullptr ? dataSet->auxData.get() : nullptr;
  const int displayType = inputData != nullptr ? inputData->displayType : 0;
  if (displayType == 1 || displayType == 2) {
    ownDisplay = std::make_unique<MissileSeekerDisplay>(this);
    display = ownDisplay.get();
  } else if (displayType == 4) {
    NotBuiltYet("HarmTargetingPod");
  }
  MakeSeekers();
  if (!IsLocal()) CalcTransformMatrix(this);
  launchState = Carried;
}

// Fills sensorArray from slot 0 by seeker type. Slot 0 is the seeker that target keeping and
// HomingSeeker look at, so in the two-seeker types 7 and 8 the radar one has to be made first.
// Those types use up all kMaxSeekers slots.
void MissileClass::MakeSeekers() {
  sensorCount = 0;
  if (inputData == nullptr) return;
  const int type = inputData->seekerType;
  if (type == 1 || type == 6 || type == 7 || type == 8) {
    sensorArray[sensorCount++] = std::make_unique<RadarHomingClass>(type == 1 ? GetRadarType() : inputData->seekerData, this);
    if (type == 7 || type == 8) sensorArray[sensorCount++] = std::make_unique<IrstClass>(inputData->seekerData, this);
    return;
  }
  if (type == 2) {
    sensorArray[sensorCount++] = std::make_unique<RwrSeekerClass>(inputData->seekerData, this);
    return;
  }
  std::unique_ptr<SensorClass> seeker = MakeSeeker(type, inputData->seekerData, this);
  if (seeker != nullptr) sensorArray[sensorCount++] = std::move(seeker);
}

void MissileClass::Wake() {
  if (IsAwake()) return;
  SimWeapon::Wake();
}

void MissileClass::Sleep() {
  if (!IsAwake()) return;
  EndTrail();
  ClearIlluminator();
  SimWeapon::Sleep();
}

void MissileClass::SetDead(bool dead) {
  // Sleep does nothing on a missile already asleep; on an awake one it ends the trail and clears
  // the illuminator before the target is dropped below.
  if (dead && IsAwake()) Sleep();
  ifd.reset();
  DropTarget();
  SimWeapon::SetDead(dead);
}

void MissileClass::UpdateEntity() {
  SetPosition(x, y, z);
  SetDelta(xdot, ydot, zdot);
  // Angles go in as yaw, pitch, roll, and the rates below keep the same order, hence r, q, p.
  SetYPR(psi, theta, phi);
  SetRotationRates(r, q, p);
  SetVt(vt);
  SetKias(vcas);
  CalcTransformMatrix(this);
}

void MissileClass::Launch(SimTargetEntry* target) {
  ReferenceParent();
  groundLaunch = parent != nullptr && (parent->OnGround() || parent->IsGroundVehicle());
  ifd = std::make_unique<MissileFlightState>();
  LaunchInit();
  if (inputData == nullptr || mass <= 0.0f) {
    // Nothing can be flown without a mass: the flight ends at once.
    if (!weightWarned) LogPrint(LogCat::weapon, LogLevel::warn, "Missile: 0x%X has no mass in its data; not flown", Id().num);
    weightWarned = true;
  }
  CommandGuide();
  SimTargetEntry* chosen = target;
  // The caller's target counts only while the seeker is both slaved and caged. With either flag at
  // 0, or no target given, the missile keeps the one it already holds.
  if (isSlave == 0 || isCaged == 0 || target == nullptr) chosen = targetPtr;
  if (chosen != nullptr) chosen->Reference();  // held across the drop below
  DropTarget();
  // Has to be set before SetTarget, which shares the caller's entry while Carried and copies it
  // afterwards. The drop above matters too: with targetPtr still equal to chosen, SetTarget would
  // return early and no copy would be made.
  launchState = OnRail;
  SetTarget(chosen);
  if (chosen != nullptr) chosen->Release();
  if (auto* homing = SemiActiveSeeker(); homing != nullptr && targetPtr != nullptr) {
    homing->SendTrackMsg(targetPtr, RadarClass::kLaunch, 0);
  }
  if (inputData != nullptr && inputData->displayType != 4) {
    // display may point at the object ownDisplay holds, so it is cleared before that object is
    // destroyed.
    display = nullptr;
    ownDisplay.reset();
  }
}

// The missile holds one reference on its current entry, given back here on a change or in
// DropTarget. Passing the entry already held does nothing; passing null just releases.
void MissileClass::SetTarget(SimTargetEntry* entry) {
  if (entry == targetPtr) return;
  if (targetPtr != nullptr) {
    targetPtr->Release();
    targetPtr = nullptr;
  }
  if (entry == nullptr) return;
  SimTargetEntry* kept = launchState != Carried ? entry->Copy() : entry;
  kept->Reference();
  targetPtr = kept;
  // Back to the largest float, so that no figure from the previous target carries over to the new
  // one.
  ricept = kNoMiss;
  // Null when the entry's object is not a sim object; such a target is kept but gets no
  // incoming-missile notice.
  auto* object = dynamic_cast<SimBaseClass*>(kept->BaseData());
  if (isActive != 0 && object != nullptr) object->SetIncomingMissile(this);
  if (launchState != InFlight && sensorCount > 0) sensorArray[0]->SetDesiredTarget(kept);
}

void MissileClass::DropTarget() { DropTarget(SeekerType()); }

void MissileClass::DropTarget(int seeker) {
  // The unlock message names the target, so it must go out before the release below.
  if (auto* homing = SemiActiveSeeker(seeker); homing != nullptr && targetPtr != nullptr) {
    homing->SendTrackMsg(targetPtr, RadarClass::kUnlock, 0);
  }
  if (targetPtr != nullptr) {
    targetPtr->Release();
    targetPtr = nullptr;
  }
  if (sensorCount > 0) sensorArray[0]->SetDesiredTarget(nullptr);
}

RadarHomingClass* MissileClass::HomingSeeker() const {
  return sensorCount > 0 ? dynamic_cast<RadarHomingClass*>(sensorArray[0].get()) : nullptr;
}

RadarHomingClass* MissileClass::SemiActiveSeeker() const { return SemiActiveSeeker(SeekerType()); }

RadarHomingClass* MissileClass::SemiActiveSeeker(int seeker) const {
  // Types 1 and 8 also carry a radar-homing seeker, but get null here and so send no launch or
  // unlock messages.
  return seeker == 6 || seeker == 7 ? HomingSeeker() : nullptr;
}

void MissileClass::ClearIlluminator() {
  if (RadarHomingClass* homing = HomingSeeker(); homing != nullptr) homing->SetIlluminator(nullptr);
}

void MissileClass::SetIlluminator(VuEntity* launcher) {
  if (RadarHomingClass* homing = HomingSeeker(); homing != nullptr) homing->SetIlluminator(launcher);
}

// Stores a fixed point: px 1000 with dx 50 gives targetX 1050, and the zero velocity keeps it from
// being carried forward.
void MissileClass::HoldAimPoint(float px, float py, float pz, float dx, float dy, float dz) {
  targetX = px + dx;
  targetY = py + dy;
  targetZ = pz + dz;
  targetDX = targetDY = targetDZ = 0.0f;
}

VuEntity* MissileClass::TargetObject() const { return targetPtr != nullptr ? targetPtr->BaseData() : nullptr; }

int MissileClass::SeekerType() const { return inputData != nullptr ? inputData->seekerType : 0; }

SimTargetEntry* MissileClass::TakeTarget(SimTargetEntry* entry) {
  SetTarget(entry);
  return targetPtr;
}

// Unlike HoldAimPoint this keeps the object's velocity as well. A null object leaves the earlier
// position and velocity untouched.
void MissileClass::KeepLastKnownTarget(const VuEntity* object) {
  if (object == nullptr) return;
  targetX = static_cast<float>(object->XPos());
  targetY = static_cast<float>(object->YPos());
  targetZ = static_cast<float>(object->ZPos());
  targetDX = object->XDelta();
  targetDY = object->YDelta();
  targetDZ = object->ZDelta();
}

int MissileClass::GetFailures() {
  if (!IsRealisticAvionics() || !g_bWeaponsFailing || gPlayerOptions.WeaponEffects != 2 || inputData == nullptr) return 0;
  float d = failureDraw;
  if (d >= 1.0f) d -= 1.0f;
  const float reliability = inputData->reliability;
  int result = 0;
  // The unreliable share is split in half. With reliability 0.9, a draw up to 0.9 works, one above
  // 0.9 and up to about 0.95 gives FAIL_DETONATE, and a higher one FAIL_GUIDE.
  if (reliability < d) result = d > reliability + (1.0f - reliability) / 2.0f ? FAIL_GUIDE : FAIL_DETONATE;
  if (failureDraw < 1.0f) {
    if (result != 0) {
      LogPrint(LogCat::missile, LogLevel::trace, "Missile: 0x%X (%s), failure %s %s\n", Id().num, "UNKNOWN",
                result == FAIL_GUIDE ? "FAIL_GUIDE" : "", result == FAIL_DETONATE ? "FAIL_DETONATE" : "");
    }
    // Adding 1 marks the draw as already logged, and the subtraction above undoes it: 0.97 is
    // stored as 1.97 and read as 0.97 on later calls.
    failureDraw += 1.0f;
  }
  return result;
}

float MissileClass::CalcRangeToTarget() const {
  // kNoRange stands for no target, but the real distance is not capped, so a far target can give a
  // larger value.
  if (targetPtr == nullptr || targetPtr->BaseData() == nullptr) return kNoRange;
  const VuEntity* t = targetPtr->BaseData();
  const float dx = static_cast<float>(t->XPos()) - x;
  const float dy = static_cast<float>(t->YPos()) - y;
  const float dz = static_cast<float>(t->ZPos()) - z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Returns a started missile as a raw pointer, or null when the weapon has no type id. Country,
// rack slot and parent are filled in before Start runs.
SimWeapon* CreateMissile(SimVehicleClass* vehicle, int weaponId, int rackSlot) {
  const uint16_t typeId = WeaponTypeIdOf(weaponId);
  if (typeId == 0) return nullptr;
  auto* missile = new MissileClass(typeId);
  if (vehicle != nullptr) missile->SetCountry(vehicle->GetCountry());
  missile->SetFlagNoDirty(kMissileFlag);
  missile->rackSlot = rackSlot;
  missile->parent = vehicle;
  missile->Start();
  return missile;
}

VuEntity* CreateMissileFromStream(uint16_t, uint16_t size, const uint8_t* data) {
  if (data == nullptr) return nullptr;
  platform::ByteReader stream(data, size);
  auto* missile = new MissileClass(stream);
  // The constructor cannot return an error, so the stream is asked afterwards. A missile from a
  // bad record is deleted before Start, when it has neither seekers nor target to let go.
  if (stream.Failed()) {
    delete missile;
    return nullptr;
  }
  missile->Start();
  return missile;
}
