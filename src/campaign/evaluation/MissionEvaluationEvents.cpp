// The reports of a running mission: shots, hits, kills, losses, ejections, landings, ATC
// violations and players entering or leaving, each filed as an event and scored.
//
// A weapon's shot is one event in the weapon's list, keyed by the weapon's unique id. Its text
// ends with the string-table text of entry 1799 while the shot is a miss; a hit cuts that off and
// appends the hit (its text holds entry 1798's), a kill appends the kill.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/evaluation/EvaluationLocal.h"
#include "campaign/files/CampaignText.h"
#include "campaign/objectives/Objective.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/base/Unit.h"
#include "campaign/modes/TacticalMission.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"

using evaluation_local::FileEvent;
using evaluation_local::InDogfight;
using evaluation_local::TimeText;

namespace {

// Turns reports from a running mission into text events, counters, status bits and points on the
// recorded flights and pilots. The handlers lock campCritical, look up the records by campaign id
// and pilot slot, and leave early when the record they need is absent. A shot's event is created
// by RegisterShot, then found again by weapon id and rewritten through HitShot when
// RegisterWeaponHit or RegisterKill follows. Ejections, landings and kills share the pilot status,
// so outside a dogfight the first of them to set it decides whether a later kill still touches the
// victim's record. RegisterLoss works apart from this on whole flights and changes status bits
// without filing an event.
constexpr int kMissEntry = 1799, kHitEntry = 1798, kUnrecordedShotEntry = 1726;
constexpr int kShotAtEntry = 4006, kShotAtUnrecordedEntry = 4007;
constexpr uint16_t kGunFlag = 0x80;
constexpr uint16_t kIgnoredVehicleFlag = 0x10;
constexpr int kAirDomain = 2, kLandDomain = 3, kSeaDomain = 4;
constexpr int kFeatureClass = 2, kVehicleClass = 7;
constexpr int kAirRole = 5, kFeatureRole = 8;
constexpr uint32_t kPhotoShot = 7;

// Shots, hits, kills, ejections, landings and ATC violations are stamped with this campaign clock;
// ShotAtPlayer and PlayerStatus use GameNow instead.
uint32_t Now() { return CurrentCampaign().CurrentTime.load(); }
uint32_t GameNow() { return vuxGameTime.load(); }
bool NoCampaignModel() { return CurrentCampaign().HasFlags(CampFlag::noCampaignModel); }

// The weapon record index of a message's weapon type id.
int WeaponOfType(uint16_t typeId) { return typeId >= VU_LAST_ENTITY_TYPE ? GetWeaponIndex(typeId - VU_LAST_ENTITY_TYPE) : 0; }

const ClassTableEntry* EntryOfType(uint16_t typeId) { return GetClassEntry(typeId); }

std::string ClassNameOfType(uint16_t typeId) {
  // Type ids below VU_LAST_ENTITY_TYPE have no class-table entry. The null name is turned into an
  // empty text because a std::string must not be built from a null pointer.
  const char* name = typeId >= VU_LAST_ENTITY_TYPE ? GetClassName(typeId - VU_LAST_ENTITY_TYPE) : nullptr;
  return name != nullptr ? name : "";
}

// The class-table index of an entity type, which the instant-action scorer lists kills and shots by.
int ClassIndexOfType(uint16_t typeId) { return typeId >= VU_LAST_ENTITY_TYPE ? typeId - VU_LAST_ENTITY_TYPE : 0; }

int DomainOfType(uint16_t typeId) {
  const ClassTableEntry* entry = EntryOfType(typeId);
  // 0 stands for an unknown type and equals none of the domain constants, so such a victim matches
  // no domain branch.
  return entry != nullptr ? entry->Key(VU_DOMAIN) : 0;
}

int ClassOfType(uint16_t typeId) {
  const ClassTableEntry* entry = EntryOfType(typeId);
  return entry != nullptr ? entry->Key(VU_CLASS) : 0;
}

// Vehicles whose class says they are not worth an event (flag 0x10 of the vehicle record).
bool IgnoredVehicle(uint16_t typeId) {
  const ClassTableEntry* entry = EntryOfType(typeId);
  // The data type is checked first because the index leads to a vehicle record just for vehicle
  // classes. A type without an entry or record is not ignored.
  if (entry == nullptr || entry->dataType != ClassDataKind::vehicle) return false;
  const VehicleClassData* data = GetVehicleData(typeId - VU_LAST_ENTITY_TYPE);
  return data != nullptr && (data->FlagsWord & kIgnoredVehicleFlag) != 0;
}

int TeamOfCountry(int country) { return GetCountryTeam(country); }

std::string CountryText(int country) {
  const int team = TeamOfCountry(country);
  const auto& teams = NameTables().teams;
  // A country whose team lies outside the loaded name table gives an empty text rather than an
  // out-of-range read.
  return team >= 0 && static_cast<size_t>(team) < teams.size() ? teams[static_cast<size_t>(team)] : std::string();
}

// The format must hold exactly one "%s". The event text goes in as its argument, so a percent sign
// inside a callsign is printed and not interpreted.
void LogEvent(const char* format, const char* text) {
  LogPrint(LogCat::campaign, LogLevel::notice, format, text);
}

EvalEvent MakeEvent(VU_ID subject, VU_ID target, uint32_t time, const std::string& text) {
  EvalEvent event;
  event.subject = subject;
  event.target = target;
  event.time = time;
  event.SetText(text);
  return event;
}

void Score(PilotEvalRecord* pilot, int kind, int argument = 0) {
  // A null pilot is accepted and scores nothing, which spares the callers a test. The sum is
  // formed as int and then narrowed back to 16 bits.
  if (pilot != nullptr) pilot->score = static_cast<int16_t>(pilot->score + ScoreEvent(kind, argument));
}

void SetStatus(PilotEvalRecord& pilot, int status) {
  // The first status set stays: a pilot who ejected with status 3 keeps it when a kill with status
  // 1 follows. In a dogfight the status is left untouched, which lets RegisterKill count the same
  // pilot's deaths again and again.
  if (pilot.pilotStatus != EvalPilotStatus::untouched || InDogfight()) return;
  // A negative status means the caller has none to give, and the pilot is taken as killed.
  pilot.pilotStatus = static_cast<uint8_t>(status >= 0 ? status : EvalPilotStatus::kia);
}

// The shot's event of the weapon: the one whose subject is the weapon and whose text tells the
// shot's state (a miss or a hit); the first event of the shot at all in `first`.
EvalEvent* FindOpenEvent(WeaponEvalRecord& weapon, VU_ID weaponId, size_t* first) {
  const std::string miss = IndexedString(kMissEntry), hit = IndexedString(kHitEntry);
  *first = weapon.events.size();
  for (size_t i = 0; i < weapon.events.size(); ++i) {
    EvalEvent& event = weapon.events[i];
    if (event.subject != weaponId) continue;
    // Set once, at the first event of this weapon, whatever its text says; a value equal to the
    // list's size means there was none. AddUnrecordedShot uses it to place its event.
    if (*first == weapon.events.size()) *first = i;
    const std::string_view text(event.text);
    // An empty marker has to be ruled out because searching for an empty string succeeds at
    // position 0, and every event of the weapon would then count as open.
    if ((!miss.empty() && text.find(miss) != std::string_view::npos) || (!hit.empty() && text.find(hit) != std::string_view::npos)) {
      return &event;
    }
  }
  return nullptr;
}

void CutAt(EvalEvent& event, const std::string& marker) {
  if (marker.empty()) return;
  // The text is copied out before it is written back, so SetText does not read from the buffer it
  // is overwriting. A marker found at position 20 leaves characters 0 to 19.
  std::string text(event.text);
  const size_t at = text.find(marker);
  if (at != std::string::npos) event.SetText(text.substr(0, at));
}

// A hit or kill of a shot without an event of its own: an event from entry 1726, placed after the
// shot's first event or, when the list holds nothing of that shot, at the end.
EvalEvent* AddUnrecordedShot(WeaponEvalRecord& weapon, VU_ID weaponId, VU_ID target, size_t first) {
  if (NoCampaignModel()) return nullptr;
  const EvalEvent event = MakeEvent(weaponId, target, Now(), IndexedString(kUnrecordedShotEntry));
  // With four events and first = 1 the new one goes to position 2, right behind its shot; with
  // first = 4 it is appended.
  const size_t at = first < weapon.events.size() ? first + 1 : weapon.events.size();
  weapon.events.insert(weapon.events.begin() + static_cast<std::ptrdiff_t>(at), event);
  // The insertion may move the whole list, so the address is taken afterwards and earlier pointers
  // to events of this weapon are no longer valid.
  return &weapon.events[at];
}

// A shot's event comes to its hit: a pending miss becomes a hit (scored), an event is made when
// the shot has none. Null while no event may be made.
EvalEvent* HitShot(PilotEvalRecord& shooter, WeaponEvalRecord& weapon, VU_ID weaponId, VU_ID target, int firingTeam,
                   int damagedTeam) {
  size_t first = 0;
  EvalEvent* event = FindOpenEvent(weapon, weaponId, &first);
  // On this path no hit points are given and the fired, missed and hit counters stay as they are.
  if (event == nullptr) return AddUnrecordedShot(weapon, weaponId, target, first);
  const std::string miss = IndexedString(kMissEntry);
  if (!miss.empty() && std::string_view(event->text).find(miss) != std::string_view::npos) {
    // The first hit of a shot earns score kind 6 where the rules of engagement between the two
    // teams give 1, and kind 7 otherwise.
    Score(&shooter, GetRoE(firingTeam, damagedTeam, kAirRole) == 1 ? 6 : 7);
    ++weapon.hit;
    // RegisterShot counted the shot as a miss, and that is taken back here: fired 1, missed 1, hit
    // 0 becomes fired 1, missed 0, hit 1. The test keeps the unsigned counter from wrapping below
    // zero.
    if (weapon.missed > 0) --weapon.missed;
    CutAt(*event, miss);
  } else {
    // The shot was already a hit, so its counters and points stand. The old hit text is removed to
    // make room for the new hit or kill text that the caller adds.
    CutAt(*event, IndexedString(kHitEntry));
  }
  return event;
}

}  // namespace

bool PlainStringFormat(const std::string& text, int expected) {
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') continue;
    // "%%" is skipped as a pair, otherwise its second sign would be read as the start of a
    // conversion. "%s at 50%% of %s" therefore counts 2.
    if (i + 1 < text.size() && text[i + 1] == '%') {
      ++i;
      continue;
    }
    // A lone "%" at the end, "%d" or a width such as "%5s" makes the whole text unfit, whatever
    // the count.
    if (i + 1 >= text.size() || text[i + 1] != 's') return false;
    ++count;
    ++i;
  }
  return count == expected;
}

namespace {

std::string FormatStrings(const std::string& format, const std::vector<std::string>& values) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      ++i;
    } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
      // Inserted values are not scanned again, so a "%s" within a callsign stays as text. A
      // conversion beyond the last value yields nothing.
      if (next < values.size()) out += values[next++];
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

// The value of the objective's first feature of the type.
int FeatureValueOfType(const ObjectiveClass& objective, uint16_t typeId) {
  for (int i = 0; i < objective.GetFeatureCount(); ++i) {
    // The objective stores class-table indexes while the message carries a type id, which is
    // higher by VU_LAST_ENTITY_TYPE.
    if (objective.GetFeatureClassIndex(i) + VU_LAST_ENTITY_TYPE == typeId) return objective.GetFeatureValue(i);
  }
  return 0;
}

VortanSessionEntity* SessionOf(const PilotEvalRecord* pilot) {
  // Null for a pilot without a session id and also when the session is no longer in the database;
  // MoveRatings then changes nothing.
  if (pilot == nullptr || pilot->session == vuNullId || vuDatabase == nullptr) return nullptr;
  return dynamic_cast<VortanSessionEntity*>(vuDatabase->Find(pilot->session));
}

// Between players of two sessions whose teams are not friends, a kill moves their ratings: the
// victim's down against the killer's, or the killer's up against the victim's.
void MoveRatings(const PilotEvalRecord* victim, const PilotEvalRecord* killer, int victimTeam, int killerTeam, bool victimSide) {
  VortanSessionEntity* dead = SessionOf(victim);
  VortanSessionEntity* winner = SessionOf(killer);
  if (dead == nullptr || winner == nullptr || dead == winner || GetRelations(victimTeam, killerTeam) == 1) return;
  // RegisterKill makes a separate call for each side, the victim's first, so the killer's change
  // is worked out from the rating the victim has by then.
  if (victimSide) {
    dead->LowerRating(winner->Rating());
  } else {
    winner->RaiseRating(dead->Rating());
  }
}

std::string SlotText(int aircraftSlot) { return IndexedString(aircraftSlot + 1, 4); }

}  // namespace

// The entry is a printf text of five (a recorded shooter) or three "%s"; a theater text that holds
// other conversions is taken as it stands, without arguments, and named in the log.
void MissionEvaluationClass::ShotAtPlayer(const WeaponFireMsg& message, int16_t flightCampId, int pilotSlot) {
  const NamedLockGuard lock(campCritical);
  // The option drops the event and also the shotAt count for these two weapon kinds.
  if (g_bNoAAAEventRecords && (message.weaponKind == 0 || message.weaponKind == kPhotoShot)) return;
  FlightEvalRecord* record = FindFlightRecord(flightCampId);
  PilotEvalRecord* target = record != nullptr ? record->FindPilotBySlot(pilotSlot) : nullptr;
  if (target == nullptr) return;
  FlightEvalRecord* shooterFlight = FindFlightRecord(message.fCampID);
  // The shooter may be unrecorded. That is no reason to stop; it selects the shorter text without
  // the aircraft type and callsign.
  PilotEvalRecord* shooter = shooterFlight != nullptr ? shooterFlight->FindPilotBySlot(message.fPilotID) : nullptr;
  const uint32_t time = GameNow();
  const std::string weapon = ClassNameOfType(message.fWeaponID);
  const int entry = shooter != nullptr ? kShotAtEntry : kShotAtUnrecordedEntry;
  const std::string format = IndexedString(entry);
  std::string text;
  // The number of conversions must match the values passed: five with a recorded shooter, three
  // without one.
  if (shooter != nullptr && PlainStringFormat(format, 5)) {
    text = FormatStrings(format, {shooterFlight->aircraftType, shooter->callsign, weapon, target->callsign, TimeText(time)});
  } else if (shooter == nullptr && PlainStringFormat(format, 3)) {
    text = FormatStrings(format, {weapon, target->callsign, TimeText(time)});
  } else {
    LogPrint(LogCat::campaign, LogLevel::warn, "Evaluation: string %d is not the expected format; used as it stands\n", entry);
    text = format;
  }
  // The second substitution runs on the fallback text too. Its limit of 127 characters leaves room
  // for the terminator in the event.
  text = SubstituteText(EvalEvent::kTextSize - 1, text, {target->callsign, record->name, SlotText(target->aircraftSlot), TimeText(time)});
  // The subject here is the firing entity and not the weapon, since this event goes to the target
  // flight's list and is not looked up again by HitShot.
  const EvalEvent event = MakeEvent(message.fEntityID, message.targetId, time, text);
  LogEvent("Event:ShotAtPlayer: %s\n", event.text);
  FileEvent(record->events, event);
  ++target->shotAt;
}

void MissionEvaluationClass::RegisterShot(const WeaponFireMsg& message) {
  const NamedLockGuard lock(campCritical);
  PilotEvalRecord* shooter = FindPilot(message.fCampID, message.fPilotID);
  const int weaponIndex = WeaponOfType(message.fWeaponID);
  WeaponEvalRecord* weapon = shooter != nullptr ? shooter->FindWeapon(weaponIndex) : nullptr;
  // A weapon the pilot's record does not list leaves no trace: no points, no count and no event.
  if (weapon == nullptr) return;
  const bool gun = (GetWeaponFlags(weaponIndex) & kGunFlag) != 0;
  const bool photo = message.weaponKind == kPhotoShot;
  // Guns and photos earn no points for the shot itself.
  if (!gun && !photo) Score(shooter, 0, ClassIndexOfType(message.fWeaponID));
  // While the campaign model is off, guns and photos are neither counted nor filed; other weapons
  // carry on.
  if ((gun || photo) && NoCampaignModel()) return;
  ++weapon->fired;
  FlightEvalRecord* flight = FindFlightRecord(message.fCampID);
  int kind = 0;
  std::string targetName;
  // A photo is decided at once, as a hit if the target is a simulated entity that belongs to a
  // campaign object, else as a miss.
  if (photo) {
    auto* target = dynamic_cast<VortanEntity*>(vuDatabase != nullptr ? vuDatabase->Find(message.targetId) : nullptr);
    VortanEntity* campaign = target != nullptr && target->IsSimEntity() ? target->GetCampaignObject() : nullptr;
    if (campaign != nullptr) {
      if (flight != nullptr && (campaign->Id() == flight->target || campaign->GetCampID() == flight->targetCampId)) {
        flight->statusBits |= FlightEvalBit::targetHit;
      }
      targetName = ClassNameOfType(campaign->Type());
      ++weapon->hit;
      kind = EvalEventKind::photoHit;
    } else {
      ++weapon->missed;
      kind = EvalEventKind::photoMiss;
    }
  } else {
    // Other weapons begin as a miss. A later hit or kill report with the same weapon id moves the
    // count over in HitShot.
    ++weapon->missed;
    const ClassTableEntry* entry = EntryOfType(message.fWeaponID);
    kind = entry != nullptr && entry->Key(VU_TYPE) == 3 ? EvalEventKind::shotType3 : EvalEventKind::shotOther;
  }
  const uint32_t time = Now();
  const std::string text = EvalEventText(kind, {weapon->name, TimeText(time), shooter->callsign, targetName});
  // The weapon's unique id is the key under which FindOpenEvent finds this event again. The target
  // stays null until a hit or kill names it.
  const EvalEvent event = MakeEvent(message.fWeaponUID, vuNullId, time, text);
  LogEvent("Event:RegisterShot: %s\n", event.text);
  FileEvent(weapon->events, event);
}

void MissionEvaluationClass::RegisterWeaponHit(const DamageMsg& message) {
  const NamedLockGuard lock(campCritical);
  const CombatParties& p = message.parties;
  if (IgnoredVehicle(p.dIndex)) return;
  if (PilotEvalRecord* damaged = FindPilot(p.dCampID, p.dPilotID)) {
    // Comes before the shooter is looked up, so damage by an unrecorded shooter counts as well. A
    // hit reported after the loss must not turn a destroyed aircraft back into a damaged one.
    if (damaged->aircraftStatus != EvalAircraftStatus::destroyed) damaged->aircraftStatus = EvalAircraftStatus::damaged;
  }
  PilotEvalRecord* shooter = FindPilot(p.fCampID, p.fPilotID);
  WeaponEvalRecord* weapon = shooter != nullptr ? shooter->FindWeapon(WeaponOfType(p.fWeaponID)) : nullptr;
  if (weapon == nullptr) return;
  EvalEvent* event = HitShot(*shooter, *weapon, p.fWeaponUID, p.dEntityID, TeamOfCountry(p.fSide), TeamOfCountry(p.dSide));
  if (event == nullptr) return;
  event->target = p.dEntityID;
  // The current text is copied into the argument list first, so it can be built into the new text
  // before SetText overwrites it.
  event->SetText(EvalEventText(EvalEventKind::weaponHit, {event->text, ClassNameOfType(p.dIndex)}));
  LogPrint(LogCat::campaign, LogLevel::notice, "Weapon:Miss->Damaged: %s\n", event->text);
}

namespace {

// What the death kind makes of the victim's side of a kill.
struct VictimOutcome {
  int eventKind = -1;       // -1 no victim event
  int scoreKind = -1;       // -1 no score
  bool ownFault = false;
  // Keeps the event out of the killer's flight list; the killer's points and kill counters are
  // still worked out.
  bool killerEventSuppressed = false;
  // False leaves the telling to the killer's event, so a weapon kill within one flight or in a
  // dogfight is not listed twice.
  bool fileVictimEvent = true;
};

}  // namespace

void MissionEvaluationClass::RegisterKill(const DeathMsg& message, int pilotStatus) {
  const NamedLockGuard lock(campCritical);
  const CombatParties& p = message.parties;
  if (IgnoredVehicle(p.dIndex)) return;
  // Comes before any record look-up, so victims outside the recorded flights are reported too.
  if (LocalGameType() == GameType::tacticalEngagement) TERegisterKill(static_cast<uint16_t>(p.dCampID));
  FlightEvalRecord* victimFlight = FindFlightRecord(p.dCampID);
  PilotEvalRecord* victim = victimFlight != nullptr ? victimFlight->FindPilotBySlot(p.dPilotID) : nullptr;
  FlightEvalRecord* killerFlight = FindFlightRecord(p.fCampID);
  PilotEvalRecord* killer = killerFlight != nullptr ? killerFlight->FindPilotBySlot(p.fPilotID) : nullptr;
  const uint32_t time = Now();
  const bool dogfight = InDogfight();
  VictimOutcome outcome;
  bool victimEventFiled = false;
  // A pilot whose status is already set, for example by an ejection or a landing, is not scored or
  // counted as a death a second time. The killer's side below still runs.
  if (victim != nullptr && victim->pilotStatus == EvalPilotStatus::untouched) {
    SetStatus(*victim, pilotStatus);
    victim->aircraftStatus = EvalAircraftStatus::destroyed;
    const bool isPlayer = victim == playerPilot_;
    const std::string killerName = killer != nullptr ? killer->callsign : "";
    std::vector<std::string> args;
    const uint32_t kind = message.damageType;
    if (kind == 5 || p.fIndex == 0) {
      // Score kind 18 applies when the pilot is his own killer and 19 when he is not, which
      // includes having no recorded killer.
      outcome = {EvalEventKind::ownFault, killer == victim ? 18 : 19, killer == victim, true, true};
      args = {victim->callsign, TimeText(time)};
    } else if (kind == 2 || kind == 6) {
      outcome = {killer != nullptr ? EvalEventKind::collisionRecorded : EvalEventKind::collisionUnrecorded, 21, false, true, true};
      args = killer != nullptr ? std::vector<std::string>{victim->callsign, killerName, TimeText(time)}
                               : std::vector<std::string>{victim->callsign, CountryText(p.fSide), ClassNameOfType(p.fIndex), TimeText(time)};
    } else if (kind == 3) {
      outcome = {EvalEventKind::bomb, 23, false, false, true};
      args = {victim->callsign, TimeText(time)};
    } else if (kind == 4) {
      outcome = {EvalEventKind::foreignObject, 24, false, false, true};
      args = {victim->callsign, TimeText(time)};
    } else if (kind == 7) {
      // Blamed on the victim just when he is the player and his own killer. For another pilot the
      // event and score kind 20 are the same, without the blame.
      outcome = {EvalEventKind::featureCollision, 20, isPlayer && killer == victim, false, true};
      args = {victim->callsign, ClassNameOfType(p.fIndex), TimeText(time), TimeText(time)};
    } else if (kind == 8 || kind == 9) {
      outcome = {EvalEventKind::debris, 22, false, false, true};
      args = {victim->callsign, TimeText(time)};
    } else if (kind == 10) {
      // No event and no points, yet the status set above and the death counter below still apply.
      outcome = {-1, -1, false, false, false};
    } else {
      // Any other damage kind is a kill by an opponent's weapon or the like, and this is the one
      // branch that adds to the loss counters by the killer's domain.
      outcome = {killer != nullptr ? EvalEventKind::victimRecordedKiller : EvalEventKind::victimUnrecordedKiller, 25, false, false,
                 killerFlight != victimFlight && !dogfight};
      args = killer != nullptr ? std::vector<std::string>{victim->callsign, killerName, TimeText(time)}
                               : std::vector<std::string>{victim->callsign, CountryText(p.fSide), ClassNameOfType(p.fIndex), TimeText(time)};
      if (DomainOfType(p.fIndex) == kAirDomain) {
        ++lossesToAir;
      } else {
        ++lossesToOther;
      }
    }
    if (outcome.scoreKind >= 0) Score(victim, outcome.scoreKind);
    if (outcome.ownFault && isPlayer) {
      result_.diedByOwnFault = 1;
      // A collision with a feature can set diedByOwnFault without this flag, which is reserved for
      // kind 5 and for deaths without a killer type.
      if (kind == 5 || p.fIndex == 0) result_.flags |= EvalResultBlock::kOwnFault;
    }
    // The test is on the killer's own record, so a human player who kills himself also counts
    // here. MoveRatings then does nothing because both sides are one session.
    if (killer != nullptr && killer->IsHuman()) {
      ++victim->deathsByPlayers;
      if (victim->IsHuman()) MoveRatings(victim, killer, victimFlight->team, killerFlight->team, true);
    } else {
      ++victim->deathsByAI;
    }
    if (p.fPilotID > 4 && !outcome.ownFault && isPlayer) result_.killedByPlayer = 1;
    if (outcome.eventKind >= 0 && outcome.fileVictimEvent) {
      const EvalEvent event = MakeEvent(p.dEntityID, p.fEntityID, time, EvalEventText(outcome.eventKind, args));
      LogEvent("Event:RegisterKill1: %s\n", event.text);
      FileEvent(victimFlight->events, event);
      victimEventFiled = true;
    }
  }
  // From here on the killer is known and is someone other than the victim. The victim may still be
  // null, when it is a unit or pilot without a record.
  if (killer == nullptr || killer == victim) return;
  const int killerTeam = killerFlight->team;
  // An unrecorded victim has no team on file, so it is taken from the country in the message.
  const int victimTeam = victimFlight != nullptr ? victimFlight->team : TeamOfCountry(p.dSide);
  const int domain = DomainOfType(p.dIndex), classByte = ClassOfType(p.dIndex);
  const int victimClass = ClassIndexOfType(p.dIndex);
  int eventKind = EvalEventKind::killerOther;
  // The order matters: air comes first and features are tested before the sea domain, so a feature
  // is scored as one whatever its domain. Ground vehicles are reached last, and a type matching no
  // branch earns no points here.
  if (domain == kAirDomain) {
    if (GetRoE(killerTeam, victimTeam, kAirRole) == 1) {
      Score(killer, 8, victimClass);
      if (message.firstWord != 0) {
        ++killer->agKills;
      } else {
        ++killer->aaKills;
      }
    } else {
      Score(killer, 9, victimClass);
    }
    eventKind = message.firstWord != 0 ? EvalEventKind::killerOther
                : victimFlight != nullptr ? EvalEventKind::killerRecordedFlight : EvalEventKind::killerUnrecordedFlight;
  } else if (classByte == kFeatureClass) {
    // Features accept any non-zero rule of engagement, whereas the air, sea and vehicle branches
    // ask for exactly 1.
    if (GetRoE(killerTeam, victimTeam, kFeatureRole) != 0) {
      int value = 0;
      // The points depend on the feature's value at that objective. If the campaign id does not
      // lead to an objective, the value stays 0, but the kill is still counted.
      if (auto* objective = dynamic_cast<ObjectiveClass*>(FindCampEntityByCampId(static_cast<uint16_t>(p.dCampID)))) {
        value = FeatureValueOfType(*objective, p.dIndex);
      }
      Score(killer, 10, value);
      ++killer->asKills;
    } else {
      Score(killer, 11);
    }
  } else if (domain == kSeaDomain) {
    // The vehicle in slot 0 of a sea unit passes 3 to the scorer and the others pass 0.
    const int argument = p.dPilotID == 0 ? 3 : 0;
    if (GetRoE(killerTeam, victimTeam, kAirRole) == 1) {
      Score(killer, 12, argument);
      ++killer->anKills;
    } else {
      Score(killer, 13, argument);
    }
  } else if (classByte == kVehicleClass) {
    if (GetRoE(killerTeam, victimTeam, kAirRole) == 1) {
      Score(killer, 14, victimClass);
      ++killer->agKills;
    } else {
      Score(killer, 15, victimClass);
    }
  }
  const bool isPlayer = killer == playerPilot_;
  // The zero test is needed because a flight without a target also holds 0, and a victim without a
  // campaign id would otherwise count as the primary target.
  if (primaryFlight_ != nullptr && p.dCampID != 0 && p.dCampID == primaryFlight_->targetCampId) {
    Score(killer, 16);
    if (isPlayer) result_.flags |= EvalResultBlock::kTargetKilled;
  }
  // Decided from the message alone, so a victim without a record counts too; 255 is left out
  // because it means no slot.
  if (p.dPilotID > 4 && p.dPilotID != 255) {
    ++killer->playerKills;
    MoveRatings(victim, killer, victimTeam, killerTeam, false);
    if (isPlayer && GetRelations(killerTeam, victimTeam) == 1) result_.flags |= EvalResultBlock::kFriendlyHumanKilled;
  }
  if (isPlayer && GetRelations(killerTeam, victimTeam) == 1) ++result_.friendlyKills;
  // If the victim's event already went to this same flight's list, a second one would tell the
  // same kill twice.
  if (!outcome.killerEventSuppressed && !(victimEventFiled && victimFlight == killerFlight)) {
    const std::string victimName = victim != nullptr ? victim->callsign : ClassNameOfType(p.dIndex);
    // Subject and target are the other way round from the victim's event: here the killer is the
    // subject.
    const EvalEvent event = MakeEvent(p.fEntityID, p.dEntityID, time,
                                      EvalEventText(eventKind, {victimName, CountryText(p.dSide), ClassNameOfType(p.dIndex),
                                                                killer->callsign, TimeText(time)}));
    LogEvent("Event:RegisterKill2: %s\n", event.text);
    FileEvent(killerFlight->events, event);
  }
  WeaponEvalRecord* weapon = killer->FindWeapon(WeaponOfType(p.fWeaponID));
  if (weapon == nullptr) return;
  // Score kind 17 is for the killer's own flight target and comes on top of kind 16, so a pilot of
  // the primary flight can earn both for one kill. It requires a weapon from his record.
  if (p.dCampID != 0 && p.dCampID == killerFlight->targetCampId) Score(killer, 17);
  // If no hit was reported before the kill, this gives the hit points and moves the miss to a hit.
  // After a reported hit it just removes the hit text, so shot, hit and kill end as fired 1,
  // missed 0, hit 1.
  EvalEvent* event = HitShot(*killer, *weapon, p.fWeaponUID, p.dEntityID, killerTeam, victimTeam);
  if (event == nullptr) return;
  event->target = p.dEntityID;
  event->SetText(EvalEventText(EvalEventKind::weaponKill, {event->text, ClassNameOfType(p.dIndex)}));
  LogPrint(LogCat::campaign, LogLevel::notice, "Weapon:Destroyed: %s\n", event->text);
}

void MissionEvaluationClass::RegisterLoss(CampBaseClass* killer, CampBaseClass* victim, int vehicleNumber) {
  const NamedLockGuard lock(campCritical);
  // Losses are ignored until the player's flight is marked as recorded, which PlayerStatus does.
  if ((evalFlags & EvalFlag::playerFlightRecorded) == 0 || victim == nullptr) return;
  FlightEvalRecord* killerRecord = killer != nullptr && killer->IsFlight() && killer->InPackage() ? FindFlightRecord(killer->Id()) : nullptr;
  if (killerRecord != nullptr) {
    const int domain = victim->GetDomain();
    const int kind = GetClassEntry(victim->Type()) != nullptr ? GetClassEntry(victim->Type())->dataType : 0;
    if (domain == kAirDomain && GetRoE(killer->GetTeam(), victim->GetTeam(), kAirRole) == 1) {
      killerRecord->statusBits |= FlightEvalBit::killedAir;
    } else if (domain == kLandDomain && GetRoE(killer->GetTeam(), victim->GetTeam(), 1) == 1) {
      if (kind == 1 || kind == 3) {
        killerRecord->statusBits |= FlightEvalBit::killedFeature;
        for (uint8_t feature : killerRecord->targetFeatures) {
          // 255 marks an unused place in the target list, so it is excluded before the comparison
          // with the lost feature's number.
          if (feature != 255 && feature == vehicleNumber) killerRecord->statusBits |= FlightEvalBit::killedTargetFeature;
        }
      } else if (kind == 4 || kind == 5) {
        killerRecord->statusBits |= FlightEvalBit::killedVehicle;
      }
    } else if (domain == kSeaDomain && GetRoE(killer->GetTeam(), victim->GetTeam(), 10) == 1) {
      killerRecord->statusBits |= FlightEvalBit::killedShip;
      if (vehicleNumber == 0) killerRecord->statusBits |= FlightEvalBit::killedTargetFeature;
    }
    // The record keeps the campaign id signed: 40000 is stored as -25536, and the cast turns it
    // back into 40000 for the comparison.
    if (victim->Id() == killerRecord->target || victim->GetCampID() == static_cast<uint16_t>(killerRecord->targetCampId)) {
      killerRecord->statusBits |= FlightEvalBit::targetHit;
      // Any loss sets targetHit, while targetDestroyed waits until the unit as a whole is dead; a
      // target that is not a unit does not get it here.
      if (victim->IsUnit() && victim->IsDead()) killerRecord->statusBits |= FlightEvalBit::targetDestroyed;
    }
  }
  // The victim's side does not depend on the killer's, so a loss without a known killer is still
  // recorded.
  FlightEvalRecord* victimRecord = victim->IsFlight() && victim->InPackage() ? FindFlightRecord(victim->Id()) : nullptr;
  if (victimRecord == nullptr) return;
  victimRecord->statusBits |= FlightEvalBit::lostAircraft;
  if (victim->IsDead()) victimRecord->statusBits |= FlightEvalBit::destroyed;
  // Without a killer the domain is 0, and none of the three cause bits is set.
  const int killerDomain = killer != nullptr ? killer->GetDomain() : 0;
  if (killerDomain == kAirDomain) victimRecord->statusBits |= FlightEvalBit::lostToAir;
  if (killerDomain == kLandDomain) victimRecord->statusBits |= FlightEvalBit::lostToGround;
  if (killerDomain == kSeaDomain) victimRecord->statusBits |= FlightEvalBit::lostToSea;
  if (victimRecord != primaryFlight_) return;
  const uint32_t bits = victim->IsDead() ? FlightEvalBit::primaryLost | FlightEvalBit::primaryDestroyed : FlightEvalBit::primaryLost;
  // The primary flight's loss is copied to every record, its own included, so each flight can be
  // judged by its own bits.
  for (auto& record : flights_) record->statusBits |= bits;
}

void MissionEvaluationClass::PlayerStatus(int16_t flightCampId, int pilotSlot, int status, const char* callsign) {
  const NamedLockGuard lock(campCritical);
  FlightEvalRecord* record = FindFlightRecord(flightCampId);
  if (record == nullptr) return;
  // Comes before the checks on pilot and status, so any status report for the player's flight
  // opens the way for RegisterLoss.
  if (record == playerFlight_) evalFlags |= EvalFlag::playerFlightRecorded;
  PilotEvalRecord* pilot = record->FindPilotBySlot(pilotSlot);
  // Status 2 is a player entering and 4 one leaving; other values file no event.
  if (pilot == nullptr || (status != 2 && status != 4)) return;
  const uint32_t time = GameNow();
  const int kind = status == 2 ? EvalEventKind::playerEntered : EvalEventKind::playerLeft;
  // A missing callsign becomes an empty text, because a std::string cannot be built from a null
  // pointer.
  const EvalEvent event = MakeEvent(pilot->session, vuNullId, time,
                                    EvalEventText(kind, {callsign != nullptr ? callsign : "", record->name,
                                                         SlotText(pilot->aircraftSlot), TimeText(time)}));
  FileEvent(record->events, event);
  LogEvent("Event:PlayerStatus: %s\n", event.text);
  HookPostChatLine(event.text);
}

void MissionEvaluationClass::RegisterEject(const EjectMsg& message, int pilotStatus) {
  const NamedLockGuard lock(campCritical);
  FlightEvalRecord* record = FindFlightRecord(message.flightCampId);
  PilotEvalRecord* pilot = record != nullptr ? record->FindPilotBySlot(message.pilotSlot) : nullptr;
  if (pilot == nullptr) return;
  // Once this sets a status, a kill reported later for the same pilot skips the victim's side in
  // RegisterKill, so the loss is not scored twice. In a dogfight the status stays open.
  SetStatus(*pilot, pilotStatus);
  pilot->aircraftStatus = EvalAircraftStatus::destroyed;
  // With a last shooter the pilot gets kind 25, the one RegisterKill gives for being shot down;
  // without one he gets 18, as for a loss by his own doing, and the player's result is marked as
  // ejected.
  if (message.hadLastShooter != 0) {
    Score(pilot, 25);
    Score(pilot, 4);
  } else {
    Score(pilot, 18);
    Score(pilot, 3);
    if (pilot == playerPilot_) result_.flags |= EvalResultBlock::kEjected;
  }
  const uint32_t time = Now();
  const EvalEvent event = MakeEvent(message.ejectedId, vuNullId, time,
                                    EvalEventText(EvalEventKind::ejected, {pilot->callsign, TimeText(time)}));
  LogEvent("Event:RegisterEject: %s\n", event.text);
  FileEvent(record->events, event);
}

void MissionEvaluationClass::ATCViolation(int16_t flightCampId, int pilotSlot, int pilotStatus) {
  const NamedLockGuard lock(campCritical);
  FlightEvalRecord* record = FindFlightRecord(flightCampId);
  PilotEvalRecord* pilot = record != nullptr ? record->FindPilotBySlot(pilotSlot) : nullptr;
  if (pilot == nullptr) return;
  // Changes the status and the player's flag but gives no points, unlike a landing or an ejection.
  SetStatus(*pilot, pilotStatus);
  if (pilot == playerPilot_) result_.flags |= EvalResultBlock::kAtcViolation;
  const uint32_t time = Now();
  const EvalEvent event = MakeEvent(vuNullId, vuNullId, time,
                                    EvalEventText(EvalEventKind::atcViolation, {pilot->callsign, TimeText(time)}));
  LogEvent("Event:ATCViolation: %s\n", event.text);
  FileEvent(record->events, event);
}

void MissionEvaluationClass::RegisterLanding(int16_t flightCampId, int pilotSlot, int pilotStatus) {
  const NamedLockGuard lock(campCritical);
  FlightEvalRecord* record = FindFlightRecord(flightCampId);
  PilotEvalRecord* pilot = record != nullptr ? record->FindPilotBySlot(pilotSlot) : nullptr;
  if (pilot == nullptr) return;
  // A landing reported with status 0 settles the pilot as ok outside a dogfight, and a later kill
  // report then leaves his record alone.
  SetStatus(*pilot, pilotStatus);
  Score(pilot, 5);
  if (pilot == playerPilot_) result_.flags |= EvalResultBlock::kLanded;
  const uint32_t time = Now();
  // Both ids are null, so this event is identified by its text and time alone.
  const EvalEvent event = MakeEvent(vuNullId, vuNullId, time, EvalEventText(EvalEventKind::landed, {pilot->callsign, TimeText(time)}));
  LogEvent("Event:RegisterLanding: %s\n", event.text);
  FileEvent(record->events, event);
}
