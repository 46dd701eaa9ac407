/*
 * Builds a weapon from a type or a saved record, writes it back, and manages its hold on the
 * parent vehicle. Both constructors and InitData go through InitLocalData, which resets the local
 * fields and derives the squared lethal radius from class data and the player's weapon-effects
 * setting. ReferenceParent and DropParentReference pair up through parentReferenced; sleep, death
 * and destruction all use the latter, which does nothing when no reference is held.
 */
#include "sim/weapons/SimWeapon.h"

#include "app/PlayerOptions.h"
#include "platform/ByteCursor.h"
#include "sim/weapons/WeaponData.h"
#include "vortlib/classtable/ClassData.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEntity.h"

SimWeapon::SimWeapon(uint16_t typeId) : SimMoverClass(typeId) {
  SetEntityKind(EntityKind::weapon);
  InitLocalData();
}

SimWeapon::SimWeapon(platform::ByteReader& stream) : SimMoverClass(stream) {
  SetEntityKind(EntityKind::weapon);
  // Must come before the parent is looked up, because it sets parent to null.
  InitLocalData();
  VU_ID parentId;
  parentId.creator = stream.U32();
  parentId.num = stream.U32();
  if (stream.Failed() || parentId == vuNullId || vuDatabase == nullptr) return;
  parent = dynamic_cast<SimBaseClass*>(vuDatabase->Find(parentId));
}

SimWeapon::~SimWeapon() { DropParentReference(); }

int SimWeapon::SaveSize() const { return SimMoverClass::SaveSize() + kParentIdSize; }

int SimWeapon::Save(platform::ByteWriter& out) const {
  const int head = SimMoverClass::Save(out);
  // Zero from the base means failure, so the parent id is not written either.
  if (head == 0) return 0;
  const VU_ID parentId = parent != nullptr ? parent->Id() : vuNullId;
  out.U32(parentId.creator);
  out.U32(parentId.num);
  return out.Failed() ? 0 : head + kParentIdSize;
}

void SimWeapon::Sleep() {
  DropParentReference();
  SimMoverClass::Sleep();
}

int SimWeapon::GetRadarType() const {
  const WeaponClassData* data = WeaponDataOfType(Type());
  return data != nullptr ? data->RadarType : 0;
}

void SimWeapon::InitData() {
  SimMoverClass::InitData();
  InitLocalData();
}

void SimWeapon::SetDead(bool dead) {
  if (dead) DropParentReference();
  SimMoverClass::SetDead(dead);
}

void SimWeapon::Start() { SimMoverClass::Init(nullptr); }

void SimWeapon::InitLocalData() {
  rackSlot = -1;
  nextOnStation = nullptr;
  parent = nullptr;
  shooterPilotSlot = kNoShooterSlot;
  parentReferenced = 0;
  launchMode = 0;
  const WeaponClassData* data = WeaponDataOfType(Type());
  const float r = data != nullptr ? LethalRadius(data->BlastRadius, data->DamageType, gPlayerOptions.WeaponEffects) : 0.0f;
  lethalRadiusSq = r * r;
}

void SimWeapon::ReferenceParent() {
  if (parentReferenced != 0 || parent == nullptr) return;
  VuReferenceEntity(parent);
  parentReferenced = 1;
}

void SimWeapon::DropParentReference() {
  if (parentReferenced == 0) return;
  SimBaseClass* const held = parent;
  // Both fields are cleared before the release, so a nested call triggered by it finds nothing
  // left to drop.
  parentReferenced = 0;
  parent = nullptr;
  VuDeReferenceEntity(held);
}

float LethalRadius(int blastRadius, int damageType, int weaponEffects) {
  float r = static_cast<float>(blastRadius);
  if (damageType == SimWeapon::NuclearDam) r *= 3.0f;
  // A blast radius of 100 gives 150 at setting 1, 200 at setting 0 and 100 otherwise; nuclear
  // damage triples each.
  if (weaponEffects == 1) r *= 1.5f;
  if (weaponEffects == 0) r *= 2.0f;
  return r;
}
