// RwrClass: track events, lethality, the lock radio call, power and aging.
#include "sim/sensors/Rwr.h"

#include <cmath>

#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/SeekerMissile.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/base/RadioHooks.h"
#include "vortlib/messages/game/CombatRadio.h"

namespace {

// The two shares meet, 1 - 0.8 = 0.2, so lethality falls off without a jump and then stays level.
constexpr float kNearShare = 0.8f;
constexpr float kFarShare = 0.2f;
constexpr float kAutoCountermeasureLethality = 0.6f;
constexpr int kIdentifyRole = 4;
constexpr int32_t kPlayerControlled = 0x10000;

// Either sign is enough: being a player's vehicle or carrying the flag. An object that is not a
// sim object counts as not flown by a player.
bool FlownByPlayer(const VuEntity* object) {
  const auto* sim = AsSimBase(object);
  return sim != nullptr && (IsPlayerVehicle(sim) || sim->IsSetFlag(kPlayerControlled));
}

bool IsMissileObject(const VuEntity* object) {
  const auto* entity = AsVortanEntity(object);
  return entity != nullptr && entity->IsMissile();
}

}  // namespace

// The cast gives null for a null object or one of another class, so both answer false.
bool SemiActiveKindOne(const VuEntity* object) {
  const auto* missile = dynamic_cast<const SeekerMissile*>(object);
  return missile != nullptr && missile->SeekerType() == 1;
}

RwrClass::RwrClass(int dataIndex, SimMoverClass* carrier) : RwrBaseClass(dataIndex, carrier) {
  contacts[0].flags = kSelected;
}

// Each contact holds a reference on its object, which has to be given back here.
RwrClass::~RwrClass() {
  for (int i = 0; i < count; ++i) {
    if (contacts[i].object != nullptr) VuDeReferenceEntity(contacts[i].object);
    contacts[i].object = nullptr;
  }
}

bool RwrClass::PlatformIsPlayer() const { return IsPlayerVehicle(platform); }

// Returns 0 when either side is missing. Callers compare with limits, so a 0 passes a test such as
// "below 3" and fails one such as "above 3".
int RwrClass::Relation(const VuEntity* object) const {
  const auto* entity = AsVortanEntity(object);
  if (platform == nullptr || entity == nullptr) return 0;
  return GetRelations(platform->GetCountry(), entity->GetCountry());
}

float RwrClass::RangeLethality(const VuEntity* object) const {
  const RadarDataRecord* radar = EmitterRadar(object);
  if (radar == nullptr || platform == nullptr) return 0.0f;
  const float lethality = groundPriority != 0 ? radar->LethalityGround : radar->Lethality;
  const float dx = static_cast<float>(object->XPos() - platform->XPos());
  const float dy = static_cast<float>(object->YPos() - platform->YPos());
  // An emitter without a radar range counts as far away.
  const float reach = 2.0f * radar->NominalRange;
  // Distance is horizontal and measured against twice the nominal range. An emitter of lethality
  // 0.8 at 0.3 of that reach scores 0.8 * 0.7 = 0.56; at 0.9 of it, the level share gives 0.8 *
  // 0.2 = 0.16.
  const float r = reach > 0.0f ? std::sqrt(dx * dx + dy * dy) / reach : kNearShare;
  return lethality * (r < kNearShare ? 1.0f - r : kFarShare);
}

// The object must not be null, as its team is read unchecked when the g_bIFFRWR option is on;
// ObjectDetected tests it beforehand.
float RwrClass::GetLethality(VuEntity* object) const {
  if (platform == nullptr) return 0.0f;
  // 0 for an object without radar data.
  float lethality = RangeLethality(object);
  const auto* entity = static_cast<const VortanEntity*>(object);
  // Relations 1 and 2 count as harmless, but they are looked up only if the platform's country has
  // a team object.
  if (GetTeamObject(platform->GetCountry()) != nullptr) {
    const int relation = Relation(object);
    if (relation == 1 || relation == 2) lethality = 0.0f;
  }
  if (g_bIFFRWR && GetRoE(entity->GetTeam(), platform->GetTeam(), kIdentifyRole) == 0) return 0.0f;
  return lethality;
}

void RwrClass::HandleLaunch(Contact& contact, VuEntity* object, int value) {
  const bool player = PlatformIsPlayer();
  const bool missile = IsMissileObject(object);
  // Taken before the flag is set below, so that the sound and its time belong to the first launch
  // event only. A drop or unlock clears the flag, and the next launch sounds again.
  const bool launchWasSet = (contact.flags & kLaunch) != 0;
  const uint32_t now = gSimElapsedMs.load();
  if (player && !launchWasSet && (!missile || !SemiActiveKindOne(object))) simhook::PlaySfx(kLaunchSound);
  if (!launchWasSet) contact.lastSound = now;
  contact.flags |= kLaunch;
  // A missile of seeker type 1 sets the launch flag but plays neither sound. Another missile gets
  // the guide sound once, until kMissileGuiding is cleared.
  if (missile && player && (contact.flags & kMissileGuiding) == 0 && !SemiActiveKindOne(object)) {
    simhook::PlaySfx(kMissileGuideSound);
    contact.flags |= kMissileGuiding;
    contact.guideTime = now;
  }
  contact.flags = value == 0 ? contact.flags | kLocked : contact.flags & ~kLocked;
}

// Returns 1 only when the event made a new contact, and 0 for an update or a receiver without
// power.
int RwrClass::ObjectDetected(VuEntity* object, int event, int value) {
  if (GetPower() == 0 || object == nullptr || platform == nullptr) return 0;
  return Detected(object, event, value, GetLethality(object), FindContact(object));
}

int RwrClass::Detected(VuEntity* object, int event, int value, float lethality, Contact* contact) {
  // A lock on the player adds a whole point, so that an emitter of 0.2 enters with 1.2. In this
  // method, lethality matters only when a contact is added; a known contact is not rescored.
  if (PlatformIsPlayer() && event == kLock) lethality += 1.0f;
  int made = 0;
  if (contact == nullptr) {
    // The end of a track says nothing about an emitter that is not listed, so it must not create a
    // contact.
    if (event == kDropped || event == kUnlock) return 0;
    contact = AddContact(object, lethality);
    if (contact == nullptr) return 0;
    made = 1;
    // Automatic countermeasures start only for a new contact that lands in the first slot with
    // more than 0.6, not for later events of a listed one.
    if (contact == &contacts[0] && autoCountermeasures != 0 && lethality > kAutoCountermeasureLethality) {
      if (auto* aircraft = dynamic_cast<AircraftClass*>(platform); aircraft != nullptr) aircraft->StartCMSequence();
    }
  }
  const uint32_t now = gSimElapsedMs.load();
  if (event == kLock || event == kPainted) {
    contact->lastSeen = now;
    // A world bearing in radians, from -pi to pi, measured from the x axis and independent of the
    // platform's own heading.
    contact->bearing = std::atan2(static_cast<float>(object->YPos() - platform->YPos()),
                                  static_cast<float>(object->XPos() - platform->XPos()));
    if (event == kLock) contact->lockValue = value;
  }
  switch (event) {
    case kDropped: contact->flags &= ~(kLocked | kLaunch | kMissileGuiding); break;
    case kLock: contact->flags = value == 0 ? contact->flags | kLocked : contact->flags & ~kLocked; break;
    case kUnlock: contact->flags &= ~(kLaunch | kMissileGuiding); break;
    case kLaunchEvent: HandleLaunch(*contact, object, value); break;
    default: break;
  }
  // The call is considered once per contact. The mark is set even if no call was due, and no event
  // handled here clears it, so repeated locks stay quiet for as long as the contact lasts.
  if (event == kLock && value == 0 && (contact->flags & kLockReported) == 0) {
    if (FlownByPlayer(object) && GetTeamObject(platform->GetCountry()) != nullptr && Relation(object) < 3) {
      SendLockCall(object);
    }
    contact->flags |= kLockReported;
  }
  return made;
}

void RwrClass::SendLockCall(VuEntity* object) {
  // No call is made on behalf of a platform that a player flies.
  if (platform == nullptr || FlownByPlayer(platform) || object == nullptr) return;
  VuEntity* flight = platform->GetCampaignObject();
  const int slot = platform->PilotSlot();
  CombatCall call;
  call.speaker = object->Id();
  call.addressee = platform->Id();
  call.voice = static_cast<uint8_t>(radiohooks::PilotVoice(flight, slot));
  call.number = kLockCall;
  call.words[0] = static_cast<int16_t>(radiohooks::FlightCallsign(flight));
  call.words[1] = static_cast<int16_t>(radiohooks::PilotCallNumber(flight, slot));
  SendCombatCall(call);
}

// The flag and the aircraft's power switch are both updated before GetPower is asked, so that the
// contacts are dropped according to the new state.
void RwrClass::SetPower(int on) {
  isOn = on;
  if (on == 0) ClearSensorTarget();
  if (auto* aircraft = dynamic_cast<AircraftClass*>(platform); aircraft != nullptr && platform->IsAirplane()) {
    aircraft->powerSwitches = on != 0 ? aircraft->powerSwitches | kRwrPowerSwitch : aircraft->powerSwitches & ~kRwrPowerSwitch;
  }
  if (GetPower() == 0) DropAllContacts();
}

// The contact must have an object; AgeContacts tests that first.
bool RwrClass::Expired(const Contact& contact, uint32_t now) const {
  const auto* entity = static_cast<const VortanEntity*>(contact.object);
  const bool locked = (contact.flags & kLocked) != 0;
  if (const auto* sim = AsSimBase(entity)) {
    // A contact must outlast both the sweep and the hold. A cycle of 3 seconds gives a sweep of
    // 4,000 ms, which decides for the player over the 3,000 ms hold; for others the 30,000 ms hold
    // decides. A locked contact stays until its object is dead.
    const auto sweep = static_cast<uint32_t>((sim->GetRadarCycleTime() + 1.0f) * 1000.0f);
    const uint32_t hold = PlatformIsPlayer() ? 3000u : 30000u;
    return now > contact.lastSeen + sweep && now > contact.lastSeen + hold && (!locked || entity->IsDead());
  }
  // An object that is not a sim object gets 6 seconds, and a lock keeps it longer only while it is
  // alive and still an aggregate.
  return now > contact.lastSeen + 6000u && (!locked || entity->IsDead() || !entity->IsAggregate());
}

void RwrClass::AgeContacts() {
  if (GetPower() == 0) {
    DropAllContacts();
    return;
  }
  const uint32_t now = gSimElapsedMs.load();
  // Walked from the end, so that removing a contact cannot disturb the index of those still to be
  // visited.
  for (int i = count - 1; i >= 0; --i) {
    if (contacts[i].object != nullptr && Expired(contacts[i], now)) DropContact(i);
  }
}

SimTargetEntry* RwrClass::Exec(SimTargetEntry*) {
  AgeContacts();
  return nullptr;
}

// valueMask goes both ways. Bits 0 to 3 name the lock values accepted and bits 8 to 11 those
// preferred; on success it receives the value found, and otherwise it is left alone. With 0x203,
// values 0 and 1 are accepted and 1 is preferred: a contact with 0 is kept as fallback while the
// search goes on for a 1. With no preference the first match wins, and with a null mask only value
// 0 counts.
RwrClass::Contact* RwrClass::GetThreat(const VuEntity* object, int32_t* valueMask) {
  Contact* fallback = nullptr;
  const int32_t mask = valueMask != nullptr ? *valueMask : 0;
  const bool preferAny = (mask & 0xF00) == 0;
  for (int i = 0; i < count; ++i) {
    Contact& c = contacts[i];
    if ((c.flags & kLocked) == 0 || c.object == nullptr || (object != nullptr && c.object != object)) continue;
    if (IsMissileObject(c.object) || Relation(c.object) <= 3) continue;
    if (valueMask == nullptr) {
      if (c.lockValue == 0) return &c;
      continue;
    }
    // The range test comes first because a negative or oversized shift is undefined.
    if (c.lockValue < 0 || c.lockValue > 3 || (mask & (1 << c.lockValue)) == 0) continue;
    if (preferAny || (mask & (0x100 << c.lockValue)) != 0) {
      *valueMask = c.lockValue;
      return &c;
    }
    if (fallback == nullptr) fallback = &c;
  }
  // A fallback exists only if valueMask was given, so the write needs no test of its own.
  if (fallback != nullptr) *valueMask = fallback->lockValue;
  return fallback;
}

bool RwrClass::HasContact(VuEntity* object) const {
  for (int i = 0; i < count; ++i) {
    if (contacts[i].object == object) return true;
  }
  return false;
}

VuEntity* RwrClass::LockingEmitter() const {
  // The cast away from const changes nothing: without a mask, GetThreat writes nowhere, and only
  // the contact's object is read.
  Contact* threat = const_cast<RwrClass*>(this)->GetThreat(nullptr, nullptr);
  return threat != nullptr ? threat->object : nullptr;
}

RwrClass::Contact* FindRwrThreat(SimMoverClass* vehicle, const VuEntity* object, int32_t* valueMask) {
  // The cast gives null for a vehicle without such a sensor or with one of another class; the
  // caller then gets null and its mask is untouched.
  auto* rwr = dynamic_cast<RwrClass*>(FindSensor(vehicle, SimSensor::kRWR));
  return rwr != nullptr ? rwr->GetThreat(object, valueMask) : nullptr;
}

// The plain receiver has no threat display: its keys do nothing (the player's receivers answer).
void RwrClass::SetPriority(int, int) {}
void RwrClass::SetTargetSep(int, int) {}
void RwrClass::SetUnknowns(int, int) {}
void RwrClass::SetNaval(int, int) {}
void RwrClass::SetGroundPriority(int, int) {}
void RwrClass::SetSearch(int, int) {}
void RwrClass::Handoff(int, int) {}
void RwrClass::ToggleDropPattern(int, int, CPButtonObject*) { NotBuiltYet("RwrClass::ToggleDropPattern"); }
