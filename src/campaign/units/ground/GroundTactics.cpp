/*
 * Picks the tactic of a battalion or brigade by running down the ground entries of the tactics
 * table until one fits. A choose function clears the shared facts, then calls its check function
 * entry by entry; the first check works the facts out and the others reuse them. The check returns
 * 0 for an entry that does not fit, else its score. The chosen index is stored in the unit, and
 * the hold and give-up tactics may also change its orders.
 */
#include "campaign/units/ground/GroundTactics.h"

#include <array>
#include <cmath>

#include "app/log/LogFile.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/entities/UnitFlags.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/base/Unit.h"
#include "campaign/units/base/UnitTactics.h"
#include "platform/Rand.h"

namespace {

// The conditions of the entry, by column.
enum Condition : int { broken = 0, engaged, flag4000, flag10000, flag200000, friendlyObjective, clear800G, clear800H };

constexpr int kBattalionSupply = 30;
constexpr int kBrigadeSupply = 20;
constexpr int kBrigadeFirstTactic = 31;
constexpr int kHoldTactic = 30;
constexpr int kGiveUpTactic = 34;
constexpr int kHoldArrivalDistance = 5;
constexpr int kReserveObjectiveKind = 3;
constexpr int kGiveUpObjectiveFlags = 0x200;
constexpr int kFriendlyRelation = 2;
constexpr int kChosenScore = 2;
constexpr int kNeedsSupply = 1;
constexpr int kNeedsBrigade = 1;
constexpr int kNeedsFullOffensive = 2;

// What one choice shares; `unit` is the one it was worked out for.
struct TacticFacts {
  const UnitClass* unit = nullptr;
  bool supplied = false;
  bool friendlyObjective = false;
  int distance = 0;
};
// Holds one unit at a time: asking for another overwrites it, and a reference returned by Facts
// then shows the new unit's values.
TacticFacts gFacts;

// Measured to the objective if there is one, else to the destination; a unit with neither counts
// as 0 cells away.
int Distance(const UnitClass& unit) {
  int16_t x = 0, y = 0, tx = 0, ty = 0;
  unit.GetLocation(&x, &y);
  if (const CampBaseClass* objective = unit.GetUnitObjective(); objective != nullptr) {
    objective->GetLocation(&tx, &ty);
  } else if (GridIndex dx = 0, dy = 0; unit.GetUnitDestination(&dx, &dy)) {
    tx = dx;
    ty = dy;
  } else {
    return 0;
  }
  return static_cast<int>(std::lround(GridDistance(x, y, tx, ty)));
}

int BrigadeSupply(const UnitClass& brigade) {
  const int elements = brigade.GetElementCount();
  if (elements <= 0) return 0;
  // A whole-number average: elements at 25, 20 and 18 give 63 / 3 = 21, which passes the limit of
  // 20, while a sum of 62 gives 20 and does not.
  return brigade.SumOverElements([](const UnitClass& element) { return element.GetUnitSupply(); }) / elements;
}

const TacticFacts& Facts(UnitClass& unit, bool brigade) {
  // Only the unit's address is compared, so changes to its supply, place or objective go unnoticed
  // until InvalidateTacticFacts is called.
  if (gFacts.unit == &unit) return gFacts;
  // Done ahead of SharedTestsPass, which reads the engaged flag: a unit without a target should
  // not be matched as engaged.
  if (unit.IsEngaged() && unit.GetTarget() == nullptr) unit.SetEngaged(false);
  gFacts.unit = &unit;
  gFacts.supplied = brigade ? BrigadeSupply(unit) > kBrigadeSupply : unit.GetUnitSupply() > kBattalionSupply;
  gFacts.distance = Distance(unit);
  const CampBaseClass* objective = unit.GetUnitObjective();
  gFacts.friendlyObjective =
      objective != nullptr && GetRelations(objective->GetTeam(), unit.GetTeam()) < kFriendlyRelation;
  return gFacts;
}

bool FullOffensive(const UnitClass& unit) {
  const uint8_t team = unit.GetTeam();
  // A team number beyond the table, or one without a team object, counts as not on a full
  // offensive.
  const TeamClass* info = team < TeamInfo.size() ? TeamInfo[team] : nullptr;
  return info != nullptr && info->Data().groundAction.type == GroundAction::fullOffensive;
}

bool Flag(const UnitClass& unit, uint32_t bit) { return (unit.GetUnitFlags() & bit) != 0; }

// The tests a battalion and a brigade share, in the order both run them: class, team, conditions
// B to E, the order list, condition F.
bool SharedTestsPass(const UnitClass& unit, const TacticFacts& facts, int i) {
  return TacticClassMatches(i, unit.GetDomain(), unit.GetClassType()) && TacticTeamMatches(i, unit.GetTeam()) &&
         TacticCondition(i, engaged, Flag(unit, UnitFlag::engaged)) &&
         TacticCondition(i, flag4000, Flag(unit, UnitFlag::canFire)) &&
         TacticCondition(i, flag10000, Flag(unit, UnitFlag::brokeWithLosses)) &&
         TacticCondition(i, flag200000, Flag(unit, UnitFlag::holdingPosition)) &&
         TacticListMatches(i, unit.GetUnitOrders()) && TacticCondition(i, friendlyObjective, facts.friendlyObjective);
}

int TargetCampId(const UnitClass& unit) {
  const CampBaseClass* target = unit.GetTarget();
  return target != nullptr ? target->GetCampID() : 0;
}

}  // namespace

const char* GroundOrderName(int orders) {
  static constexpr std::array<const char*, GroundOrder::count> kNames = {
      "Reserve", "Capture", "Secure",  "Assault", "Airborne",    "Commando",
      "Defend",  "Support", "Repair",  "Air Defense", "Recon",   "Radar"};
  return orders >= 0 && orders < GroundOrder::count ? kNames[static_cast<size_t>(orders)] : "";
}

void InvalidateTacticFacts() { gFacts = TacticFacts{}; }

int BattalionCheckTactic(UnitClass& unit, int index) {
  const TacticFacts& facts = Facts(unit, false);
  const int i = index;
  if (!SharedTestsPass(unit, facts, i)) return 0;
  if (!TacticRangeMatches(i, facts.distance) || !TacticCondition(i, broken, unit.IsBroken())) return 0;
  if (!TacticMinimum(i, 0, unit.GetOdds())) return 0;
  if (TacticSupplyRule(i) == kNeedsSupply && !facts.supplied) return 0;
  if (!TacticMatch(i, unit.GetUnitNormalRole())) return 0;
  const int extra = TacticExtraRule(i);
  if (extra == kNeedsBrigade && unit.GetUnitParentId() == vuNullId) return 0;
  if (extra == kNeedsFullOffensive && !FullOffensive(unit)) return 0;
  // Columns G and H are both tested against this one value.
  const bool clear800 = !Flag(unit, UnitFlag::airliftGivenUp);
  if (!TacticCondition(i, clear800G, clear800) || !TacticCondition(i, clear800H, clear800)) return 0;
  return TacticScore(i);
}

int BattalionChooseTactic(UnitClass& unit) {
  // A commanded unit keeps its stored tactic; the 0 returned here is not written to it.
  if (Flag(unit, UnitFlag::commanded)) return 0;
  InvalidateTacticFacts();
  const TacticsTable& table = GetTacticsTable();
  const int first = table.First(TacticGroup::ground);
  const int end = first + table.Count(TacticGroup::ground);
  int i = first;
  for (; i < end; ++i) {
    // The random 0 or 1 is added to the score: an entry scoring 2 or more is taken at once, one
    // scoring 1 about half the time, and one scoring 0 never, as 0 + 1 stays below 2.
    if (BattalionCheckTactic(unit, i) + platform::Rand() % 2 >= kChosenScore) break;
  }
  const int previous = unit.GetTactic();
  if (i != previous) unit.SetFlag8(true);
  if (i == kHoldTactic) {
    unit.SetFlag4(false);
    // These steps belong to the change into holding. Repeating them on later choices would reset
    // the brigade's check time or the unit's orders again and again.
    if (previous != kHoldTactic) {
      CampBaseClass* objective = unit.GetUnitObjective();
      if (objective != nullptr && unit.GetUnitOrders() == GroundOrder::defend &&
          Facts(unit, false).distance < kHoldArrivalDistance) {
        objective->SetArrivalFlag(true);
      }
      unit.SetFlag200000(true);
      if (UnitClass* brigade = unit.GetUnitParent(); brigade != nullptr) {
        // With a brigade the unit's orders are left alone; only a battalion on its own looks for a
        // reserve objective itself.
        brigade->SetLastCheck(0);
      } else if (CampBaseClass* reserve = unit.FindFriendlyObjective(kReserveObjectiveKind, 0); reserve != nullptr) {
        unit.SetUnitOrders(GroundOrder::reserve, reserve->Id());
      }
    }
  }
  if (i != previous || unit.GetUnitParent() != nullptr) {
    LogPrint(LogCat::campaign, LogLevel::trace, "Battalion %d (%s) chose tactic %s vs %d.\n", unit.GetCampID(),
             GroundOrderName(unit.GetUnitOrders()), TacticName(i), TargetCampId(unit));
  }
  unit.SetTactic(static_cast<uint8_t>(i));
  return i;
}

int BrigadeCheckTactic(UnitClass& unit, int index) {
  if (index <= 0) return 0;
  const TacticFacts& facts = Facts(unit, true);
  const int i = index;
  if (!SharedTestsPass(unit, facts, i)) return 0;
  // Outside a full offensive the entry must also match role 0; during one this test is skipped.
  if (!FullOffensive(unit) && !TacticMatch(i, 0)) return 0;
  if (!TacticRangeMatches(i, facts.distance) || !TacticCondition(i, broken, unit.IsBroken())) return 0;
  return TacticScore(i);
}

int BrigadeChooseTactic(UnitClass& unit) {
  InvalidateTacticFacts();
  const TacticsTable& table = GetTacticsTable();
  const int end = table.First(TacticGroup::ground) + table.Count(TacticGroup::ground);
  // Starts at the first brigade entry, not at the start of the ground group. No random step is
  // involved, so table order alone decides between entries that fit.
  int i = kBrigadeFirstTactic;
  while (i < end && BrigadeCheckTactic(unit, i) == 0) ++i;
  if (i == kGiveUpTactic) {
    const CampBaseClass* objective = unit.GetUnitObjective();
    // A brigade already bound for a secondary objective keeps it; any other is sent to a friendly
    // secondary one in reserve, if one is found.
    if (objective == nullptr || !objective->IsSecondary()) {
      if (CampBaseClass* reserve = unit.FindFriendlyObjective(kReserveObjectiveKind, kGiveUpObjectiveFlags);
          reserve != nullptr) {
        unit.SetUnitOrders(GroundOrder::reserve, reserve->Id());
      }
    }
    // Set even if the brigade had already given up before, unlike the test below, which needs a
    // change of tactic.
    unit.SetFlag8(true);
  }
  if (i != unit.GetTactic()) unit.SetFlag8(true);
  unit.SetTactic(static_cast<uint8_t>(i));
  LogPrint(LogCat::campaign, LogLevel::trace, "Brigade %d (%s) chose tactic %s.\n", unit.GetCampID(),
           GroundOrderName(unit.GetUnitOrders()), TacticName(i));
  return i;
}
