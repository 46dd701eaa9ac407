// The ground tasking manager's tasking pass: the team's objectives scored per order, its ground
// units collected as candidates per order, and the two matched order type by order type in the
// sequence the team's posture sets.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "app/log/LogFile.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/objectives/Objective.h"
#include "campaign/planning/GroundTaskingManager.h"
#include "campaign/planning/PlanningSteps.h"
#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/base/Division.h"
#include "campaign/units/ground/GroundRoutes.h"
#include "campaign/units/ground/GroundUnit.h"

namespace {

// Objectives with this flag stay out of the scoring, and CollectUnit lets no unit keep an order on
// one.
constexpr uint32_t kNeverOrdered = 0x40000;
constexpr uint32_t kSkipUnit = 0x100 | UnitFlag::commanded;
constexpr uint32_t kCommandoUnit = 0x200;
// The order of these two values matters. AssignOrders starts its search at kPathStart and takes
// only higher path scores, so a candidate answered with kNoPath, which lies below it, can never
// win.
constexpr int kNoPath = -32000;
constexpr int kPathStart = -30000;
constexpr int kMinimumStrength = 50;
constexpr int kRoleScoreToOffer = 10;
constexpr int kImmobileReach = 2;
constexpr int kFightRole = 1;
// The square of 30 cells: a division pays no penalty for objectives up to that far from its
// centre.
constexpr int kDivisionReachSquared = 900;
constexpr GridIndex kNoActionCell = 512;

// The pass counters, shared by every team's pass.
struct PassCounters {
  int captureObjectives = 0;
  int captureCandidates = 0;
  int ordersGiven = 0;
  int overrunKills = 0;  // kept across passes
} gCounters;

int OrderBit(int order) { return 1 << order; }

int PriorityOf(const CampBaseClass* objective) {
  const auto* real = dynamic_cast<const ObjectiveClass*>(objective);
  return real != nullptr ? real->GetObjectivePriority() : 0;
}

// An objective that is itself primary is returned as its own secondary, so PrimaryOf can take the
// result without another test. Other objectives answer with their parent, and null passes through
// both helpers as null.
CampBaseClass* SecondaryOf(CampBaseClass* objective) {
  if (objective == nullptr) return nullptr;
  return objective->IsSecondary() || objective->IsPrimary() ? objective : GetParentObjective(objective);
}

CampBaseClass* PrimaryOf(CampBaseClass* secondary) {
  if (secondary == nullptr) return nullptr;
  return secondary->IsPrimary() ? secondary : GetParentObjective(secondary);
}

float DistanceTo(const CampBaseClass* a, const CampBaseClass* b) {
  GridIndex ax = 0, ay = 0, bx = 0, by = 0;
  a->GetLocation(&ax, &ay);
  b->GetLocation(&bx, &by);
  return GridDistance(ax, ay, bx, by);
}

// Vehicles as a whole percentage of the full count, rounded down: 7 of 16 gives 43, under
// kMinimumStrength. A unit whose full count is zero gives 0 instead of dividing by zero.
int Strength(const UnitClass* unit) {
  const int full = unit->CountFullStrength();
  return full > 0 ? unit->CountVehicles() * 100 / full : 0;
}

}  // namespace

// What one tasking pass works with: per order, the scored objectives and the candidate units.
struct GroundTaskingPass {
  // In a unit list, unitScore is the unit's fit for the order's role and score stays 0. In the
  // candidates of an objective, score holds the estimate for that one pairing.
  struct UnitNode {
    UnitClass* unit = nullptr;
    int unitScore = 0;
    int score = 0;
  };
  // The score comes from ScoreObjectives and sets the place in the list. The weight and the
  // candidates stay empty until AssignOrders fills them.
  struct ObjectiveNode {
    CampBaseClass* objective = nullptr;
    int score = 0;
    int weight = 0;
    std::vector<UnitNode> candidates;
  };

  GroundTaskingManagerClass& manager;
  const TeamClass& team;
  int mask = 0;
  int collected = 0;
  std::array<std::vector<ObjectiveNode>, GroundOrder::kCount> objectives;
  std::array<std::vector<UnitNode>, GroundOrder::kCount> units;

  // Keeps the list sorted from the highest score down, with equal scores in the order they came.
  // AssignOrders relies on this when it takes only the head of the list.
  void AddObjective(int order, CampBaseClass* objective, int score) {
    auto& list = objectives[static_cast<size_t>(order)];
    const auto at = std::find_if(list.begin(), list.end(), [score](const ObjectiveNode& n) { return n.score < score; });
    list.insert(at, ObjectiveNode{objective, score, 0, {}});
  }
  void AddUnit(int order, UnitClass* unit, int score) {
    auto& list = units[static_cast<size_t>(order)];
    const auto at = std::find_if(list.begin(), list.end(), [score](const UnitNode& n) { return n.unitScore < score; });
    list.insert(at, UnitNode{unit, score, 0});
  }
  // Removes every copy of the objective from the order's list and tells whether there was one. A
  // second unit holding the same order and objective therefore gets false and is offered as a free
  // unit.
  bool TakeObjective(int order, CampBaseClass* objective) {
    auto& list = objectives[static_cast<size_t>(order)];
    const auto before = list.size();
    list.erase(std::remove_if(list.begin(), list.end(), [objective](const ObjectiveNode& n) { return n.objective == objective; }),
               list.end());
    return list.size() != before;
  }

  void ScoreObjectives();
  void CollectUnit(UnitClass* unit);
  void OfferUnit(UnitClass* unit);
  void PlaceImmobile(UnitClass* unit);
  void AssignOrders(int order, int mode);
  int ScoreUnitForObjective(const UnitNode& node, const CampBaseClass* objective, int mode) const;
  int ScoreUnitPath(const UnitNode& node, int order, CampBaseClass* objective, int mode) const;
  void OrderUnit(UnitClass* unit, int order, CampBaseClass* objective);
};

// Clears both sets of lists, so it has to run before the first CollectUnit and not again in the
// same pass, or the candidates already offered would be lost.
void GroundTaskingPass::ScoreObjectives() {
  for (auto& list : objectives) list.clear();
  for (auto& list : units) list.clear();
  const TeamGroundAction& action = team.Data().groundAction;
  ForEachObjective([&](CampBaseClass* o) {
    if ((o->GetObjectiveFlags() & kNeverOrdered) != 0) return;
    const int allowed = manager.AllowedOrders(o, mask);
    if (allowed == 0) return;
    CampBaseClass* s = SecondaryOf(o);
    CampBaseClass* p = PrimaryOf(s);
    GridIndex x = 0, y = 0;
    o->GetLocation(&x, &y);
    const int a = PriorityOf(o), b = PriorityOf(s), c = PriorityOf(p);
    const int d = static_cast<int>(NearestObjectiveDistance(x, y));
    for (int order = 0; order < GroundOrder::kCount; ++order) {
      if ((allowed & OrderBit(order)) == 0) continue;
      const int score = GroundTaskingManagerClass::ScoreObjective(order, a, b, c, d);
      AddObjective(order, o, score);
      if (order == GroundOrder::capture) ++gCounters.captureObjectives;
      // In a full offensive, an objective under the action's primary enters the capture list
      // twice, so that two units can be sent to it. The counter above counts it once.
      if (order == GroundOrder::capture && action.type == GroundAction::fullOffensive && p != nullptr &&
          p->Id() == action.objective) {
        AddObjective(order, o, score);
      }
    }
  });
}

// Sorts one unit into one of three ends: it keeps the order it has, is placed or killed as
// immobile, or is offered as a candidate. Commanded units, and units supporting an objective whose
// status is still below 100, are left as they are and are not counted.
void GroundTaskingPass::CollectUnit(UnitClass* unit) {
  if ((unit->GetUnitFlags() & UnitFlag::commanded) != 0) return;
  const int orders = unit->GetUnitOrders();
  CampBaseClass* objective = unit->GetUnitObjective();
  if (orders == GroundOrder::support && objective != nullptr && objective->GetObjectiveStatus() < 100) return;
  unit->SetFlag4(false);
  ++collected;
  // TakeObjective must stay last in this chain because it changes the list: the objective may go
  // only when all other conditions hold. The range test on orders likewise has to precede the
  // shift in OrderBit and the array index.
  if (objective != nullptr && (objective->GetObjectiveFlags() & kNeverOrdered) == 0 && orders >= 0 &&
      orders < GroundOrder::kCount && (mask & OrderBit(orders)) != 0 && manager.IsObjectiveValidFor(orders, objective) &&
      TakeObjective(orders, objective)) {
    OrderUnit(unit, orders, objective);
    if (orders == GroundOrder::capture) ++gCounters.captureCandidates;
    return;
  }
  if (unit->GetMovementType() == MoveNone) {
    PlaceImmobile(unit);
  } else {
    OfferUnit(unit);
  }
}

// One unit may enter the lists of several orders. AssignOrders settles that later by dropping
// units whose ordered flag is set, so the sequence of its calls decides which order wins.
void GroundTaskingPass::OfferUnit(UnitClass* unit) {
  const auto roleScore = [unit](int order) { return unit->GetUnitRoleScore(GetRoleFromOrders(order), 0, 2); };
  // A broken unit, or one below half strength, is offered for reserve alone, and not at all if the
  // mask lacks that order.
  if (unit->IsBroken() || Strength(unit) < kMinimumStrength) {
    if ((mask & OrderBit(GroundOrder::reserve)) != 0) AddUnit(GroundOrder::reserve, unit, roleScore(GroundOrder::reserve));
    return;
  }
  const int role = unit->GetUnitNormalRole();
  // Roles 5 to 7 are offered only for their default order, without the score threshold used below.
  // The loop skips support, repair and air defence for the other roles.
  if (role >= 5 && role <= 7) {
    const int order = GetDefaultOrdersForRole(role);
    if ((mask & OrderBit(order)) != 0) AddUnit(order, unit, roleScore(order));
    return;
  }
  for (int order = 0; order < GroundOrder::kCount; ++order) {
    if ((mask & OrderBit(order)) == 0) continue;
    if (order == GroundOrder::support || order == GroundOrder::repair || order == GroundOrder::airDefense) continue;
    if (order == GroundOrder::assault && role != 2) continue;
    if (order == GroundOrder::commando && (unit->GetUnitFlags() & kCommandoUnit) == 0) continue;
    if (order == GroundOrder::airborne && role != 3) continue;
    if (order == GroundOrder::radar && role != 8) continue;
    const int score = roleScore(order);
    // Reserve accepts any role score, so a unit poor at everything else can still be listed there.
    // For the other orders a score of 10 is refused and 11 is accepted.
    if (order != GroundOrder::reserve && score <= kRoleScoreToOffer) continue;
    AddUnit(order, unit, score);
    if (order == GroundOrder::capture) ++gCounters.captureCandidates;
  }
}

// A unit that cannot move gets its order at once, without matching, from the nearest objective
// within two cells. With none in reach, or one whose team's RoE towards the owner is 1, the unit
// is killed.
void GroundTaskingPass::PlaceImmobile(UnitClass* unit) {
  GridIndex x = 0, y = 0;
  unit->GetLocation(&x, &y);
  CampBaseClass* near = FindNearestObjective(x, y, nullptr, kImmobileReach);
  if (near != nullptr && GetRoE(near->GetTeam(), manager.owner, kFightRole) != 1) {
    const int order = GetDefaultOrdersForRole(unit->GetUnitNormalRole());
    OrderUnit(unit, order, near);
    // The objective leaves this order's list so that no mobile unit is sent there for the same
    // task. The result is ignored, since the unit stays even if the objective was not listed.
    TakeObjective(order, near);
    return;
  }
  LogPrint(LogCat::campaign, LogLevel::trace, "NoMove movement type Unit ID %d got killed because 'Overrun!'",
           unit->GetCampID());
  LogPrint(LogCat::campaign, LogLevel::trace, "Kill-Count: %d", ++gCounters.overrunKills);
  unit->KillUnit();
}

// The cheap estimate from straight distance, used to rank candidates before any route is searched.
// With a unit score of 60 at 40 cells, mode 1 gives 30 - 20 + 50 = 60 and the other mode 60 - 8 +
// 100 = 152. Mode 1 thus weighs distance more heavily.
int GroundTaskingPass::ScoreUnitForObjective(const UnitNode& node, const CampBaseClass* objective, int mode) const {
  const float distance = DistanceTo(node.unit, objective);
  if (mode == 1) return static_cast<int>(static_cast<float>(node.unitScore) / 2.0f - distance / 2.0f + 50.0f);
  return static_cast<int>(static_cast<float>(node.unitScore) - distance / 5.0f + 100.0f);
}

// The costly score, which asks for a real route. Mode 1 subtracts the travel time itself, while
// mode 0 uses it only to rule out unreachable objectives and then scores by straight distance. A
// travel time at or above ObjGroundPathMaxCost counts as no path.
int GroundTaskingPass::ScoreUnitPath(const UnitNode& node, int order, CampBaseClass* objective, int mode) const {
  GridIndex x = 0, y = 0;
  node.unit->GetLocation(&x, &y);
  const float travel = ObjectiveTravelTime(node.unit, order, x, y, objective);
  if (travel >= static_cast<float>(gCampAIInputs.ObjGroundPathMaxCost)) return kNoPath;
  if (mode == 1) return static_cast<int>(std::lround(node.unitScore / 2.0 + 50.0 - travel));
  if (mode != 0) return kNoPath;
  const int distance = static_cast<int>(std::lround(DistanceTo(node.unit, objective)));
  int score = node.unitScore - distance / 5 + 100;
  if (const DivisionClass* division = GetDivisionOfUnit(node.unit); division != nullptr) {
    GridIndex ox = 0, oy = 0;
    objective->GetLocation(&ox, &oy);
    const int64_t squared = GridDistanceSquared(division->centreX, division->centreY, ox, oy);
    // The penalty grows with the square of the distance, which holds a division's units together:
    // an objective 50 cells from the centre costs (2500 - 900) / 50 = 32 points.
    if (squared > kDivisionReachSquared) score -= static_cast<int>((squared - kDivisionReachSquared) / 50);
  }
  return score;
}

// The single place where this pass gives an order, for kept, immobile and newly matched units
// alike. The unit's vehicles are added to the owner's assigned strength on the primary objective,
// so calling it twice for one unit would count them twice.
void GroundTaskingPass::OrderUnit(UnitClass* unit, int order, CampBaseClass* objective) {
  ++gCounters.ordersGiven;
  unit->SetFlag4(true);
  unit->SetUnitOrders(order, objective->Id());
  CampBaseClass* secondary = SecondaryOf(objective);
  CampBaseClass* primary = PrimaryOf(secondary);
  if (auto* ground = dynamic_cast<GroundUnitClass*>(unit); ground != nullptr) {
    ground->SetSecondaryObjective(secondary != nullptr ? secondary->Id() : vuNullId);
    ground->SetPrimaryObjective(primary != nullptr ? primary->Id() : vuNullId);
  }
  if (PrimaryObjectiveData* record = FindPrimaryObjectiveData(primary); record != nullptr) {
    auto& strength = record->assignedStrength[manager.owner];
    strength = static_cast<int16_t>(strength + unit->CountVehicles());
  }
}

// Matches one order's objectives with its units. Each kept objective gathers the units that score
// at least 1 for it, then the objectives choose in turn, lowest weight first, and a chosen unit is
// struck from the others. The objective list is used up in the process.
void GroundTaskingPass::AssignOrders(int order, int mode) {
  auto& objectiveList = objectives[static_cast<size_t>(order)];
  auto& unitList = units[static_cast<size_t>(order)];
  if (objectiveList.empty() || unitList.empty()) return;
  // Only one unit can get the reserve order here: the one nearest the action's objective, or
  // nearest cell 512, 512 when that objective is not found. On a tie the earlier unit stays, which
  // has the higher or equal role score.
  if (order == GroundOrder::reserve) {
    GridIndex tx = kNoActionCell, ty = kNoActionCell;
    if (CampBaseClass* target = FindObjectiveById(team.Data().groundAction.objective); target != nullptr) {
      target->GetLocation(&tx, &ty);
    }
    UnitNode nearest;
    int64_t best = -1;
    for (const UnitNode& node : unitList) {
      GridIndex x = 0, y = 0;
      node.unit->GetLocation(&x, &y);
      const int64_t squared = GridDistanceSquared(x, y, tx, ty);
      if (best < 0 || squared < best) best = squared, nearest = node;
    }
    unitList.assign(1, nearest);
  }
  // Units that an earlier step ordered may still be in this list. They have to go before the count
  // below, which limits how many objectives are considered.
  unitList.erase(std::remove_if(unitList.begin(), unitList.end(),
                                [](const UnitNode& n) { return (n.unit->GetUnitFlags() & UnitFlag::ordered) != 0; }),
                 unitList.end());
  const size_t left = unitList.size();
  std::vector<ObjectiveNode> kept;
  for (ObjectiveNode& node : objectiveList) {
    // The list runs from the best score down, so this limit cuts off the least wanted objectives.
    // With 3 units left, at most 4 objectives are kept.
    if (kept.size() > left) break;
    for (const UnitNode& unit : unitList) {
      const int score = ScoreUnitForObjective(unit, node.objective, mode);
      if (unit.unitScore < 1 || score < 1) continue;
      node.candidates.push_back(UnitNode{unit.unit, unit.unitScore, score});
      // Each candidate adds at least 1, and more for a better score: 20 adds 1, 152 adds 6. A low
      // weight therefore means few or poor candidates.
      node.weight += score / 26 + 1;
    }
    if (node.candidates.empty()) break;
    kept.push_back(std::move(node));
  }
  objectiveList.clear();
  while (!kept.empty()) {
    // The objective with the least choice goes first, since the others are more likely to find a
    // unit after it has taken one.
    std::stable_sort(kept.begin(), kept.end(), [](const ObjectiveNode& a, const ObjectiveNode& b) { return a.weight < b.weight; });
    ObjectiveNode& first = kept.front();
    std::stable_sort(first.candidates.begin(), first.candidates.end(),
                     [](const UnitNode& a, const UnitNode& b) { return a.score > b.score; });
    UnitClass* winner = nullptr;
    int best = kPathStart;
    for (const UnitNode& candidate : first.candidates) {
      // The estimate is treated as a ceiling for the path score, which saves route searches. With
      // estimates of 150 and 120, a first path score of 130 ends the loop before the second route
      // is asked for.
      if (candidate.score <= best) break;
      const int path = ScoreUnitPath(candidate, order, first.objective, mode);
      if (path > best) best = path, winner = candidate.unit;
    }
    if (winner != nullptr) {
      OrderUnit(winner, order, first.objective);
      for (ObjectiveNode& other : kept) {
        other.candidates.erase(std::remove_if(other.candidates.begin(), other.candidates.end(),
                                              [winner](const UnitNode& n) { return n.unit == winner; }),
                               other.candidates.end());
      }
    }
    // The objective leaves whether or not a unit was found, which is what ends the loop. The
    // reference to the front element is invalid from here on.
    kept.erase(kept.begin());
  }
}

// Does nothing for an inactive team or where the manager is not local. The result counts orders
// that units kept as well as new ones.
int GroundTaskingManagerClass::Task() {
  TeamClass* team = GetTeamObject(owner);
  if (team == nullptr || (team->GetFlags() & TeamFlag::active) == 0 || !IsLocal()) return 0;
  int type = team->Data().groundAction.type;
  // Each bit allows the order of that number. 0xBC1 holds bits 0, 6 to 9 and 11; 0xBC5 adds bit 2,
  // and 0xBFF adds bits 1 to 5.
  int mask = 0xBC1;
  if (type == GroundAction::none || type == GroundAction::offensive) {
    mask = 0xBC5;
  } else if (type == GroundAction::fullOffensive) {
    mask = 0xBFF;
    if (team->Data().groundAction.strength == 0) {
      PlanGroundAction(team);
      // The planning may have changed the action, and the type selects the sequence of steps
      // further down, so it is read again.
      type = team->Data().groundAction.type;
    }
  }
  gCounters.captureObjectives = gCounters.captureCandidates = gCounters.ordersGiven = 0;
  // The fields are filled by position, so their order in the struct must match this line.
  GroundTaskingPass pass{*this, *team, mask, 0, {}, {}};
  // The units are gathered first, so that what happens to them later, such as the KillUnit in
  // PlaceImmobile, does not happen inside the walk over the unit list.
  std::vector<UnitClass*> parents;
  ForEachParentUnit([&](CampBaseClass* entity) {
    UnitClass* unit = AsUnit(entity);
    if (unit == nullptr || unit->IsDead() || unit->ClassByte(VU_DOMAIN) != UnitDomain::land || unit->GetTeam() != owner) return;
    if ((unit->GetUnitFlags() & kSkipUnit) != 0) return;
    parents.push_back(unit);
  });
  bool first = true;
  for (UnitClass* unit : parents) {
    if (first) pass.ScoreObjectives();
    first = false;
    if (unit->IsParent() && unit->UpdateFromElements() == 0) continue;
    CampBaseClass* objective = unit->GetUnitObjective();
    if (unit->GetUnitOrders() == GroundOrder::support && objective != nullptr && objective->GetObjectiveStatus() < 100) {
      continue;
    }
    // A parent without a ground support role is tasked as a whole. One that has such a role is
    // split, and each element is collected on its own.
    if (!unit->IsParent() || GetGroundSupportRole(unit) == 0) {
      pass.CollectUnit(unit);
      continue;
    }
    for (int i = 0; i < unit->GetElementCount(); ++i) {
      if (UnitClass* element = unit->GetElement(i)) pass.CollectUnit(element);
    }
  }
  if (pass.collected > 0) {
    struct Step {
      int order, mode;
    };
    std::vector<Step> steps;
    int c = GroundOrder::secure;
    switch (type) {
      case GroundAction::none:
        steps = {{GroundOrder::defend, 1}, {GroundOrder::secure, 0}};
        c = GroundOrder::capture;
        break;
      case GroundAction::offensive:
        steps = {{GroundOrder::secure, 0}, {GroundOrder::defend, 0}};
        c = GroundOrder::capture;
        break;
      case GroundAction::fullOffensive:
        steps = {{GroundOrder::capture, 1}, {GroundOrder::assault, 0}, {GroundOrder::airborne, 0}, {GroundOrder::commando, 0},
                 {GroundOrder::secure, 1}};
        c = GroundOrder::defend;
        break;
      default:
        steps = {{GroundOrder::defend, 1}};
        c = GroundOrder::secure;
        break;
    }
    // The sequence is the priority: a unit listed under several orders goes to the first step that
    // picks it. Air defence, support, radar and reserve close the sequence for all postures.
    steps.insert(steps.end(), {{c, 0}, {GroundOrder::airDefense, 1}, {GroundOrder::support, 1}, {GroundOrder::radar, 1},
                               {GroundOrder::reserve, 0}});
    for (const Step& step : steps) pass.AssignOrders(step.order, step.mode);
  }
  // Too few capture candidates zero the action's strength, which makes the next pass of a full
  // offensive plan the action anew. With 9 objectives the limit is 4, so 3 candidates trigger it
  // and 4 do not; a single objective never does.
  if (gCounters.captureObjectives > 0 && gCounters.captureCandidates < gCounters.captureObjectives / 2) {
    team->Data().groundAction.strength = 0;
  }
  return gCounters.ordersGiven;
}
