#pragma once
// Combat messages: damage, weapon fire, missile endgame, death and ejection (sim family), and the
// campaign's weapon fire between units (campaign family; its class fields come first and the
// 12-byte head after them).
//
// Damage (22) applies a hit to an entity on the machine that owns it; Death (47) spreads a kill;
// Weapon Fire (23) announces a shot. Their bodies follow; a received Damage or Death message about
// a sim object is handed to the sim (SetCombatMessageHooks), which runs the object's damage or
// death routine. A Damage message whose damage kind is not one of the eleven, or that names a
// weapon type outside the class table, is refused with a log line naming its sender. The rest of
// their processing (the campaign's side, the evaluation, scoring and radio calls) and the
// Missile Endgame and Eject bodies are not built yet: those carry their class fields as bytes
// (CatalogueMessage.h).
//
// Damage, class fields behind the 12-byte head (ids number first, then creator):
// Offset  Size  Field
//      0     4  damage kind (DamageKind below, unsigned)
//      4     4  strength (float)
//      8     4  random factor (float)
//     12     8  damaged entity
//     20     2  its campaign id (signed)
//     22     1  its pilot slot (255 when not a sim mover)
//     23     2  its type id
//     25     1  its country
//     26     8  shooter
//     34     2  shooter's campaign id (signed)
//     36     1  shooter's pilot slot (255 for a campaign entity or a weapon)
//     37     2  shooter's type id
//     39     1  shooter's country
//     40     2  weapon's type id
//     42     8  weapon entity (the shooter for campaign fire, null for collisions)
//     50     1  1
//
// Death, class fields:
// Offset  Size  Field
//      0     4  0
//      4     4  damage kind (10 when the pilot ejected)
//      8     4  the dead vehicle's final strength ratio (float)
//     12    38  dead entity, killer and weapon as Damage's offsets 12 to 49
//
// Weapon Fire, class fields:
// Offset  Size  Field
//      0     4  weapon kind: 0 gun, 1 missile, 2 to 6 other stores
//      4     8  shooter
//     12     2  shooter's campaign id (signed)
//     14     1  shooter's pilot slot
//     15     2  shooter's type id
//     17     1  owner country of the shooter's campaign object
//     18     2  weapon's type id
//     20     8  the weapon's id; for a gun a burst number (32-bit, 0 when the trigger is released)
//               and 32-bit 0
//     28     8  target (null for none)
//     36    12  three floats of a firing gun's tracer state; 0 otherwise
//     48     4  not set
#include <cstdint>

#include "vortlib/messages/CatalogueMessage.h"
#include "vortlib/messages/VortanMessage.h"

namespace DamageKind {
enum : uint32_t {
  BulletDamage = 0, MissileDamage = 1, CollisionDamage = 2, BombDamage = 3, FODDamage = 4, GroundCollisionDamage = 5,
  ObjectCollisionDamage = 6, FeatureCollisionDamage = 7, DebrisDamage = 8, ProximityDamage = 9, OtherDamage = 10,
};
inline constexpr uint32_t kCount = 11;
}  // namespace DamageKind

// The entity fields of a damage or death message: who was hit, who fired, with what.
struct CombatParties {
  VU_ID dEntityID;
  int16_t dCampID = 0;
  uint8_t dPilotID = 255;
  uint16_t dIndex = 0;
  uint8_t dSide = 0;
  VU_ID fEntityID;
  int16_t fCampID = 0;
  uint8_t fPilotID = 255;
  uint16_t fIndex = 0;
  uint8_t fSide = 0;
  uint16_t fWeaponID = 0;
  VU_ID fWeaponUID;

  template <class Io>
  void Fields(Io& io) {
    RawIdField(io, dEntityID);
    io.S16(dCampID);
    io.U8(dPilotID);
    io.U16(dIndex);
    io.U8(dSide);
    RawIdField(io, fEntityID);
    io.S16(fCampID);
    io.U8(fPilotID);
    io.U16(fIndex);
    io.U8(fSide);
    io.U16(fWeaponID);
    RawIdField(io, fWeaponUID);
  }
};

class DamageMsg : public VuFieldsMessage<DamageMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 22;

  DamageMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  DamageMsg(VU_ID senderId, VU_ID targetId);

  int Process(bool flush) override;
  // Whether the message's kind and weapon type index what they name (false: logged, refused).
  bool InRange() const;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.U32(damageType);
    io.F32(damageStrength);
    io.F32(damageRandomFact);
    parties.Fields(io);
    io.U8(lastByte);
  }

  uint32_t damageType = DamageKind::OtherDamage;
  float damageStrength = 0.0f;
  float damageRandomFact = 0.0f;
  CombatParties parties;
  uint8_t lastByte = 1;
};

class DeathMsg : public VuFieldsMessage<DeathMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 47;

  DeathMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  DeathMsg(VU_ID senderId, VU_ID targetId);

  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.U32(firstWord);
    io.U32(damageType);
    io.F32(deadValue);
    parties.Fields(io);
  }

  uint32_t firstWord = 0;
  uint32_t damageType = DamageKind::OtherDamage;
  float deadValue = 0.0f;
  CombatParties parties;
};

class WeaponFireMsg : public VuFieldsMessage<WeaponFireMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 23;

  WeaponFireMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  WeaponFireMsg(VU_ID senderId, VU_ID targetId);

  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.U32(weaponKind);
    RawIdField(io, fEntityID);
    io.S16(fCampID);
    io.U8(fPilotID);
    io.U16(fIndex);
    io.U8(fSide);
    io.U16(fWeaponID);
    RawIdField(io, fWeaponUID);
    RawIdField(io, targetId);
    for (float& value : gunData) io.F32(value);
    io.Reserved(4);
  }

  uint32_t weaponKind = 0;
  VU_ID fEntityID;
  int16_t fCampID = 0;
  uint8_t fPilotID = 0;
  uint16_t fIndex = 0;
  uint8_t fSide = 0;
  uint16_t fWeaponID = 0;
  // For a gun: num is the burst number, creator 0.
  VU_ID fWeaponUID;
  VU_ID targetId;
  float gunData[3] = {};
};

class MissileEndMsg : public UnbuiltGameMessage<43> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class EjectMsg : public UnbuiltGameMessage<64> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

// What the sim does with a damage or death message about one of its objects.
struct CombatMessageHooks {
  void (*damageSimEntity)(VuEntity* entity, const DamageMsg& message) = nullptr;
  void (*deathSimEntity)(VuEntity* entity, const DeathMsg& message) = nullptr;
};
void SetCombatMessageHooks(const CombatMessageHooks& hooks);

class CampWeaponFireMsg : public UnbuiltGameMessage<24> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};
