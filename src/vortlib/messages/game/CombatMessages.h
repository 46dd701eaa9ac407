#pragma once
// Combat messages: damage, weapon fire, missile endgame, death and ejection (sim family), and the
// campaign's weapon fire between units (campaign family; its class fields come first and the
// 12-byte head after them).
//
// Damage (22) applies a hit to an entity on the machine that owns it: a sim object's damage
// routine, or for a campaign entity the campaign's damage routine. Weapon Fire (23) announces a
// shot so that every machine shows it and warns the target: a remote gun's tracers, the shooter's
// and a friendly target's radio calls, the evaluation's shot records, the incoming missile and the
// hold state of the start of a flight. Missile Endgame (43) draws how a missile or bomb ended
// (MissileEndgame.cpp). Death (47) runs the dead object's death routine and the campaign's kill
// scoring, and the killer may say so on the radio. Eject (64) records the fate of the pilot.
// Campaign Weap Fire (24) carries one engagement of a unit against a campaign entity; its work is
// the campaign's (MessageHooks.h).
//
// Refused, with a log line naming the type and the sender, and nothing changed: a Damage message
// whose damage kind is not one of the eleven or whose weapon type lies outside the class table; a
// Death or Eject message from another machine than the owner of the dead or ejecting entity; a
// Campaign Weap Fire message whose weapons lie outside the weapon records. Slots from the wire are
// used only within their range (0..3 for pilots, 0..15 for vehicles); any other value counts as
// none (255).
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
//      0     4  0 (the sim writes 1 for an aircraft that died on the ground)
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
//     48     4  not used (written as zero)
//
// Missile Endgame, class fields:
// Offset  Size  Field
//      0     8  target (null for none)
//      8     2  target's campaign id (signed, 0 for none)
//     10     1  0
//     11     1  target's vehicle slot when it is a sim entity, else 0
//     12     2  target's type id (0 for none)
//     14     1  a byte of the target's sim state
//     15     8  launcher
//     23     2  launcher's campaign id (signed)
//     25     1  launcher's pilot slot when it is a sim entity, else 0
//     26     1  not used (written as zero)
//     27     2  launcher's type id
//     29     1  a byte of the launcher's sim state
//     30     4  end state of the missile or bomb (MissileEnd below)
//     34     8  the missile or bomb
//     42    12  end position x, y, z (floats, feet, z down)
//     54    12  velocity at the end (floats, feet per second)
//     66     1  ground type at the end point when the weapon ended on the ground, else 255
//     67     2  the missile's type id
//
// Eject, class fields:
// Offset  Size  Field
//      0     8  ejecting aircraft
//      8     8  its campaign flight
//     16     2  the flight's campaign id (signed)
//     18     1  the aircraft's pilot slot
//     19     1  1 when another entity had hit the aircraft, else 0
//
// Campaign Weap Fire, the whole body (the head last):
// Offset  Size  Field
//      0     8  shooter (a unit)
//      8     8  weapon entity or null
//     16    16  eight weapon record indices (signed); the list ends at the first 0
//     32     8  shots of each weapon; the list also ends at the first 0
//     40     1  shooter's pilot slot (255 unknown)
//     41     1  target's pilot or vehicle slot (255 unknown)
//     42     2  n, the length of the damage data
//     44     n  damage data for the target's campaign damage routine
//   44+n    12  the head (entity id = the target, family)
#include <cstdint>
#include <memory>
#include <vector>

#include "vortlib/messages/base/VortanMessage.h"

class VortanEntity;

namespace DamageKind {
enum : uint32_t {
  BulletDamage = 0, MissileDamage = 1, CollisionDamage = 2, BombDamage = 3, FODDamage = 4, GroundCollisionDamage = 5,
  ObjectCollisionDamage = 6, FeatureCollisionDamage = 7, DebrisDamage = 8, ProximityDamage = 9, OtherDamage = 10,
};
inline constexpr uint32_t kCount = 11;
}  // namespace DamageKind

// The end states of a missile or bomb that the endgame tells apart.
namespace MissileEnd {
enum : uint32_t { hit = 1, groundHit = 7, bombHit = 10, bombImpact = 11 };
}

inline constexpr uint8_t kNoSlot = 255;
// A pilot slot (0..3) or vehicle slot (0..15) from the wire; anything else is none.
inline uint8_t PilotSlotOrNone(uint8_t slot) { return slot < 4 ? slot : kNoSlot; }
inline uint8_t VehicleSlotOrNone(uint8_t slot) { return slot < 16 ? slot : kNoSlot; }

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

 private:
  // Step 5: the killer may tell of the kill on the radio.
  void KillCall(VortanEntity* dead, VortanEntity* killer) const;
};

class WeaponFireMsg : public VuFieldsMessage<WeaponFireMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 23;
  // The radio calls of a shot: a launch with its range band, a weapon released, friendly fire.
  static constexpr uint16_t kLaunchRangeCall = 247;
  static constexpr uint16_t kWeaponCall = 73;
  static constexpr uint16_t kFriendlyFireCall = 251;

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

 private:
  void ShooterCalls(VortanEntity* shooter, VortanEntity* target) const;
  void FriendlyFireCall(VortanEntity* shooter, VortanEntity* target) const;
  void ShotsAtPlayers(VortanEntity* target) const;
};

// The player's own weapon calls: a call whose speaker is the local player's vehicle is dropped
// unless this is on (off at start).
void SetPlayerWeaponCalls(bool on);
// The range band of a launch call by the distance in feet: 1 below 5 nautical miles, 2 up to 15,
// 3 beyond.
int LaunchRangeBand(float feet);

class MissileEndMsg : public VuFieldsMessage<MissileEndMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 43;
  static constexpr uint8_t kInAir = 255;

  MissileEndMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  MissileEndMsg(VU_ID senderId, VU_ID targetId);

  // Nothing (0) while the sim is not running; else draws the end here (MissileEndgame.cpp).
  int Process(bool flush) override;
  // The effects and sounds of the end, without the sim test and the counter.
  void DrawEnd();

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, targetId);
    io.S16(targetCampId);
    io.U8(zeroByte);
    io.U8(targetSlot);
    io.U16(targetType);
    io.U8(targetState);
    RawIdField(io, launcherId);
    io.S16(launcherCampId);
    io.U8(launcherSlot);
    io.Reserved(1);
    io.U16(launcherType);
    io.U8(launcherState);
    io.U32(endState);
    RawIdField(io, missileId);
    io.F32(x);
    io.F32(y);
    io.F32(z);
    io.F32(vx);
    io.F32(vy);
    io.F32(vz);
    io.U8(groundType);
    io.U16(missileType);
  }

  VU_ID targetId;
  int16_t targetCampId = 0;
  uint8_t zeroByte = 0;
  uint8_t targetSlot = 0;
  uint16_t targetType = 0;
  uint8_t targetState = 0;
  VU_ID launcherId;
  int16_t launcherCampId = 0;
  uint8_t launcherSlot = 0;
  uint16_t launcherType = 0;
  uint8_t launcherState = 0;
  uint32_t endState = 0;
  VU_ID missileId;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  float vx = 0.0f, vy = 0.0f, vz = 0.0f;
  uint8_t groundType = kInAir;
  uint16_t missileType = 0;
};

class EjectMsg : public VuFieldsMessage<EjectMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 64;

  EjectMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  EjectMsg(VU_ID senderId, VU_ID targetId);

  // 0 always; a known flight's pilot gets the status (EjectStatus) and the evaluation hears of it.
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, ejectedId);
    RawIdField(io, flightId);
    io.S16(flightCampId);
    io.U8(pilotSlot);
    io.U8(hadLastShooter);
  }

  VU_ID ejectedId;
  VU_ID flightId;
  int16_t flightCampId = 0;
  uint8_t pilotSlot = 0;
  uint8_t hadLastShooter = 0;
};

// A damage message about a vehicle that hit the ground, to the target with loopback: cause 5 with
// the strength and random factor 0, the shooter the entity that last hit the vehicle (the vehicle
// itself when there is none or that is an ejected pilot), the weapon type the vehicle's type and no
// weapon entity. The local player's collisions count in the player's statistics.
std::unique_ptr<DamageMsg> BuildGroundCollisionDamage(VortanEntity* vehicle, float strength, VuTargetEntity* target);

// The fate of an ejected pilot (PilotStatus of the squadron): returning (3) over his own team's
// ground, else missing (2), or returning when (flight campaign id + pilot slot) is divisible by 3.
int EjectStatus(int cellOwnerTeam, int flightTeam, int flightCampId, int pilotSlot);

class CampWeaponFireMsg : public VuFieldsMessage<CampWeaponFireMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 24;
  static constexpr int kWeapons = 8;

  // Everything zero, both slots 255, no weapon entity and no data.
  CampWeaponFireMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  CampWeaponFireMsg(VU_ID senderId, VU_ID targetId);

  // -1 when the target or the shooter is missing or the shooter is no unit; otherwise the
  // campaign's answer (MessageHooks.h).
  int Process(bool flush) override;
  // Whether every listed weapon (up to the first 0) lies within the weapon records.
  bool WeaponsInRange() const;
  // The number of weapons listed: those before the first 0 weapon or 0 shot count.
  int WeaponCount() const;

  // The head comes last.
  template <class Io>
  void Fields(Io& io) {
    RawIdField(io, shooterId);
    RawIdField(io, weaponId);
    for (int16_t& weapon : weapons) io.S16(weapon);
    for (uint8_t& count : shots) io.U8(count);
    io.U8(shooterSlot);
    io.U8(targetSlot);
    uint16_t length = static_cast<uint16_t>(data.size());
    io.U16(length);
    io.SizedBytes(data, length);
    VortanMessage::Fields(io);
  }

  VU_ID shooterId;
  VU_ID weaponId;
  int16_t weapons[kWeapons] = {};
  uint8_t shots[kWeapons] = {};
  uint8_t shooterSlot = kNoSlot;
  uint8_t targetSlot = kNoSlot;
  std::vector<uint8_t> data;
};

// The target's owner tells the whole game (with loopback) what an attack did: a message from
// `targetId` carrying the attack's shooter, weapon entity, weapons, shots, slots and its `data`,
// which the owner has filled with the damage report. Nothing is sent while no game exists.
void SendCampWeaponFireResult(const CampWeaponFireMsg& attack, VU_ID targetId);
