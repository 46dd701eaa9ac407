/*
 * Turns received combat messages into effects on this machine. A Process method gives up on a
 * flush, resolves the ids it carries to entities, checks them, and leaves the actual work to the
 * msghook functions. Deaths, ejections and unit engagements must also come from the owner of the
 * entity concerned before anything is changed. Radio calls about shots and kills are decided here
 * and sent as CombatCall records. An engagement between units passes through the same Process
 * twice: first as an attack without damage data, then as the result sent by
 * SendCampWeaponFireResult. The only shared state is the switch for the player's weapon calls.
 */
#include "vortlib/messages/game/CombatMessages.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/entities/GameRandom.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/GameEntityLookup.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/MessageChecks.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CombatRadio.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int kInstantAction = 1;
// One foot in nautical miles, so the 5 mile limit of the launch bands lies at about 30,377 feet.
constexpr float kFeetToNauticalMiles = 0.0001646f;
// The nose cone a gun shot at a friend must lie in for the friendly-fire call, radians.
constexpr float kGunConeHalfAngle = 0.1745329f;
// The largest signed 16-bit value, put in the first word of calls that have no argument to give.
constexpr int16_t kNoData = 0x7FFF;
constexpr uint16_t kOtherStoreCallIndex = 887;
constexpr uint16_t kLaunchFlag = 0x800;

// Kill calls: a dead airplane, a dead unit, anything else.
constexpr uint16_t kSplashCall = 3;
constexpr uint16_t kUnitKillCall = 117;
constexpr uint16_t kKillCall = 197;
// The remainder of an id number by this gives a voice 0 to 11; a killer with id number 30 gets
// voice 6 each time.
constexpr int kVoices = 12;

// Atomic, so the setting can change on one thread while ShooterCalls reads it on another.
std::atomic<bool> gPlayerWeaponCalls{false};

// Null while there is no local session, so callers compare against the result and do not
// dereference it.
VuEntity* LocalPlayerEntity() {
  VortanSessionEntity* local = LocalSession();
  return local != nullptr ? local->PlayerEntity() : nullptr;
}

float Distance(const VuEntity* a, const VuEntity* b) {
  const double dx = b->XPos() - a->XPos(), dy = b->YPos() - a->YPos(), dz = b->ZPos() - a->ZPos();
  return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

// Whether the point lies within the half angle of the object's nose, in azimuth and in elevation
// (body axes: x forward, y right, z down).
bool WithinNoseCone(const VuEntity* object, const VuEntity* point, float halfAngle) {
  // The offset is taken relative to the object first, because the rotations below turn directions
  // about the object's own position.
  const double dx = point->XPos() - object->XPos(), dy = point->YPos() - object->YPos();
  const double dz = point->ZPos() - object->ZPos();
  const double cy = std::cos(object->Yaw()), sy = std::sin(object->Yaw());
  const double cp = std::cos(object->Pitch()), sp = std::sin(object->Pitch());
  const double cr = std::cos(object->Roll()), sr = std::sin(object->Roll());
  // World to body: yaw about z, then pitch about y, then roll about x.
  const double x1 = cy * dx + sy * dy, y1 = -sy * dx + cy * dy;
  const double bx = cp * x1 - sp * dz, z2 = sp * x1 + cp * dz;
  const double by = cr * y1 + sr * z2, bz = -sr * y1 + cr * z2;
  const double azimuth = std::atan2(by, bx);
  // z points down, so bz is negated to make up positive. The two angles are tested separately,
  // which makes the cone square in section. For a level object with yaw 0, a point 1000 ahead and
  // 100 to the right has azimuth 0.0997 and passes a half angle of 0.1745; at 200 to the right it
  // is 0.197 and fails. A point behind has an azimuth near pi and fails too.
  const double elevation = std::atan2(-bz, std::sqrt(bx * bx + by * by));
  return std::fabs(azimuth) <= halfAngle && std::fabs(elevation) <= halfAngle;
}

// Gives null for a campaign entity as well: only a sim entity is traced back to its campaign
// object.
VortanEntity* CampaignObjectOf(VortanEntity* entity) {
  return entity != nullptr && entity->IsSimEntity() ? entity->GetCampaignObject() : nullptr;
}

// Id 0 means none and is not looked up. The wire value is signed but the lookup is unsigned, so -1
// searches for 65535. An entity of another class yields null through the cast.
VortanEntity* FindCampaignEntity(int16_t campId) {
  if (campId == 0) return nullptr;
  return dynamic_cast<VortanEntity*>(msghook::FindByCampId(static_cast<uint16_t>(campId)));
}

}  // namespace

void SetPlayerWeaponCalls(bool on) { gPlayerWeaponCalls.store(on); }

// 30,000 feet is 4.94 miles and gives 1, 60,000 is 9.88 and gives 2, 100,000 is 16.46 and gives 3.
// Exactly 5 or 15 miles belongs to band 2.
int LaunchRangeBand(float feet) {
  const float miles = feet * kFeetToNauticalMiles;
  if (miles < 5.0f) return 1;
  return miles <= 15.0f ? 2 : 3;
}

// No random draw is used, so machines with the same inputs reach the same fate. Over foreign
// ground, flight id 100 with slot 2 sums to 102 and returns; with slot 1 the sum is 101 and the
// pilot is missing.
int EjectStatus(int cellOwnerTeam, int flightTeam, int flightCampId, int pilotSlot) {
  constexpr int kMissing = 2, kReturning = 3;
  if (cellOwnerTeam == flightTeam) return kReturning;
  return (flightCampId + pilotSlot) % 3 == 0 ? kReturning : kMissing;
}

// The vehicle must not be null. The caller owns the returned message and has to send it.
std::unique_ptr<DamageMsg> BuildGroundCollisionDamage(VortanEntity* vehicle, float strength, VuTargetEntity* target) {
  auto message = std::make_unique<DamageMsg>(vehicle->Id(), target, true);
  VortanEntity* shooter = FindGameEntity(vehicle->LastShooterId());
  // Blaming the vehicle itself keeps the shooter fields below filled when nobody else can be
  // credited.
  if (shooter == nullptr || shooter->IsEject()) shooter = vehicle;
  CombatParties& p = message->parties;
  p.dEntityID = vehicle->Id();
  p.dCampID = static_cast<int16_t>(vehicle->GetCampID());
  // Only movers have a pilot slot; other entities carry 255 so that receivers do not take them for
  // pilot 0.
  p.dPilotID = vehicle->IsMover() ? static_cast<uint8_t>(vehicle->GetPilotSlot()) : kNoSlot;
  p.dIndex = vehicle->Type();
  p.dSide = vehicle->GetCountry();
  p.fEntityID = shooter->Id();
  p.fCampID = static_cast<int16_t>(shooter->GetCampID());
  p.fPilotID = shooter->IsMover() ? static_cast<uint8_t>(shooter->GetPilotSlot()) : kNoSlot;
  p.fIndex = shooter->Type();
  p.fSide = shooter->GetCountry();
  // The vehicle is its own weapon here, which gives the receiver's InRange a class table type to
  // look up.
  p.fWeaponID = vehicle->Type();
  p.fWeaponUID = vuNullId;
  message->damageType = DamageKind::GroundCollisionDamage;
  message->damageStrength = strength;
  message->damageRandomFact = 0.0f;
  if (vehicle == LocalPlayerEntity()) NotBuiltYet("the player's ground-collision count");
  return message;
}

DamageMsg::DamageMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
DamageMsg::DamageMsg(VU_ID senderId, VU_ID targetId) : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

bool DamageMsg::InRange() const {
  char why[64];
  // The kind is unsigned, so this one comparison leaves exactly 0 to 10.
  if (damageType >= DamageKind::kCount) {
    // Weapon type 0 stands for no weapon and passes without a table lookup.
    std::snprintf(why, sizeof why, "damage kind %u out of range", damageType);
  } else if (parties.fWeaponID != 0 && GetClassEntry(parties.fWeaponID) == nullptr) {
    std::snprintf(why, sizeof why, "weapon type %u out of range", static_cast<unsigned>(parties.fWeaponID));
  } else {
    return true;
  }
  // Reached only with a reason in the buffer; Admit logs it and its refusal becomes the false
  // result.
  return Admit(*this, why);
}

int DamageMsg::Process(bool flush) {
  if (flush || !InRange()) return 0;
  VortanEntity* damaged = FindGameEntity(parties.dEntityID);
  // An entity unknown on this machine is no error: the message counts as handled but is left out
  // of the processed count.
  if (damaged == nullptr) return 1;
  CountProcessedMessage(kType);
  if (damaged->IsSimEntity()) {
    // The damage goes in before the evaluation hears of it. An invulnerable entity still passes
    // through the damage routine, but its hit is not scored.
    msghook::DamageSimEntity(damaged, *this);
    if (msghook::EvaluationExists() && !damaged->IsEntityFlagSet(LocalFlag::invulnerable)) {
      msghook::EvaluateDamage(*this);
    }
  } else if (damaged->IsCampaignEntity()) {
    msghook::CampaignDamage(damaged, *this);
  }
  return 1;
}

DeathMsg::DeathMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
DeathMsg::DeathMsg(VU_ID senderId, VU_ID targetId) : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int DeathMsg::Process(bool flush) {
  if (flush) return 0;
  VortanEntity* dead = FindGameEntity(parties.dEntityID);
  if (dead == nullptr) return 1;
  // Has to precede the death routine and the scoring, so that a refused message leaves both
  // untouched.
  if (!SenderOwns(*this, dead)) return Admit(*this, "not from the owner of the dead entity");
  CountProcessedMessage(kType);
  // The killer and both campaign entities may be null, for example when the killer is already
  // gone; the death is still processed.
  VortanEntity* killer = FindGameEntity(parties.fEntityID);
  VortanEntity* deadCampaign = FindCampaignEntity(parties.dCampID);
  VortanEntity* killerCampaign = FindCampaignEntity(parties.fCampID);
  // The object's own death routine runs before the campaign scores the kill, and the radio call
  // comes last.
  if (dead->IsSimEntity()) msghook::DeathSimEntity(dead, *this);
  msghook::CampaignDeath(*this, dead, deadCampaign, killer, killerCampaign);
  KillCall(dead, killer);
  return 1;
}

void DeathMsg::KillCall(VortanEntity* dead, VortanEntity* killer) const {
  // An airplane kill skips the draw through the short circuit; for other kills only a draw of 0
  // goes on.
  if (!dead->IsAirplane() && RandomInt3() != 0) return;
  if (killer == nullptr || !killer->IsAirplane()) return;
  // Relations of 4 and up count as hostile, the same border FriendlyFireCall uses, so killing a
  // friend is not boasted of.
  if (TeamRelations(killer->GetTeam(), dead->GetTeam()) <= 3) return;
  // An odd random number, half of the cases, keeps the killer silent, and a player's aircraft does
  // not speak for its player.
  if ((platform::Rand() & 1) != 0 || killer->IsEntityFlagSet(LocalFlag::flownByPlayer)) return;
  CombatCall call;
  call.speaker = killer->Id();
  VortanEntity* deadCampaign = CampaignObjectOf(dead);
  if (dead->IsAirplane()) {
    call.number = kSplashCall;
  } else if (deadCampaign != nullptr && deadCampaign->IsUnit()) {
    call.number = kUnitKillCall;
    // This call names no callsign, so it is sent at once without the flight lookup below.
    call.words[0] = kNoData;
    call.voice = static_cast<uint8_t>(msghook::PilotVoice(killer));
    SendCombatCall(call);
    return;
  } else {
    call.number = kKillCall;
  }
  FlightRadioIdentity identity;
  VortanEntity* flight = CampaignObjectOf(killer);
  // The identity is read only when the lookup succeeds; it supplies the voice, callsign and number
  // of the killer's place in the flight.
  if (flight != nullptr && msghook::FlightRadio(flight, killer->GetPilotSlot(), &identity)) {
    call.voice = static_cast<uint8_t>(identity.voice);
    call.words[0] = static_cast<int16_t>(identity.callsign);
    call.words[1] = static_cast<int16_t>(identity.callNumber);
  } else {
    // Without a flight the killer keeps one voice of its own.
    call.voice = static_cast<uint8_t>(killer->Id().num % kVoices);
    call.words[0] = -1;
  }
  SendCombatCall(call);
}

WeaponFireMsg::WeaponFireMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
WeaponFireMsg::WeaponFireMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

namespace {

// The evaluation's record of a shot: always for the player's mission, otherwise in instant action
// or while events are logged.
void RegisterShot(const WeaponFireMsg& message, VortanEntity* campaignObject) {
  if (msghook::InPackage(campaignObject) || LocalGameType() == kInstantAction || g_bLogEvents) {
    msghook::EvaluateShot(message);
  }
}

}  // namespace

int WeaponFireMsg::Process(bool flush) {
  if (flush) return 0;
  // Either may stay null. The message is counted regardless, and the steps below test for
  // themselves what they need.
  VortanEntity* target = FindGameEntity(targetId);
  VortanEntity* shooter = FindGameEntity(fEntityID);
  CountProcessedMessage(kType);
  if (shooter != nullptr && shooter->IsSimEntity()) {
    // Only guns of other machines' shooters are passed on. The last argument tells whether the
    // trigger is held, since burst number 0 marks its release.
    if (!shooter->IsLocal() && weaponKind == 0) msghook::RemoteGunFire(shooter, gunData, fWeaponUID.num != 0);
    if ((shooter->IsAirplane() || shooter->IsHelicopter()) && weaponKind != 0) ShooterCalls(shooter, target);
    FriendlyFireCall(shooter, target);
    VortanEntity* campaign = shooter->GetCampaignObject();
    // A null weapon id records no shot.
    if (fWeaponUID != vuNullId && campaign != nullptr) RegisterShot(*this, campaign);
  } else if (shooter != nullptr && shooter->IsCampaignEntity() && fWeaponUID != vuNullId) {
    // A campaign shooter is its own campaign object, so it is passed directly.
    RegisterShot(*this, shooter);
  }
  ShotsAtPlayers(target);
  // The warning needs the weapon entity itself: if it is not yet known on this machine, the target
  // gets none.
  if (target != nullptr && (weaponKind == 1 || weaponKind == 2)) {
    VortanEntity* weapon = FindGameEntity(fWeaponUID);
    if (weapon != nullptr && target->IsSimEntity()) msghook::IncomingMissile(target, weapon);
  }
  // Guns (0) and kind 6 do not count as a weapon fired here.
  if (weaponKind >= 1 && weaponKind <= 5) msghook::WeaponFired();
  return 1;
}

void WeaponFireMsg::ShooterCalls(VortanEntity* shooter, VortanEntity* target) const {
  if (shooter == LocalPlayerEntity() && !gPlayerWeaponCalls.load()) return;
  CombatCall call;
  call.speaker = shooter->Id();
  call.voice = static_cast<uint8_t>(msghook::PilotVoice(shooter));
  // The weapon lookup takes the type id less 100, so type 350 asks for 250. The weapon call below
  // sends the same reduced number, except for kind 6.
  const int weapon = GetWeaponIndex(fWeaponID - 100);
  if (weaponKind == 1 && (GetWeaponFlags(weapon) & kLaunchFlag) != 0) {
    call.number = kLaunchRangeCall;
    call.words[0] = static_cast<int16_t>(fPilotID);
    // Without a known target the distance is taken as 0, which gives the nearest band, 1.
    call.words[1] = static_cast<int16_t>(LaunchRangeBand(target != nullptr ? Distance(shooter, target) : 0.0f));
  } else {
    call.number = kWeaponCall;
    call.words[0] = static_cast<int16_t>(weaponKind == 6 ? kOtherStoreCallIndex : fWeaponID - 100);
  }
  SendCombatCall(call);
}

void WeaponFireMsg::FriendlyFireCall(VortanEntity* shooter, VortanEntity* target) const {
  // The target speaks this call, so it must be an aircraft present in the sim.
  if (target == nullptr || !target->IsSimEntity() || !(target->IsAirplane() || target->IsHelicopter())) return;
  if (TeamRelations(target->GetTeam(), shooter->GetTeam()) >= 4) return;
  // A gun message may name a target the gun is not pointing at, so the nose must be within about
  // 10 degrees of it; other weapons skip this test.
  if (weaponKind == 0 && !WithinNoseCone(shooter, target, kGunConeHalfAngle)) return;
  CombatCall call;
  call.speaker = target->Id();
  call.voice = static_cast<uint8_t>(msghook::PilotVoice(target));
  call.number = kFriendlyFireCall;
  call.words[0] = kNoData;
  SendCombatCall(call);
}

void WeaponFireMsg::ShotsAtPlayers(VortanEntity* target) const {
  if (!msghook::EvaluationExists()) return;
  // The kind is unsigned, so this covers 0, 1 and 2. With event logging on, shots of other kinds
  // and at other players are recorded too.
  const bool atLocalPlayer = target != nullptr && target == LocalPlayerEntity() && weaponKind <= 2;
  if (!atLocalPlayer && !g_bLogEvents) return;
  // Null is tested again because logging lets a shot without a target past the line above.
  if (target == nullptr || !target->IsEntityFlagSet(LocalFlag::flownByPlayer) || !target->IsSimEntity()) return;
  VortanEntity* flight = target->GetCampaignObject();
  if (flight == nullptr) return;
  msghook::EvaluateShotAtPlayer(*this, static_cast<int16_t>(flight->GetCampID()), target->GetPilotSlot());
}

EjectMsg::EjectMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}
EjectMsg::EjectMsg(VU_ID senderId, VU_ID targetId) : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

int EjectMsg::Process(bool flush) {
  if (flush) return 0;
  VortanEntity* flight = FindGameEntity(flightId);
  if (flight == nullptr || !flight->IsFlight()) return 0;
  // Ownership is tested on the aircraft, not on its flight.
  if (!SenderOwns(*this, FindGameEntity(ejectedId))) return Admit(*this, "not from the owner of the ejecting aircraft");
  int16_t x = 0, y = 0;
  // The ground is judged at the flight's campaign cell, not at the aircraft's own position.
  flight->GetLocation(&x, &y);
  // A slot above 3 becomes 255: no pilot status is written, but the evaluation still hears of the
  // ejection. As 255 is divisible by 3, its fate is worked out as for slot 0.
  const uint8_t slot = PilotSlotOrNone(pilotSlot);
  const int status = EjectStatus(msghook::CellOwner(x, y), flight->GetTeam(), flight->GetCampID(), slot);
  if (slot != kNoSlot) msghook::SetPilotStatus(flight, slot, status);
  msghook::EvaluateEject(*this, status);
  return 0;
}

CampWeaponFireMsg::CampWeaponFireMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, entityId, target, loopback) {}
CampWeaponFireMsg::CampWeaponFireMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, senderId, targetId) {}

// Weapons 5, 9, 0 with shots 2, 0, 0 count as one, because the second has no shots.
int CampWeaponFireMsg::WeaponCount() const {
  int count = 0;
  while (count < kWeapons && weapons[count] != 0 && shots[count] != 0) ++count;
  return count;
}

// Goes on past a weapon with 0 shots, unlike WeaponCount, so such an entry must also be a valid
// index. With 200 records, indices 1 to 199 pass; a negative one fails.
bool CampWeaponFireMsg::WeaponsInRange() const {
  const auto records = static_cast<int>(gClassTables.weapons.size());
  for (int i = 0; i < kWeapons && weapons[i] != 0; ++i) {
    if (weapons[i] < 0 || weapons[i] >= records) return false;
  }
  return true;
}

// The attack's data must be filled beforehand: with empty data, receivers would treat the message
// as a new attack and test it against the shooter's owner.
void SendCampWeaponFireResult(const CampWeaponFireMsg& attack, VU_ID targetId) {
  VuTargetEntity* game = LocalGameTarget();
  if (game == nullptr) return;
  // The target becomes the message's entity, which is where Process looks for it. The pointer is
  // handed to VortanSendMessage and not deleted here.
  auto* result = new CampWeaponFireMsg(targetId, game, true);
  result->shooterId = attack.shooterId;
  result->weaponId = attack.weaponId;
  std::copy(std::begin(attack.weapons), std::end(attack.weapons), result->weapons);
  std::copy(std::begin(attack.shots), std::end(attack.shots), result->shots);
  result->shooterSlot = attack.shooterSlot;
  result->targetSlot = attack.targetSlot;
  result->data = attack.data;
  VortanSendMessage(result, false);
}

int CampWeaponFireMsg::Process(bool flush) {
  // Refusals here return -1 rather than 0, which sets them apart from the campaign's own answer.
  if (flush) return -1;
  VortanEntity* target = FindGameEntity(EntityId());
  VortanEntity* shooter = FindGameEntity(shooterId);
  if (target == nullptr || shooter == nullptr || !shooter->IsUnit()) return -1;
  // The indices are checked before the campaign gets the message, as they come straight from the
  // wire.
  if (!WeaponsInRange()) {
    Admit(*this, "a weapon outside the weapon records");
    return -1;
  }
  // An attack comes from the shooter's machine; its result, the damage data, from the target's.
  if (data.empty() ? !SenderOwns(*this, shooter) : !SenderOwns(*this, target)) {
    // Empty data selects the attack's wording, matching the choice of owner in the test above.
    Admit(*this, data.empty() ? "an attack not from the shooter's owner" : "damage data not from the target's owner");
    return -1;
  }
  CountProcessedMessage(kType);
  return msghook::CampaignWeaponFire(*this, target, shooter);
}
