// A flight's tactic: the air group of the unit tactics table tested in order against what the
// flight knows of its mission, weapons, fuel and target (worked out once per choice), and the
// crew's calls when it gives up its mission. Also how far a flight sees.
#include <cmath>

#include "app/ConfigVars.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/MissionData.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/MapGrids.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/UnitTactics.h"
#include "platform/Rand.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/RadioCalls.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr int kNoTargetDistance = 9999;
constexpr uint8_t kSweep = 7;
constexpr int kFighterRole = 1;
constexpr uint32_t kTargetPoint = 0x1;
constexpr uint8_t kStatusDiverted = 0x02;
constexpr uint32_t kMissionAnyWeapons = 0x10000000, kMissionCallsAbort = 0x02000000;
constexpr int kAbortTactic = 12, kTankerTactic = 3, kMissionTargetTactic = 4, kRangeTactic = 8, kRouteRuleTactic = 9;
// Index 7 itself still needs weapons the flight really has; the leniency in CheckTactic begins at
// index 8.
constexpr int kWeaponsTactics = 7;  // tactics above it count the mission's weapons as enough
constexpr int kTankerTakingReceivers = 1;
constexpr int kNeedsWeapons = 1, kNeedsRouteWeapons = 2;
constexpr int kFuelTwelfths = 9;
constexpr int kAbortCallArmed = 55, kAbortCallUnarmed = 54, kAbortFollowUpA = 237, kAbortFollowUpB = 239;
constexpr uint32_t kFollowUpDelay = 1000;

// The conditions of a tactics entry a flight is tested on.
enum Condition : int { broken = 0, engaged = 1 };
enum Minimum : int { odds = 0, fuel = 1 };

// What one tactic choice knows of the flight.
struct ChoiceFacts {
  const FlightClass* flight = nullptr;
  int mission = 0;
  bool weapons = false;
  bool fuel = false;
  int distance = kNoTargetDistance;
  int domain = 0;
};
// One cache serves all flights. ChooseTactic empties it, CheckTactic refills it when the flight
// differs, and HasMissionWeapons writes into it, so one flight's choice has to end before
// another's begins.
ChoiceFacts gFacts;

// True when at least one of the given bits is set, so a combined mask asks for either flag, not
// for both.
bool Has(uint32_t flags, uint32_t bit) { return (flags & bit) != 0; }

// The target class a role's weapons must hit; -1 for roles any weapon suits.
int RoleTargetClass(int role) {
  // A class of zero or more makes HasMissionWeapons search the loadouts; -1 lets it answer true
  // without looking at one.
  switch (role) {
    case 1: return MoveAir;
    case 3: case 4: case 5: case 7: return MoveNone;
    case 8: case 9: return MoveNaval;
    default: return -1;
  }
}

int RoundedCells(const CampBaseClass* a, const CampBaseClass* b) {
  GridIndex ax = 0, ay = 0, bx = 0, by = 0;
  a->GetLocation(&ax, &ay);
  b->GetLocation(&bx, &by);
  return static_cast<int>(std::lround(GridDistance(ax, ay, bx, by)));
}

bool RouteHasTargetPoint(const FlightClass& flight) {
  for (const WayPointClass* w = flight.GetFirstUnitWP(); w != nullptr; w = w->GetNextWP()) {
    if (Has(w->GetWPFlags(), kTargetPoint)) return true;
  }
  return false;
}

uint32_t MissionFlags(int mission) {
  const MissionDataEntry* data = GetMissionData(mission);
  return data != nullptr ? data->Flags : 0;
}

// Nothing is sent without a game to address or when no message could be made. A delay of 0 leaves
// the message's timeToLive as it was created.
void SendCall(FlightClass* flight, int number, uint32_t delay) {
  VuTargetEntity* to = LocalGameTarget();
  if (to == nullptr) return;
  RadioChatterMsg* call = CreateFlightRadioCall(flight, number, to);
  if (call == nullptr) return;
  if (delay != 0) call->timeToLive = delay;
  SendRadioChatter(call);
}

}  // namespace

// Besides answering, it leaves the weapons, distance and target domain in gFacts and may change
// the mission there, which CheckTactic then reads.
bool FlightClass::HasMissionWeapons() {
  int role = GetUnitRole();
  const int saved = gFacts.mission;
  gFacts.distance = kNoTargetDistance;
  // An engagement without a target ends here, before CheckTactic reads the unit flags it tests the
  // tactics on.
  if (IsEngaged() && GetTarget() == nullptr) SetEngaged(false);
  const uint32_t flags = GetUnitFlags();
  bool skipGun = !Has(flags, UnitFlag::assigned);
  if (const CampBaseClass* target = GetTarget(); target != nullptr) {
    gFacts.distance = RoundedCells(this, target);
    gFacts.domain = target->GetDomain();
    // A flight of another role with an air target inside the ignore range is judged as a fighter
    // on a sweep, so its weapons are tested against aircraft instead of its mission's target
    // class.
    if (role != kFighterRole && gFacts.domain == UnitDomain::air &&
        static_cast<float>(gFacts.distance) < gCampAIInputs.MinimumIgnoreRange) {
      gFacts.mission = kSweep;
      role = kFighterRole;
    }
    skipGun = !IsEngaged() && !Has(flags, UnitFlag::assigned);
  }
  const int targetClass = RoleTargetClass(role);
  bool weapons = targetClass < 0;
  for (int i = 0; !weapons && i < GetLoadoutCount(); ++i) {
    const LoadoutStruct* loadout = GetLoadout(i);
    for (int h = skipGun ? 1 : 0; h < LoadoutStruct::kHardpoints && !weapons; ++h) {
      weapons = loadout->WeaponCount[h] > 0 && GetWeaponHitChance(loadout->WeaponID[h], targetClass) > 0;
    }
  }
  // Without weapons for the sweep the switch is undone, and the tactics are matched against the
  // mission held before.
  if (!weapons) gFacts.mission = saved;
  gFacts.weapons = weapons;
  return weapons;
}

int FlightClass::CheckTactic(int tactic) {
  const int i = tactic;
  if (gFacts.flight != this) {
    gFacts = ChoiceFacts{};
    gFacts.flight = this;
    // The mission has to be in place before HasMissionWeapons runs, which saves it and may replace
    // it.
    gFacts.mission = GetUnitMission();
    HasMissionWeapons();
    gFacts.fuel = HasFuelFraction(kFuelTwelfths);
  }
  const uint32_t flags = GetUnitFlags();
  bool weapons = gFacts.weapons;
  // From index 8 on, a mission with this flag counts as armed if the flight is diverted or is
  // neither engaged nor assigned. The cached answer stays false, so the abort call still tells the
  // truth about the weapons.
  if (!weapons && i > kWeaponsTactics && Has(MissionFlags(gFacts.mission), kMissionAnyWeapons) &&
      (Has(GetStatusBits(), kStatusDiverted) || !Has(flags, UnitFlag::engaged | UnitFlag::assigned))) {
    weapons = true;
  }
  if (i == kTankerTactic) {
    auto* tanker = dynamic_cast<FlightClass*>(vuDatabase != nullptr ? vuDatabase->Find(GetTankerId()) : nullptr);
    if (Has(flags, UnitFlag::refuelAsked) && tanker != nullptr && tanker->GetTactic() == kTankerTakingReceivers &&
        TacticRangeMatches(i, RoundedCells(this, tanker))) {
      return TacticScore(i);
    }
    // Failing this test has a lasting effect: the flag is cleared, not just the tactic refused.
    SetFlag1000000(false);
    return 0;
  }
  const bool isEngaged = Has(flags, UnitFlag::engaged);
  if (!TacticCondition(i, broken, IsBroken()) || !TacticCondition(i, engaged, isEngaged) ||
      !TacticListMatches(i, gFacts.mission) || !TacticMinimum(i, fuel, gFacts.fuel ? 1 : 0)) {
    return 0;
  }
  // Odds matter in a fight; a flight that is not engaged skips this minimum.
  if (isEngaged && !TacticMinimum(i, odds, GetOdds())) return 0;
  const int supply = TacticSupplyRule(i);
  if (supply == kNeedsWeapons && !weapons) return 0;
  // Without weapons for it, the route's own target rules this tactic out.
  if (supply == kNeedsRouteWeapons && i == kRouteRuleTactic && !weapons && RouteHasTargetPoint(*this)) return 0;
  if (i == kMissionTargetTactic && GetTargetId() != GetMissionTargetId()) return 0;
  const CampBaseClass* target = GetTarget();
  if (const int domain = TacticExtraRule(i); domain > 0) {
    if (!isEngaged || target == nullptr || target->GetDomain() != domain) return 0;
  }
  if (i == kRangeTactic && !TacticRangeMatches(i, gFacts.distance)) return 0;
  if (i == 1 || i == 2) {
    if (target == nullptr) return 0;
    // A broken target is let go once this flight, not the target, is over a cell owned by the
    // target's team.
    if (Has(target->GetUnitFlags(), UnitFlag::broken)) {
      GridIndex x = 0, y = 0;
      GetLocation(&x, &y);
      if (GetMapGridNibble(CurrentCampaign().OwnershipGrid, x, y) == target->GetTeam()) return 0;
    }
  }
  return TacticScore(i);
}

int FlightClass::ChooseTactic() {
  gFacts = ChoiceFacts{};
  const TacticsTable& table = GetTacticsTable();
  const int first = table.First(TacticGroup::air);
  const int end = first + table.Count(TacticGroup::air);
  // The first nonzero score wins, so the table's order is the priority. If none passes, i stops
  // one past the air group and that number is stored as the tactic.
  int i = first;
  while (i < end && CheckTactic(i) == 0) ++i;
  const int previous = GetTactic();
  // The calls go out on the change to this tactic, not on each later choice that confirms it. A
  // deaggregated flight led by a player stays silent.
  if (i == kAbortTactic && previous != kAbortTactic) {
    if (!(!IsAggregate() && IsHumanLed()) && Has(MissionFlags(GetUnitMission()), kMissionCallsAbort)) {
      SendCall(this, gFacts.weapons ? kAbortCallArmed : kAbortCallUnarmed, 0);
      SendCall(this, platform::Rand() % 2 == 0 ? kAbortFollowUpA : kAbortFollowUpB, kFollowUpDelay);
    }
  }
  SetTactic(static_cast<uint8_t>(i));
  return i;
}

int FlightClass::GetDetectionRange(int movementType) {
  if (movementType < 0 || movementType >= kMovementTypes) return 0;
  const int radar = GetRadarRange(movementType);
  const int bonus = g_nFlightVisualBonus;
  // The radar range wins when it reaches at least the visual range times the bonus: with 10 and a
  // bonus of 2, a radar range of 20 is returned and one of 19 is not.
  if (radar >= kVisualDetectionRange[static_cast<size_t>(movementType)] * bonus) return radar;
  return GetVisualDetectionRange(movementType) * bonus;
}

bool FlightClass::IsAirThreat() const {
  const uint32_t flags = GetUnitFlags();
  return HasAirWeapons() &&
         (Has(flags, UnitFlag::engaged) || Has(flags, UnitFlag::refuelAsked) || GetUnitRole() == kFighterRole);
}

bool FlightClass::IsHumanLed() const {
  // The lead is the first slot still present, so leadership passes on when earlier slots are gone.
  const int lead = GetPresentSlot(0);
  return lead != kNone && GetSlotPlayer(lead) != kNone;
}
