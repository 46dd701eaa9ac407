// BrigadeClass's per-cycle move: its own orders kept valid, a tactic, and an order and objective
// for every element that needs one, chosen among the objectives around the brigade's own and
// scored by the element's kind of work.
#include <algorithm>
#include <cmath>

#include "app/log/LogFile.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/ground/Brigade.h"
#include "campaign/units/ground/GroundRoutes.h"
#include "campaign/units/ground/GroundTactics.h"

namespace {

// Marks an objective that does not suit. The search for a best candidate starts from this value
// and compares strictly, so a candidate scored with it is never picked.
constexpr int kNoScore = -32000;
// Lies above kNoScore, so an unsuitable objective fails the test while a merely poor score such as
// -1500 passes it.
constexpr int kStillGoodScore = -30000;
// Ends the share-out when an element can't be given an objective; without the bound its count of
// unassigned elements would stay above zero and the rounds would not stop.
constexpr int kMaxOrderRounds = 20;
constexpr int kAttackRole = 1, kGroundRole = 3;
constexpr int kBridgeType = 6;
constexpr uint32_t kFrontLine = 0x1, kAirDefenceSite = 0x400, kArrival = 0x100000, kCandidateFlags = 0x400;
constexpr int kFallBackKind = 3;
constexpr int kSecondaryOnly = 0x200;

bool Has(const UnitClass& unit, uint32_t flag) { return (unit.GetUnitFlags() & flag) != 0; }

bool Unassigned(const UnitClass& unit) { return !Has(unit, UnitFlag::commanded) && !Has(unit, UnitFlag::ordered); }

// The kind of objective scoring a role calls for: attack for the fighting roles, else the role.
int ScoringKind(int role) {
  // Role 0, a broken element, passes through as kind 0 and so looks for a reserve place. A role
  // the scoring has no case for gets kNoScore everywhere, which sends OrderElement to its reserve
  // search.
  switch (role) {
    case 1:
    case 2:
    case 3:
    case 8: return 1;
    default: return role;
  }
}

// An objective outside the list also gives 0, so a caller that must tell the two apart asks Listed
// first, as ElementObjectiveStillGood does.
int DepthOf(const std::vector<ObjectiveCandidate>& candidates, const CampBaseClass* objective) {
  for (const ObjectiveCandidate& c : candidates) {
    if (c.objective == objective) return c.depth;
  }
  return 0;
}

bool Listed(const std::vector<ObjectiveCandidate>& candidates, const CampBaseClass* objective) {
  return std::any_of(candidates.begin(), candidates.end(),
                     [objective](const ObjectiveCandidate& c) { return c.objective == objective; });
}

int Rating(UnitClass* unit, int kind) { return unit->GetUnitRoleScore(kind, 0, 2); }

}  // namespace

int ScoreObjectiveForOrders(UnitClass* unit, int kind, int rating, CampBaseClass* q, int depth, GridIndex x,
                            GridIndex y, bool friendly) {
  if (unit == nullptr || q == nullptr) return kNoScore;
  // A bridge at status 0 is of use to the repair kind alone.
  if (q->GetClassType() == kBridgeType && q->GetObjectiveStatus() == 0 && kind != 7) return kNoScore;
  GridIndex qx = 0, qy = 0;
  q->GetLocation(&qx, &qy);
  const int front = static_cast<int>(std::lround(NearestObjectiveDistance(qx, qy)));
  const int distance = static_cast<int>(std::lround(GridDistance(x, y, qx, qy)));
  // A third of the rating: 90 adds 30 points, as much as three links of depth cost an attacker.
  const int a3 = rating / 3;
  const bool arrival = (q->GetObjectiveFlags() & kArrival) != 0;
  switch (kind) {
    case 0: {
      if (!friendly) return kNoScore;
      // Reserve places gain from a high front value and lose by the way there. With front 30 and
      // distance 12 the score is 18; a broken unit gets 5 x 30 more, 168, and is drawn further
      // back.
      int s = front - distance;
      if (front == 0) {
        s -= 200;
      } else if (unit->IsBroken()) {
        s += 5 * front;
      }
      // The objective already held gets a small lead, so near-equal places don't make the unit
      // wander. The test keeps a score at or below kNoScore from being lifted above it.
      if (s >= kNoScore + 1 && unit->GetUnitObjectiveID() == q->Id()) s += 25;
      return s;
    }
    // Rating 90, depth 2, distance 15 and front 5 give 30 - 20 - 15 - 5 + 100 = 90.
    case 1: return friendly ? kNoScore : a3 - 10 * depth - distance - front + 100;
    // The 800 makes an arrival objective a last resort, not an excluded one: 2 becomes -798, still
    // far above kNoScore.
    case 4: return friendly ? a3 - 4 * depth - distance - front - (arrival ? 800 : 0) : kNoScore;
    case 5: {
      // Here the front value is added, so places with a higher one are preferred, and each link of
      // depth costs 50 where the other kinds pay 4 or 10.
      int s = a3 - 50 * depth - distance + front;
      if (!friendly) s -= 500;
      if (arrival) s -= 500;
      if (q->IsSecondary() || (q->GetObjectiveFlags() & kAirDefenceSite) != 0) s += 100;
      return s;
    }
    case 6: {
      int s = a3 - 10 * depth - distance - front;
      if (!friendly) {
        s += 500;
      } else if (arrival) {
        s -= 500;
      }
      if (q->IsSecondary()) s += 100;
      return s;
    }
    // The suitable bridges score alike, so the first one in the list wins the strict comparison,
    // however far away it is.
    case 7: return friendly && q->GetClassType() == kBridgeType && q->GetObjectiveStatus() < 50 ? 1000 : kNoScore;
    default: return kNoScore;
  }
}

// Works through side effects as well as its result: it shortens the caller's list and may clear
// the ordered flag of other elements. The caller must therefore count the unassigned elements
// again afterwards. Null means that no candidate suited.
CampBaseClass* BrigadeClass::FindBestObjectiveForOrders(UnitClass* e, int kind, std::vector<ObjectiveCandidate>& list) {
  if (e == nullptr) return nullptr;
  const int rating = Rating(e, kind);
  GridIndex x = 0, y = 0;
  e->GetLocation(&x, &y);
  const int team = e->GetTeam();
  CampBaseClass* own = GetUnitObjective();
  CampBaseClass* best = nullptr;
  int bestScore = kNoScore;
  for (size_t i = 0; i < list.size();) {
    CampBaseClass* q = list[i].objective;
    const bool hostile = GetRelations(team, q->GetTeam()) > 2;
    if (hostile) {
      CampBaseClass* parent = q->IsSecondary() ? nullptr : GetParentObjective(q);
      // A hostile objective that is not secondary needs a parent which is the brigade's own
      // objective or already belongs to the element's team.
      const bool unrelated = !q->IsSecondary() && (parent == nullptr || (parent != own && parent->GetTeam() != team));
      if (GetUnitRole() != kAttackRole || (q->GetObjectiveFlags() & kFrontLine) == 0 ||
          GetRoE(team, q->GetTeam(), kGroundRole) != 1 || unrelated) {
        // The next candidate moves into place i, so i is not advanced. The list is shared by the
        // elements of one share-out, so the later searches don't meet this objective again.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
    }
    int score = ScoreObjectiveForOrders(e, kind, rating, q, list[i].depth, x, y, !hostile);
    if (score > bestScore) {
      // Looks for other elements already ordered to this objective; the loop stops once one of
      // them has beaten the newcomer.
      for (int slot = 0; slot < count_ && score > kNoScore; ++slot) {
        UnitClass* t = GetElement(slot);
        if (t == nullptr || t == e || !Has(*t, UnitFlag::ordered) || t->GetUnitObjectiveID() != q->Id()) continue;
        const int otherKind = ScoringKind(GetElementRole(t, this));
        // Support elements compete with support elements only, so one of them may share an
        // objective with a fighting element.
        if ((kind == 6 || otherKind == 6) && kind != otherKind) continue;
        GridIndex tx = 0, ty = 0;
        t->GetLocation(&tx, &ty);
        // The holder is scored afresh from its own cell, with its own kind and rating. At 40
        // against 55 it is released; at 55 against 55 it stays and the newcomer loses this
        // candidate.
        const int theirs = ScoreObjectiveForOrders(t, otherKind, Rating(t, otherKind), q, list[i].depth, tx, ty, !hostile);
        if (theirs < score) {
          t->SetFlag4(false);
        } else {
          score = kNoScore;
        }
      }
    }
    // Asked again because a holder may have set the score back to kNoScore.
    if (score > bestScore) {
      bestScore = score;
      best = q;
    }
    ++i;
  }
  return best;
}

bool BrigadeClass::ElementObjectiveStillGood(UnitClass* e, int kind, const std::vector<ObjectiveCandidate>& list) {
  CampBaseClass* q = e->GetUnitObjective();
  if (q == nullptr || !Listed(list, q)) return false;
  GridIndex x = 0, y = 0;
  e->GetLocation(&x, &y);
  const bool friendly = GetRelations(e->GetTeam(), q->GetTeam()) < 2;
  // The rating is a fixed 100, since it only shifts the score by 33 and the test asks for
  // suitability, not for the best place.
  return ScoreObjectiveForOrders(e, kind, 100, q, DepthOf(list, q), x, y, friendly) >= kStillGoodScore;
}

void BrigadeClass::OrderElement(UnitClass* e, std::vector<ObjectiveCandidate>& list) {
  const int role = GetElementRole(e, this);
  int orders = GetDefaultOrdersForRole(role);
  CampBaseClass* q = FindBestObjectiveForOrders(e, ScoringKind(role), list);
  if (q == nullptr) {
    // The second search uses the reserve kind, and the order changes with it, so the element is
    // not sent to a reserve place with its role's order.
    q = FindBestObjectiveForOrders(e, 0, list);
    orders = GroundOrders::reserve;
    if (q == nullptr) q = GetUnitObjective();
  }
  // Without any objective the element stays unordered and is tried again in the next round.
  if (q == nullptr) return;
  e->SetUnitOrders(orders, q->Id());
  e->SetFlag4(true);
  // This can move elements between slots while ShareOutOrders walks them by index. One passed over
  // that way is still counted as unassigned and gets its order in the next round.
  SortElements();
  GridIndex x = 0, y = 0;
  q->GetLocation(&x, &y);
  LogPrint(LogCat::campaign, LogLevel::trace, "Battalion %d ordered to %s obj %d at %d,%d.\n", e->GetCampID(),
           GetOrdersName(orders), q->GetCampID(), x, y);
}

int BrigadeClass::ChooseTactic() { return BrigadeChooseTactic(*this); }
int BrigadeClass::CheckTactic(int tactic) { return BrigadeCheckTactic(*this, tactic); }

int BrigadeClass::MoveUnit(CampaignTime) {
  const TeamClass* team = GetTeamObject(GetTeam());
  if (team == nullptr || team->GroundManager == nullptr) return -1;
  CampBaseClass* objective = GetUnitObjective();
  // When the tasking manager no longer accepts the objective, an offensive order turns into
  // securing the same place; with other orders the objective is dropped and the fall-back search
  // below replaces it.
  if (objective != nullptr && GroundTaskingAccepts(GetTeam(), GetUnitOrders(), objective) == 0) {
    const int orders = GetUnitOrders();
    if (orders == GroundOrders::capture || orders == GroundOrders::assault || orders == GroundOrders::airborne) {
      SetUnitOrders(GroundOrders::secure, objective->Id());
    } else {
      objective = nullptr;
    }
  }
  if (objective == nullptr) {
    CampBaseClass* fallBack = FindFriendlyObjective(kFallBackKind, kSecondaryOnly);
    if (fallBack == nullptr) {
      HoldOrSurrender();
      return -1;
    }
    SetUnitOrders(GroundOrders::reserve, fallBack->Id());
  }
  const int role = GetUnitRole();
  const int n = count_;
  int unassigned = 0, present = 0;
  for (int i = 0; i < n; ++i) {
    if (UnitClass* e = GetElement(i)) {
      ++present;
      if (Unassigned(*e)) ++unassigned;
    }
  }
  // Counts the elements that can still be found, not the filled slots, so a brigade whose ids all
  // lead nowhere is destroyed too.
  if (present == 0) {
    KillUnit();
    return 0;
  }
  // A support brigade skips the tactic, the share-out and the broken check; its state is still
  // taken from its elements below.
  if (GetGroundSupportRole(this) == 0) {
    ChooseTactic();
    if (Has(*this, UnitFlag::replan) || unassigned > 0) ShareOutOrders(role, unassigned);
    CheckElementsBroken(role);
  }
  UpdateFromElements();
  return 0;
}

void BrigadeClass::ShareOutOrders(int role, int unassigned) {
  const int levels = role == kAttackRole ? gCampAIInputs.MaximumOffensiveLinks : gCampAIInputs.MaximumDefensiveLinks;
  std::vector<ObjectiveCandidate> candidates = ChildObjectives(GetUnitObjective(), levels, kCandidateFlags);
  for (int i = 0; i < count_; ++i) {
    UnitClass* e = GetElement(i);
    if (e == nullptr) continue;
    const bool commanded = Has(*e, UnitFlag::commanded), assigned = Has(*e, UnitFlag::ordered);
    // The share-out loop asks for the ordered flag alone, so a commanded element is marked as
    // ordered here to keep it out.
    if (commanded && !assigned) {
      e->SetFlag4(true);
    } else if (assigned && !commanded && !Has(*e, UnitFlag::engaged) && !e->IsBroken() && e->GetUnitRole() != kAttackRole) {
      e->SetFlag4(false);
      ++unassigned;
    } else if (assigned && !commanded &&
               !ElementObjectiveStillGood(e, ScoringKind(GetElementRole(e, this)), candidates)) {
      e->SetFlag4(false);
      ++unassigned;
    }
  }
  const int n = count_;
  for (int round = 0; unassigned > 0 && round < kMaxOrderRounds; ++round) {
    for (int i = 0; i < n; ++i) {
      UnitClass* e = GetElement(i);
      if (e != nullptr && !Has(*e, UnitFlag::ordered)) OrderElement(e, candidates);
    }
    // Counted afresh, since ordering one element may have released another.
    unassigned = 0;
    for (int i = 0; i < n; ++i) {
      if (UnitClass* e = GetElement(i); e != nullptr && Unassigned(*e)) ++unassigned;
    }
  }
  // The re-plan a new order asked for is done.
  SetFlag8(false);
}

void BrigadeClass::CheckElementsBroken(int role) {
  int sharing = 0, broken = 0;
  for (int i = 0; i < count_; ++i) {
    UnitClass* e = GetElement(i);
    if (e == nullptr) continue;
    if (e->IsBroken()) {
      ++broken;
    } else if (e->GetUnitRole() == role) {
      ++sharing;
    }
  }
  // Unbroken elements of another role count on neither side. Two sharing the role against three
  // broken break the brigade; two against two don't.
  if (sharing < broken) SetBroken(true);
  if (sharing == 0 && !Has(*this, UnitFlag::commanded)) {
    if (role == kAttackRole) {
      SetOrders(GroundOrders::defend);
    } else if (GetUnitOrders() != GroundOrders::reserve) {
      // Without an objective the next MoveUnit takes its fall-back path and puts the brigade in
      // reserve.
      SetUnitObjective(vuNullId);
    }
  }
}
