// A campaign engagement (CampWeaponFireMsg) on the machine that processes it: sim fire at a
// deaggregated target, or the target's damage routine with the calls, records, effects and news
// of an aggregated one.
#include <cmath>

#include "app/ConfigVars.h"
#include "campaign/combat/CampaignCombat.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/map/MapGrids.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/Unit.h"
#include "platform/Rand.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/entities/GameRandom.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/CombatRadio.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr int kAirDomain = 2;
constexpr int kSeaDomain = 4;
constexpr uint16_t kWeaponCall = 73;
constexpr uint16_t kAttackCall = 19;
constexpr uint16_t kSplashCall = 3;
constexpr uint16_t kUnitKillCall = 117;
constexpr uint16_t kKillCall = 197;
// Fills the words of a kill call that carry no value.
constexpr int16_t kNoData = 0x7FFF;
// Squared feet from the local camera within which an engagement is drawn.
constexpr double kEffectsReachSquared = 44999999488.0;
// The explosions of the losses: how far from the target they may be, and their look.
constexpr float kExplosionSpread = 500.0f;
constexpr float kExplosionHeightSpread = 300.0f;
constexpr int kExplosionEffect = 114;
constexpr int kSecondExplosionEffect = 115;
constexpr float kExplosionLife = 2.0f;
constexpr float kExplosionScale = 100.0f;
// The news of an engagement, and of a flight that lost aircraft (its team's).
constexpr int kCombatEventKind = 3;
constexpr int kLossEventKind = 4;
constexpr int kLossEventText = 1825;

// The shooting side of one engagement, resolved once and handed to the helpers below. For a unit
// that is not a flight, flight is null, slot stays kNoSlot and voice 0, so helpers that need a
// pilot test flight first.
struct Shooter {
  UnitClass* unit;
  FlightClass* flight;  // when the unit is one
  uint8_t slot;
  int voice;
};

Shooter ResolveShooter(UnitClass* unit, uint8_t slot) {
  Shooter shooter{unit, unit->IsFlight() ? static_cast<FlightClass*>(unit) : nullptr, kNoSlot, 0};
  if (shooter.flight != nullptr) {
    // A slot named by the message wins. Otherwise the first present aircraft speaks, and the slot
    // can still be kNoSlot when the flight has none.
    shooter.slot = slot != kNoSlot ? slot : FacingPilotSlot(shooter.flight);
    shooter.voice = shooter.flight->GetPilotVoiceId(shooter.slot);
  }
  return shooter;
}

// The words are copied in order without a bound, so a list must fit CombatCall's array; the
// callers here pass at most four. Words not given keep the call's defaults.
void SendShooterCall(const Shooter& shooter, uint16_t number, std::initializer_list<int16_t> words) {
  CombatCall call;
  call.speaker = shooter.unit->Id();
  call.voice = static_cast<uint8_t>(shooter.voice);
  call.number = number;
  int i = 0;
  for (const int16_t word : words) call.words[i++] = word;
  SendCombatCall(call);
}

// One time in twenty, an aggregated flight away from the sim says what it does.
void AttackCall(const Shooter& shooter, CampBaseClass* target, const CampWeaponFireMsg& message) {
  // The random number is drawn last, so only flights with the sim not running use one up.
  if (shooter.flight == nullptr || msghook::SimRunning() || platform::Rand() % 20 != 0) return;
  // Against a flight the call names the weapon; against anything else it gives callsign, call
  // number and the target's cell.
  if (target->IsFlight()) {
    SendShooterCall(shooter, kWeaponCall, {static_cast<int16_t>(GetWeaponClassIndex(message.weapons[0]))});
    return;
  }
  int16_t x = 0, y = 0;
  target->GetLocation(&x, &y);
  SendShooterCall(shooter, kAttackCall,
                  {static_cast<int16_t>(shooter.flight->GetCallsignId()),
                   static_cast<int16_t>(shooter.flight->GetPilotCallNumber(shooter.slot)), x, y});
}

// The evaluation's record of the shot of a flight of the player's mission (or while events are
// logged).
void RegisterFlightShot(const Shooter& shooter, const CampWeaponFireMsg& message) {
  // The shot is built only for the evaluation and handed over directly; this function sends
  // nothing.
  if (shooter.flight == nullptr || !(shooter.flight->InPackage() || g_bLogEvents)) return;
  WeaponFireMsg shot(shooter.unit->Id(), nullptr, false);
  shot.fEntityID = shooter.unit->Id();
  shot.fCampID = static_cast<int16_t>(shooter.unit->GetCampID());
  shot.fPilotID = shooter.slot;
  shot.fIndex = shooter.unit->Type();
  shot.fSide = shooter.unit->GetOwner();
  // Only the first weapon of the engagement is recorded, as its class plus 100.
  shot.fWeaponID = static_cast<uint16_t>(GetWeaponClassIndex(message.weapons[0]) + 100);
  // The id is made from the current campaign time and 0, so shots recorded at the same time get
  // equal ids.
  shot.fWeaponUID = VU_ID{CurrentCampaign().CurrentTime.load(), 0};
  shot.targetId = message.EntityId();
  msghook::EvaluateShot(shot);
}

bool NearLocalCamera(const CampBaseClass* target) {
  VuEntity* camera = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Camera(0) : nullptr;
  // Without a session or a camera nothing counts as near, and no effects are drawn.
  if (camera == nullptr) return false;
  const double dx = camera->XPos() - target->XPos(), dy = camera->YPos() - target->YPos();
  // The limit is about 212,132 feet; height is left out, so a camera high above the target still
  // counts as near.
  return dx * dx + dy * dy < kEffectsReachSquared;
}

// Only fills in the parties and returns the record; ApplyCampaignWeaponFire keeps it alive while
// the damage data is decoded.
std::unique_ptr<DeathMsg> DeathRecord(CampBaseClass* target, const Shooter& shooter, const CampWeaponFireMsg& message) {
  auto death = std::make_unique<DeathMsg>(target->Id(), nullptr, false);
  CombatParties& p = death->parties;
  p.dEntityID = target->Id();
  p.dCampID = static_cast<int16_t>(target->GetCampID());
  p.dPilotID = VehicleSlotOrNone(message.targetSlot);
  p.dIndex = target->Type();
  p.dSide = target->GetOwner();
  p.fEntityID = shooter.unit->Id();
  p.fCampID = static_cast<int16_t>(shooter.unit->GetCampID());
  p.fPilotID = shooter.slot;
  p.fIndex = shooter.unit->Type();
  p.fSide = shooter.unit->GetOwner();
  p.fWeaponID = static_cast<uint16_t>(GetWeaponClassIndex(message.weapons[0]) + 100);
  p.fWeaponUID = message.weaponId;
  return death;
}

void Explosion(int type, const CampBaseClass* target) {
  GameSfx sfx;
  sfx.type = type;
  // Each axis gets its own random offset, so repeated explosions for one target do not sit on a
  // single point.
  sfx.x = static_cast<float>(target->XPos()) + RandomSigned() * kExplosionSpread;
  sfx.y = static_cast<float>(target->YPos()) + RandomSigned() * kExplosionSpread;
  sfx.z = static_cast<float>(target->ZPos()) + RandomSigned() * kExplosionHeightSpread;
  sfx.timeToLive = kExplosionLife;
  sfx.scale = kExplosionScale;
  msghook::AddSfx(sfx);
}

void LossExplosions(CampBaseClass* target, int losses) {
  // Explosions need both a target in the sim's lists and a running sim; otherwise the losses stay
  // without a visible effect.
  if ((target->BaseLocalFlags() & CampLocalFlag::inSimLists) == 0 || !msghook::SimRunning()) return;
  // Three losses of a battalion or an objective make six explosions; three losses of a flight make
  // three.
  const bool twoEach = target->IsObjective() || target->IsBattalion();
  for (int i = 0; i < losses; ++i) {
    if (twoEach) Explosion(kSecondExplosionEffect, target);
    Explosion(kExplosionEffect, target);
  }
}

void KillCall(const Shooter& shooter, CampBaseClass* target) {
  if (shooter.flight == nullptr) return;
  const auto callsign = static_cast<int16_t>(shooter.flight->GetCallsignId());
  const auto number = static_cast<int16_t>(shooter.flight->GetPilotCallNumber(shooter.slot));
  // The flight test comes first because a flight is a unit as well and would otherwise get the
  // unit call.
  if (target->IsFlight()) {
    SendShooterCall(shooter, kSplashCall, {callsign, number, kNoData});
  } else if (target->IsTaskForce() || target->IsUnit()) {
    SendShooterCall(shooter, kUnitKillCall, {kNoData});
  } else {
    SendShooterCall(shooter, kKillCall, {callsign, number, kNoData});
  }
}

// Serves both kinds of news from the same data: the kind selects the text number, and the team is
// given separately because a flight's loss is reported for the target's team, not the shooter's.
void SendNews(const CombatNews& news, int kind, int team) {
  CampEventData event;
  event.kind = kind;
  event.team = team;
  event.x = news.x;
  event.y = news.y;
  event.country = news.shooterCountry;
  event.entity = news.shooter;
  event.eventNumber = kind == kLossEventKind ? kLossEventText : news.textId;
  event.value = news.shooterShown;
  SendCampEvent(event);
}

// Whether a party of an engagement is shown to the other side: when that side spots it, or it is
// the local player's side.
bool Shown(CampBaseClass* party, const CampBaseClass* other) {
  return party->IsSpottedBy(other->GetTeam()) || party->GetTeam() == LocalGridTeam();
}

// The class index is negated to tell a shown party from a hidden one. A unit is shown by the
// vehicle in its slot 0; anything else by its own type less 100, so type 350 gives -250.
int16_t ShownClass(const CampBaseClass* party) {
  const auto* unit = dynamic_cast<const UnitClass*>(party);
  return static_cast<int16_t>(unit != nullptr ? -unit->GetSlotVehicleType(0) : -(party->Type() - 100));
}

}  // namespace

int CombatNewsText(int shooterDomain, int shooterClassType, bool objectiveTarget, bool airTarget) {
  // The shooter's domain is tested before the target, so a sea unit gets 1802 whatever it fires
  // at.
  if (shooterDomain == kSeaDomain) return 1802;
  if (shooterDomain == kAirDomain) return objectiveTarget ? 1804 : airTarget ? 1805 : 1803;
  if (objectiveTarget) return 1806;
  if (airTarget) return 1801;
  // Reached only by shooters neither at sea nor in the air, against targets that are neither
  // objectives nor airborne; the class type matters in this case alone.
  return shooterClassType == 10 || shooterClassType == 11 || shooterClassType == 14 ? 1807 : 1800;
}

CombatNews BuildCombatNews(UnitClass* shooter, CampBaseClass* target) {
  CombatNews news;
  news.textId = CombatNewsText(shooter->GetDomain(), shooter->GetClassType(), target->IsObjective(),
                               target->GetDomain() == kAirDomain);
  news.team = shooter->GetTeam();
  target->GetLocation(&news.x, &news.y);
  news.shooter = shooter->Id();
  news.target = target->Id();
  news.shooterCountry = shooter->GetOwner();
  news.targetCountry = target->GetOwner();
  // The shooter can be hidden in any kind of news.
  news.shooterShown = Shown(shooter, target) ? ShownClass(shooter) : CombatNews::kHiddenParty;
  // The target is hidden only in air-to-air news (1805), and only when the shooter's side does not
  // spot it and it is not the local player's side.
  news.targetShown = news.textId != 1805 || Shown(target, shooter) ? ShownClass(target) : CombatNews::kHiddenParty;
  return news;
}

int ApplyCampaignWeaponFire(CampWeaponFireMsg& message, CampBaseClass* target, UnitClass* unit) {
  if (!target->IsAggregate()) {
    // The message may be processed on several machines; only the one owning the shooter opens
    // fire, so the shots are not multiplied.
    if (unit->IsLocal()) {
      CampaignShootAtSim(unit, target, message.weapons, message.shots, VehicleSlotOrNone(message.targetSlot));
    }
    return 0;
  }
  // An attack sent to the target's owner to apply: its damage data comes back in the result.
  if (message.data.empty()) return target->IsLocal() ? target->ApplyDamage(&message, 0) : 0;
  // From here on the message carries damage data, so the steps below show and record a result
  // already worked out rather than computing damage anew.
  unit->SettleRadarMode();
  const Shooter shooter = ResolveShooter(unit, PilotSlotOrNone(message.shooterSlot));
  // Calls, shot records and effects belong to an aggregated shooter; one that is deaggregated
  // skips them, but the damage below is still decoded.
  if (unit->IsAggregate()) {
    AttackCall(shooter, target, message);
    RegisterFlightShot(shooter, message);
    if (NearLocalCamera(target)) {
      // WeaponCount limits the walk, and weapons and shots are read in parallel: shots[i] belongs
      // to weapons[i].
      for (int i = 0; i < message.WeaponCount(); ++i) {
        CampaignCombatEffect(unit, target, message.weapons[i], message.shots[i]);
      }
    }
  }
  std::unique_ptr<DeathMsg> death;
  // The record is made when either side is in a package; otherwise death stays null and
  // DecodeDamageData receives a null pointer.
  if (unit->InPackage() || target->InPackage()) death = DeathRecord(target, shooter, message);
  // Decoding comes before the explosions, the kill call and the loss news because all three depend
  // on the number of losses it returns.
  const int losses = target->DecodeDamageData(message.data.data(), message.data.size(), unit, death.get());
  if (losses > 0) {
    LossExplosions(target, losses);
    KillCall(shooter, target);
  }
  // This news goes out even when nothing was lost. A flight with losses adds a second event for
  // its own team, so shooting down an aircraft sends two.
  const CombatNews news = BuildCombatNews(unit, target);
  SendNews(news, kCombatEventKind, news.team);
  if (target->IsFlight() && losses > 0) SendNews(news, kLossEventKind, target->GetTeam());
  return 0;
}
