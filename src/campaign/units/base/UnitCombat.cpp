// Engagement tests, move times and the parent alert of aggregate units.
#include "campaign/units/base/UnitCombat.h"

#include <algorithm>
#include <cmath>

#include "campaign/core/CampaignCore.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamBonus.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/base/Unit.h"
#include "platform/Rand.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CombatMessages.h"

namespace {

constexpr CampaignTime kMinimumMoveTime = 1000;
// Two aircraft fight within this many cells whatever their ground weapons reach.
constexpr int kAirToAirRange = 37;
constexpr int kMinimumAirToAirWeaponRange = 2;
// Allies and better: a battalion does not close with them.
constexpr int kHostileRelation = 2;

float AltitudeFeet(const VortanEntity* entity) { return static_cast<float>(-entity->ZPos()); }

// Class range is a hard limit tested before the best weapon's range. With a class range of 40 and
// a best weapon range of 5, two aircraft 30 cells apart pass by the air rule, but at 38 cells the
// best weapon itself must reach 38.
bool CanFire(UnitClass* a, VortanEntity* b, int range) {
  const int ma = a->GetMovementType(), mb = b->GetMovementType();
  const int classRange = a->GetClassWeaponRange(mb);
  // Strafing: an aircraft with nothing for this kind of target still reaches the next cell.
  if (ma == MoveAir && classRange == 0 && range <= 1) return true;
  if (classRange < range) return false;
  if (ma == MoveAir && mb == MoveAir && range <= kAirToAirRange &&
      a->GetBestWeaponRange(MoveAir, nullptr) >= kMinimumAirToAirWeaponRange) {
    return true;
  }
  return a->GetBestWeaponRange(mb, AsCampEntity(b)) >= range;
}

}  // namespace

// Results are only ever raised to 1, never cleared, so the caller must zero them first. Detection
// and fire are judged separately: a unit can be able to fire at what it does not detect. An a that
// is not a unit can only detect.
void CanEngage(CampBaseClass* a, VortanEntity* b, int range, int* detects, int* canFire) {
  if (a == nullptr || b == nullptr) return;
  if (a->CanDetect(b) != 0 && detects != nullptr) *detects = 1;
  UnitClass* unit = AsUnit(a);
  if (unit != nullptr && CanFire(unit, b, range) && canFire != nullptr) *canFire = 1;
}

// Returns a set of Engagement bits seen from both sides, or 0 when either entity is null, in which
// case distance is left unwritten.
int CheckEngagement(CampBaseClass* a, VortanEntity* b, float* distance) {
  if (a == nullptr || b == nullptr) return 0;
  const float cells = DistanceXY(a->XPos(), a->YPos(), b->XPos(), b->YPos()) / kFeetPerCell;
  if (distance != nullptr) *distance = cells;
  // Inside one cell, detection and weapon ranges are not consulted; altitude alone decides. The
  // differences are signed, so when a is far above b only the second test passes, and when the two
  // are close in height both do, giving 0x1f.
  if (cells < 1.0f) {
    const float altitudeA = AltitudeFeet(a), altitudeB = AltitudeFeet(b);
    int bits = 0;
    if (altitudeA - altitudeB < kContactAltitudeFeet) bits |= 0x1b;
    if (altitudeB - altitudeA < kContactAltitudeFeet) bits |= 0x1e;
    // Only the contact bit is dropped for a friendly battalion; the other bits stay as the
    // altitude tests set them.
    if (a->IsBattalion() && GetRelations(a->GetTeam(), b->GetTeam()) < kHostileRelation) bits &= ~Engagement::contact;
    return bits;
  }
  // Rounded to the nearest whole cell for the range tests, so 1.4 cells counts as 1 and 1.5 as 2,
  // while the caller's distance keeps the fraction.
  const int range = static_cast<int>(std::lround(cells));
  int bits = 0;
  int detects = 0, fires = 0;
  CanEngage(a, b, range, &detects, &fires);
  if (detects != 0) bits |= Engagement::aDetects;
  if (fires != 0) bits |= Engagement::aFires;
  // The same test with the roles swapped fills b's bits, and only a campaign unit gets it.
  // Separate flags keep a's results out of b's.
  if (CampBaseClass* other = AsCampEntity(b); other != nullptr && other->IsUnit()) {
    int backDetects = 0, backFires = 0;
    CanEngage(other, a, range, &backDetects, &backFires);
    if (backDetects != 0) bits |= Engagement::bDetects;
    if (backFires != 0) bits |= Engagement::bFires;
  } else if (b->IsSimEntity() && b->IsAirplane() && detects != 0) {
    bits |= Engagement::bDetects;  // an aircraft sees what sees it
  }
  return bits;
}

CampaignTime GetMoveTime(UnitClass* unit, int direction) {
  const int speed = unit->GetUnitSpeed();
  // Leaves before the direction is used as an index into the octant tables, which take 0 to 7. A
  // unit with speed below 1 also gets its time since the last move instead of a computed one.
  if (direction < 0 || direction > 7 || speed < 1) return unit->TimeSinceMove();
  GridIndex x = 0, y = 0;
  unit->GetLocation(&x, &y);
  // Held inside the map: a cell past the edge has no cost of its own.
  const auto nx = static_cast<GridIndex>(std::clamp(x + kOctantDx[direction], 0, std::max(GridWidth() - 1, 0)));
  // The inner max keeps the upper bound at 0 or more, since std::clamp is undefined when the upper
  // bound is below the lower.
  const auto ny = static_cast<GridIndex>(std::clamp(y + kOctantDy[direction], 0, std::max(GridHeight() - 1, 0)));
  const int flags = unit->GetTactic() == 1 ? CellCostFlag::roads : 0;
  const float cost = GetCellCost(nx, ny, unit->GetMovementType(), flags, direction);
  const int32_t time = TimeToArrive(cost, static_cast<float>(speed));
  // A negative time becomes 0 before the cast, then the floor applies: both -1 and 400 give 1000.
  return std::max<CampaignTime>(time > 0 ? static_cast<CampaignTime>(time) : 0, kMinimumMoveTime);
}

// Returns 1 only when this call engages the parent. A parent already engaged keeps its current
// target.
int AlertParentUnit(UnitClass* unit, CampBaseClass* target) {
  if (unit == nullptr) return 0;
  UnitClass* parent = unit->GetUnitParent();
  if (parent == nullptr || parent->IsEngaged()) return 0;
  parent->SetTarget(target);
  parent->SetEngaged(true);
  return 1;
}

// Combat rounds.

namespace {

CombatRoundHooks gCombatRoundHooks;

constexpr int kUndetectedStypes[] = {11, 14};  // battalions that fire without seeing
constexpr int kRadarSearchMode = 5;
constexpr float kMinimumStrengthFactor = 0.01f;
constexpr int kFlightFuelPerRound = 100;
constexpr uint8_t kAnyVehicle = 255;

// Task forces and battalions need detection, except battalions of the listed stypes; every other
// attacker may fire without it.
bool FiresOnlyAtDetected(const UnitClass* attacker) {
  if (attacker->IsTaskForce()) return true;
  if (!attacker->IsBattalion()) return false;
  const int stype = attacker->ClassByte(VU_STYPE);
  return std::find(std::begin(kUndetectedStypes), std::end(kUndetectedStypes), stype) == std::end(kUndetectedStypes);
}

// The combat bonus of the attacker's team where it stands: the nearest objective is the place.
float StrengthFactor(UnitClass* attacker) {
  // Call this once per round: besides computing the factor, it charges a flight fuel or raises a
  // battalion's fatigue by one.
  GridIndex x = 0, y = 0;
  attacker->GetLocation(&x, &y);
  float distance = 0.0f;
  CampBaseClass* place = FindNearestObjective(x, y, &distance, 0);
  float factor = GetTeamBonusMultiplier(attacker->GetTeam(), place != nullptr ? place->Id() : vuNullId);
  if (attacker->IsFlight()) {
    attacker->AddFuelUsed(kFlightFuelPerRound);
  } else if (attacker->IsBattalion()) {
    factor *= attacker->GetCombatStrengthFactor();
    attacker->SetFatigue(attacker->GetFatigue() + 1);
  }
  return std::max(factor, kMinimumStrengthFactor);
}

// The next combat check a few seconds from now while the radar searches.
void HurryNextCombat(UnitClass* attacker) {
  const TeamClass* team = GetTeamObject(attacker->GetTeam());
  const int skill = team != nullptr ? team->Data().skill[1] : 0;
  // Skill shortens the wait: with skill 64 and a random part of 3, it is 6 + 3 - 2 = 7 seconds.
  const int seconds = 6 + platform::Rand() % 4 - skill / 32;
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  // The last combat time is set back by the check interval, so that adding the interval again
  // lands on now plus the wait.
  attacker->SetLastCombat(now + static_cast<CampaignTime>(seconds * 1000) - attacker->GetCombatCheckInterval());
}

// Both arrays must hold kWeapons entries, because the whole length is copied whatever number was
// collected. A target that is not an aggregate goes to the hook instead of receiving a message.
void DeliverToCampaignTarget(UnitClass* attacker, CampBaseClass* target, const int16_t* weapons, const uint8_t* shots) {
  if (!target->IsAggregate()) {
    if (gCombatRoundHooks.shootAtComponents != nullptr) gCombatRoundHooks.shootAtComponents(attacker, target, weapons, shots);
    return;
  }
  auto fill = [&](CampWeaponFireMsg& attack) {
    attack.shooterId = attacker->Id();
    std::copy(weapons, weapons + CampWeaponFireMsg::kWeapons, attack.weapons);
    std::copy(shots, shots + CampWeaponFireMsg::kWeapons, attack.shots);
    attack.targetSlot = kAnyVehicle;
  };
  if (target->IsLocal()) {
    // A local message on the stack is enough here, as the damage is applied directly within this
    // call.
    CampWeaponFireMsg attack(target->Id(), nullptr, false);
    fill(attack);
    target->ApplyDamage(&attack, 0);
    return;
  }
  // The target's owner applies the attack: an engagement without damage data asks it to.
  auto* attack = new CampWeaponFireMsg(target->Id(), SessionTarget(target->OwnerId()), false);
  fill(*attack);
  VortanSendMessage(attack, true);
}

}  // namespace

void SetCombatRoundHooks(const CombatRoundHooks& hooks) { gCombatRoundHooks = hooks; }
CombatRoundHooks CurrentCombatRoundHooks() { return gCombatRoundHooks; }

// Returns -1 for a null argument, 0 when nothing is fired, otherwise the number of weapons used.
// Detection comes first, then the radar step, weapon choice, scaling and delivery.
int DoCombatRound(UnitClass* attacker, VortanEntity* target) {
  if (attacker == nullptr || target == nullptr) return -1;
  if (FiresOnlyAtDetected(attacker) && attacker->CanDetect(target) == 0) {
    attacker->StepRadar(0, 0, 1.0f);
    return 0;
  }
  const int d = static_cast<int>(
      std::lround(DistanceXY(attacker->XPos(), attacker->YPos(), target->XPos(), target->YPos()) / kFeetPerCell));
  const uint8_t* modifiers = target->GetDamageModifiers();
  int mt = target->GetMovementType();
  auto* targetUnit = dynamic_cast<UnitClass*>(target);
  // A flight without the moving flag is matched against weapons as MoveNone rather than by its own
  // movement type.
  if (targetUnit != nullptr && targetUnit->IsFlight() && (targetUnit->GetUnitFlags() & UnitFlag::moving) == 0) {
    mt = MoveNone;
  }
  // Z grows downward, so a negative value means above zero altitude. This runs before weapons are
  // collected, so the next check can be hurried even in a round that fires nothing.
  if (target->GetDomain() == UnitDomain::air && target->ZPos() < 0.0 && attacker->IsAggregate()) {
    attacker->StepRadar(1, 1, static_cast<float>(d));
    if (attacker->GetRadarMode() == kRadarSearchMode) HurryNextCombat(attacker);
  }
  int16_t weapons[CampWeaponFireMsg::kWeapons] = {};
  uint8_t shots[CampWeaponFireMsg::kWeapons] = {};
  const int count = attacker->CollectWeapons(modifiers, mt, weapons, shots, d);
  // Leaving here, before StrengthFactor, spares an attacker with no usable weapon the fuel or
  // fatigue cost.
  if (count <= 0) return 0;
  const float factor = StrengthFactor(attacker);
  for (int i = 0; i < count; ++i) {
    // Clamped before the cast to a byte: 200 shots at 1.5 would be 300, which wraps to 44, but is
    // held at 255. At the other end, 3 shots at 0.1 round to 0 and are raised to 1.
    shots[i] = static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(shots[i] * factor)), 1, 255));
  }
  if (attacker->IsFlight() && targetUnit != nullptr && targetUnit->IsFlight()) attacker->SetFlag800000(true);
  // Campaign targets take all the weapons; a sim object outside the campaign classes gets only the
  // first, through its hook. The count is returned even when a hook is unset.
  if (auto* campaignTarget = dynamic_cast<CampBaseClass*>(target); campaignTarget != nullptr) {
    DeliverToCampaignTarget(attacker, campaignTarget, weapons, shots);
  } else if (target->IsSimEntity() && gCombatRoundHooks.fireAtSimObject != nullptr) {
    gCombatRoundHooks.fireAtSimObject(attacker, target, weapons[0]);
  }
  return count;
}
