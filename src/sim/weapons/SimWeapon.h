#pragma once
// SimWeapon: the base of every weapon that exists as a sim object (missiles, bombs with their chaff
// and flares, guns). On the mover it keeps the vehicle that carries or fired the weapon, the
// weapon's place on its station's chain and rack, its lethal radius, and the one path by which a
// weapon's burst damages others (SendDamageMessage).
//
// The parent: a weapon hanging on a station holds no reference on its parent; from launch on
// (parentReferenced set) it holds one, so the parent cannot vanish under it. Whoever clears
// parentReferenced also drops that reference and nulls parent (Sleep, SetDead, the kinds' release
// paths).
//
// The record: the mover's, then the parent's id (8 bytes: creator, then number; the null id when
// there is none), so the saved size always equals SaveSize. A record whose parent is unknown gives
// a weapon without parent.
//
// Sim loop thread only.
#include <cstdint>

#include "sim/core/objects/SimMover.h"

class DamageMsg;

class SimWeapon : public SimMoverClass {
 public:
  static constexpr int kParentIdSize = 8;
  static constexpr uint8_t kNoShooterSlot = 255;
  // Weapon class damage types.
  enum WeaponDamage : int32_t { NoDamage = 0, ProximityDam = 5, NuclearDam = 9 };

  explicit SimWeapon(uint16_t typeId);
  explicit SimWeapon(platform::ByteReader& stream);
  ~SimWeapon() override;

  int SaveSize() const override;
  int Save(platform::ByteWriter& out) const override;
  using SimMoverClass::Save;

  void Sleep() override;
  bool IsWeapon() const override { return true; }
  bool IsMover() const override { return true; }
  int GetRadarType() const override;
  void InitData() override;
  void SetDead(bool dead) override;
  // The weapon's own set-up once its type and parent are known.
  virtual void Start();

  void InitLocalData();
  // Damages the target of a burst rangeSq square feet away (0: a direct hit), as a damage message
  // of the type, or of ProximityDamage outside the certain zone; missiles and bombs are never hit.
  void SendDamageMessage(SimBaseClass* target, float rangeSq, int damageType);

  // The strength, random value, type and weapon flag of a damage message of fraction f.
  void FillStrength(DamageMsg& message, float f, int damageType, int weaponEffects) const;

  SimBaseClass* Parent() const { return parent; }
  void SetParent(SimBaseClass* carrier) { parent = carrier; }
  // Takes the reference a launched weapon holds on its parent; drops it.
  void ReferenceParent();
  void DropParentReference();

  SimWeapon* nextOnStation = nullptr;
  uint8_t parentReferenced = 0;
  int32_t rackSlot = -1;
  uint8_t shooterPilotSlot = kNoShooterSlot;
  float lethalRadiusSq = 0.0f;
  SimBaseClass* parent = nullptr;
  int32_t launchMode = 0;
  // Whether the stores count the weapon as hung on its station (drawn, with its weight on the
  // airframe): set when the stores' graphics are added, cleared when released or taken away.
  bool shownOnStation = false;
};

// The lethal radius (feet) of a weapon class's blast radius and damage type at a weapon-effects
// setting (0, 1 or 2).
float LethalRadius(int blastRadius, int damageType, int weaponEffects);
// The damage fraction f of a burst rangeSq from the target, and the certain-hit threshold at a
// weapon-effects setting.
float DamageFraction(float lethalRadiusSq, float rangeSq);
float CertainHitThreshold(int weaponEffects);
// Whether a burst of fraction f reaches its target: always at or above the threshold, else with
// probability f / 2 (one draw of the process's generator).
bool BurstReachesTarget(float f, float threshold);
