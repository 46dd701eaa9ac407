// BombClass: creation on a station and from another machine's record, the life cycle, release
// and the target.
#include "sim/weapons/Bomb.h"

#include <cmath>

#include "platform/ByteCursor.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimGeometry.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/weapons/Decoys.h"
#include "sim/weapons/WeaponData.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/base/VuEntityType.h"

namespace {

constexpr int32_t kWeaponSimFlag = 0x100000;
constexpr uint8_t kClusterBit = 0x10;
constexpr int kReleaseSound = 3;
constexpr int kKindSize = 4;

}  // namespace

BombClass::BombClass(uint16_t typeId, int32_t kind) : SimWeapon(typeId), bombKind(kind) {}

// The base reads its part of the record first, then the kind follows. On a short record the
// constructor stops early and leaves it to CreateBombFromStream to delete the object. A copy of
// another machine's bomb takes its parent's attitude here, as Release does on the owning machine.
BombClass::BombClass(platform::ByteReader& stream) : SimWeapon(stream) {
  bombKind = static_cast<int32_t>(stream.U32());
  if (stream.Failed()) return;
  if (parent != nullptr && !IsLocal()) {
    ReferenceParent();
    SetYPR(parent->Yaw(), parent->Pitch(), parent->Roll());
    bombFlags |= kReleasedThisFrame;
  }
}

// Gives back the reference held on the target; SetTarget accepts null even for a dead bomb.
BombClass::~BombClass() { SetTarget(nullptr); }

int BombClass::SaveSize() const { return SimWeapon::SaveSize() + kKindSize; }

// Returns the bytes written, or 0 on failure. The decoy flags override bombKind, and the flare
// flag is tested last, so it wins if both are set. The size must agree with SaveSize.
int BombClass::Save(platform::ByteWriter& out) const {
  const int head = SimWeapon::Save(out);
  if (head == 0) return 0;
  int32_t kind = bombKind;
  if ((bombFlags & kChaffFlag) != 0) kind = kChaff;
  if ((bombFlags & kFlareFlag2) != 0) kind = kFlare;
  out.U32(static_cast<uint32_t>(kind));
  return out.Failed() ? 0 : head + kKindSize;
}

// The early return keeps a second call from building the extras and the drawable twice.
void BombClass::Wake() {
  if (IsAwake()) return;
  ExtraSetup();
  CreateDrawable();
  SimWeapon::Wake();
}

void BombClass::Sleep() {
  CleanupExtras();
  DropParentReference();
  SimWeapon::Sleep();
}

// Clears bombFlags, so it has to run before Start, which sets kLaserGuided there.
void BombClass::InitData() {
  SimWeapon::InitData();
  guidedVelocity[0] = guidedVelocity[1] = guidedVelocity[2] = 0.0f;
  burstAltitude = burstHeight = dragFactor = 0.0f;
  releaseTime_ = 0;
  bombFlags = 0;
  SetFlagNoDirty(kWeaponSimFlag);
}

void BombClass::Init(const SimInitData* creationData) {
  if (creationData == nullptr) Start();
}

// Exec calls Guide only for a bomb that got kLaserGuided here from its class table entry.
void BombClass::Start() {
  SimWeapon::Start();
  const VuEntityType* entry = EntityType();
  if (entry != nullptr && entry->classInfo[3] == 2) bombFlags |= kLaserGuided;
}

// Fills the rotation rows from the velocity instead of the pitch angle: (300, 0, 400) gives h =
// 0.6 and s = 0.8. The heading comes from Yaw(), so SetYPR must run first, as in BallisticStep.
// Roll is left out, which keeps row 1 level.
void BombClass::CalcOrientation() {
  const float vx = XDelta(), vy = YDelta(), vz = ZDelta();
  const float speed = std::sqrt(vx * vx + vy * vy + vz * vz);
  // At rest the attitude stays as it is.
  if (speed <= 0.0f) return;
  const float h = std::sqrt(vx * vx + vy * vy) / speed, s = vz / speed;
  const float cy = std::cos(Yaw()), sy = std::sin(Yaw());
  float (*m)[3] = DmxRows();
  m[0][0] = h * cy, m[0][1] = h * sy, m[0][2] = -s;
  m[1][0] = -sy, m[1][1] = cy, m[1][2] = 0.0f;
  m[2][0] = s * cy, m[2][1] = s * sy, m[2][2] = h;
}

// Until this call XPos, YPos and ZPos still hold the last frame's position, which GroundTest needs
// to step back to the ground.
void BombClass::ApplyNewPosition() { SetPosition(newX, newY, newZ); }

void BombClass::UpdateModelSwitch() {
  if (gSimElapsedMs.load() - releaseTime_ > kNoDragTime && SwitchCount() > 0) SetSwitch(0, 1);
}

// The bomb holds one reference on its target. Setting the same entry again changes nothing, and
// the new entry is referenced before the old one is released. A dead bomb takes no new target but
// can still drop its old one.
void BombClass::SetTarget(SimTargetEntry* entry) {
  if (entry != nullptr && IsDead()) return;
  if (entry == target_) return;
  if (entry != nullptr) entry->Reference();
  if (target_ != nullptr) target_->Release();
  target_ = entry;
}

// A null target keeps the one set earlier. With a parent, the first Exec afterwards only clears
// kReleasedThisFrame, so the bomb stays one frame at the release point. Without one, the heading
// follows the velocity: (0, 500) gives 1.57 radians.
void BombClass::Release(const float position[3], const float velocity[3], float drag, SimTargetEntry* target) {
  if (target != nullptr) SetTarget(target);
  if (parent != nullptr) {
    bombFlags |= kReleasedThisFrame;
    ReferenceParent();
    SetYPR(parent->Yaw(), parent->Pitch(), parent->Roll());
  } else {
    SetYPR(std::atan2(velocity[1], velocity[0]), 0.0f, 0.0f);
  }
  newX = position[0], newY = position[1], newZ = position[2];
  dragFactor = drag;
  if (drag >= 1.0f) bombFlags |= kHighDrag;
  SetPosition(newX, newY, newZ);
  CalcTransformMatrix(this);
  SetDelta(velocity[0], velocity[1], velocity[2]);
  SetRotationRates(0.0f, 0.0f, 0.0f);
  simhook::PlaySfxAt(kReleaseSound, newX, newY, newZ);
  const WeaponClassData* data = WeaponDataOfType(Type());
  // A burst altitude set before the release survives only for a type whose data carries
  // kClusterBit; with 0, GroundTest never opens the bomb.
  if (burstAltitude > 0.0f && (data == nullptr || (data->Flags & kClusterBit) == 0)) burstAltitude = 0.0f;
  struckFeature = nullptr;
  craterSlot = -1;
  craterObjective = vuNullId;
  // The drag, the arming delay, the burst delay and the model switch are all timed from here.
  releaseTime_ = gSimElapsedMs.load();
}

// Returns null when the weapon id has no type. The vehicle may be null; its reference is not taken
// here but in Release.
SimWeapon* CreateBomb(SimVehicleClass* vehicle, int weaponId, int rackSlot) {
  const uint16_t typeId = WeaponTypeIdOf(weaponId);
  if (typeId == 0) return nullptr;
  auto* bomb = new BombClass(typeId);
  if (vehicle != nullptr) bomb->SetCountry(vehicle->GetCountry());
  bomb->SetFlagNoDirty(kWeaponSimFlag);
  bomb->rackSlot = rackSlot;
  bomb->parent = vehicle;
  bomb->Start();
  return bomb;
}

// The class table entry of the type, not the kind in the record, picks the class to build; a type
// without an entry becomes a plain bomb. Null data or a record that ends early gives null.
VuEntity* CreateBombFromStream(uint16_t type, uint16_t size, const uint8_t* data) {
  if (data == nullptr) return nullptr;
  platform::ByteReader stream(data, size);
  const ClassTableEntry* entry = GetClassEntry(type);
  const int kind = entry != nullptr ? DecoyKindOf(entry->vuClassData.classInfo) : BombClass::kBomb;
  BombClass* bomb = kind == BombClass::kChaff   ? new ChaffClass(stream)
                    : kind == BombClass::kFlare ? static_cast<BombClass*>(new FlareClass(stream))
                                                : new BombClass(stream);
  if (stream.Failed()) {
    delete bomb;
    return nullptr;
  }
  bomb->Start();
  return bomb;
}
