// The objective network: links to neighbours, the parent of an objective (primary objectives have
// none, secondary ones take the best primary, the others the best secondary within the parent
// search depth), and the child lists of the brigades.
#include <cmath>
#include <vector>

#include "app/log/LogFile.h"
#include "campaign/entities/CampFilters.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/objectives/Objective.h"
#include "campaign/teams/Team.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

// Depth 0 is the objective's own links, so the default of 2 reaches secondary objectives up to
// three links away.
int gParentSearchDepth = 2;
// Starting score that a candidate must beat. A primary that is neither allied nor at war gets it
// as its distance, so with a priority of 100 or less it can never be chosen.
constexpr int kNoScore = 9999;
// Limits the climb in GetPrimaryObjective, which would not end if parents formed a ring.
constexpr int kMaxParentChain = 64;

int RoundedDistance(const CampBaseClass* a, const CampBaseClass* b) {
  int16_t ax = 0, ay = 0, bx = 0, by = 0;
  a->GetLocation(&ax, &ay);
  b->GetLocation(&bx, &by);
  return static_cast<int>(std::lround(GridDistance(ax, ay, bx, by)));
}

int64_t SquaredDistance(const CampBaseClass* a, const CampBaseClass* b) {
  int16_t ax = 0, ay = 0, bx = 0, by = 0;
  a->GetLocation(&ax, &ay);
  b->GetLocation(&bx, &by);
  return GridDistanceSquared(ax, ay, bx, by);
}

}  // namespace

int GetParentSearchDepth() { return gParentSearchDepth; }
void SetParentSearchDepth(int depth) { gParentSearchDepth = depth; }

const ObjectiveLink* ObjectiveClass::GetLink(int i) const {
  return i >= 0 && i < NumLinks() ? &links_[static_cast<size_t>(i)] : nullptr;
}

float ObjectiveClass::GetLinkCost(int link, int movementType) const {
  const ObjectiveLink* record = GetLink(link);
  if (record == nullptr || movementType < 0 || movementType >= kMovementTypes) return ObjectiveLink::kImpassable;
  return record->costs[static_cast<size_t>(movementType)];
}

ObjectiveLink* ObjectiveClass::GetLink(int i) { return i >= 0 && i < NumLinks() ? &links_[static_cast<size_t>(i)] : nullptr; }

// Null means either a bad index or an id that no longer finds an objective; callers can't tell the
// two apart.
CampBaseClass* ObjectiveClass::GetLinkedObjective(int i) {
  const ObjectiveLink* link = GetLink(i);
  return link != nullptr ? FindObjectiveById(link->id) : nullptr;
}

// An existing link gets the new costs, so a neighbour is never listed twice and an update works
// even when the list is full. Only this side is changed; the neighbour's own links stay as they
// are.
bool ObjectiveClass::AddLink(VU_ID neighbour, const std::array<uint8_t, kMovementTypes>& costs) {
  for (ObjectiveLink& link : links_) {
    if (link.id == neighbour) {
      link.costs = costs;
      return true;
    }
  }
  if (NumLinks() >= kMaxLinks) return false;
  links_.push_back(ObjectiveLink{costs, neighbour});
  return true;
}

// Later links move down by one, so indexes held from before the call no longer fit.
void ObjectiveClass::RemoveLink(int i) {
  if (i >= 0 && i < NumLinks()) links_.erase(links_.begin() + i);
}

int ObjectiveClass::PruneDeadLinks() {
  int removed = 0;
  // Runs from the end because RemoveLink shifts the links behind the removed one. Links with the
  // null id are kept.
  for (int i = NumLinks() - 1; i >= 0; --i) {
    const ObjectiveLink& link = links_[static_cast<size_t>(i)];
    if (link.id == vuNullId || FindObjectiveById(link.id) != nullptr) continue;
    LogPrint(LogCat::campaign, LogLevel::warn,
             "Removed link from objective #%lu to base objective #%lu -> what's wrong here ?\n",
             static_cast<unsigned long>(link.id.num), static_cast<unsigned long>(GetCampID()));
    RemoveLink(i);
    ++removed;
  }
  return removed;
}

// Dead links are only noted during the loop and pruned after it, so the indexes handed to the
// visitor stay in step with the list. The visitor itself should not add or remove links of this
// objective.
void ObjectiveClass::ForEachLinkedObjective(const std::function<void(ObjectiveClass*, int)>& visit) {
  bool dead = false;
  for (int i = 0; i < NumLinks(); ++i) {
    ObjectiveClass* linked = AsObjective(GetLinkedObjective(i));
    if (linked == nullptr) {
      dead = true;
      continue;
    }
    visit(linked, i);
  }
  if (dead) PruneDeadLinks();
}

ObjectiveClass* ObjectiveClass::GetPrimaryObjective() {
  ObjectiveClass* objective = this;
  for (int step = 0; objective != nullptr && step < kMaxParentChain; ++step) {
    if (objective->IsPrimary()) return objective;
    ObjectiveClass* parent = AsObjective(FindObjectiveById(objective->parent_));
    // A secondary's parent ends the climb without a check that it is primary; it is null when the
    // parent is not found.
    if (objective->IsSecondary()) return parent;
    objective = parent;
  }
  return nullptr;
}

ObjectiveClass* ObjectiveClass::FindBestPrimaryParent() {
  ObjectiveClass* best = nullptr;
  int bestScore = kNoScore;
  ForEachCampEntityIn(POList, [&](CampBaseClass* camp) {
    ObjectiveClass* primary = AsObjective(camp);
    // Priority 0 is left out because the score divides by it.
    if (primary == nullptr || primary == this || primary->priority_ == 0) return;
    int d = RoundedDistance(primary, this);
    const int relation = GetRelations(primary->GetOwner(), GetOwner());
    if (relation == Relation::allied) {
      d /= 2;
    } else if (relation == Relation::war) {
      d *= 2;
    } else {
      d = kNoScore;
    }
    // The lowest score wins, and the first one found wins a tie. At distance 40 and priority 50 an
    // ally scores 20 / 0.5 = 40, while an enemy scores 80 / 0.5 = 160.
    const double score = std::round(d / (primary->priority_ / 100.0));
    if (score < bestScore) {
      bestScore = static_cast<int>(score);
      best = primary;
    }
  });
  return best;
}

void ObjectiveClass::FindParent() {
  ObjectiveClass* parent = nullptr;
  if (IsPrimary()) {
    parent = nullptr;
  } else if (IsSecondary()) {
    parent = FindBestPrimaryParent();
  } else {
    // The search accepts only priorities above this value, so a secondary of priority 0 never
    // becomes a parent.
    int best = 0;
    parent = FindBestSecondary(0, &best, this);
  }
  // An unsuccessful search clears the old parent.
  parent_ = parent != nullptr ? parent->Id() : vuNullId;
}

// The best priority is shared by the whole recursion, so each branch can return only something
// better than what was found before it. After one neighbour yields 60, another's 60 is passed over
// but its 70 is taken. The origin is left out throughout, so an objective cannot become its own
// parent.
ObjectiveClass* ObjectiveClass::FindBestSecondary(int depth, int* bestPriority, ObjectiveClass* origin) {
  ObjectiveClass* found = nullptr;
  ForEachLinkedObjective([&](ObjectiveClass* linked, int) {
    if (linked == origin || !linked->IsSecondary() || linked->priority_ <= *bestPriority) return;
    *bestPriority = linked->priority_;
    found = linked;
  });
  // A direct neighbour ends the search here, even if a secondary of higher priority lies further
  // out.
  if (found != nullptr || depth >= gParentSearchDepth) return found;
  ObjectiveClass* choice = nullptr;
  int levelBest = 0;
  ForEachLinkedObjective([&](ObjectiveClass* linked, int) {
    if (linked == origin) return;
    ObjectiveClass* r = linked->FindBestSecondary(depth + 1, bestPriority, origin);
    if (r == nullptr) return;
    if (*bestPriority > levelBest) {
      levelBest = *bestPriority;
      choice = r;
    } else if (*bestPriority == levelBest && r != choice &&
               (choice == nullptr || SquaredDistance(r, origin) < SquaredDistance(choice, origin))) {
      choice = r;
    }
  });
  return choice;
}

namespace {

// Depth-first walk over the links that lists each objective once. The visited table is indexed by
// campaign id, with one slot for each 16-bit value.
struct ChildWalk {
  ObjectiveClass* start;
  int flags;
  VortanPrivateList* list;
  std::vector<uint8_t> visited = std::vector<uint8_t>(65536, 0);

  void Walk(ObjectiveClass* o, int levels, int depth) {
    // The depth is stored in the objective and outlives the walk, so it means something only where
    // visited is set.
    o->SetSearchDepthForWalk(static_cast<int16_t>(depth));
    uint8_t& seen = visited[o->GetCampID()];
    if (seen == 0) list->Insert(o);
    seen = 1;
    if (levels == 0) return;
    o->ForEachLinkedObjective([&](ObjectiveClass* r, int) {
      // An objective already seen is walked again only when reached by a shorter path, as more
      // levels then remain below it. One first met at depth 3 and met again at depth 1 gains two
      // levels; the list insert is still skipped.
      if (visited[r->GetCampID()] != 0 && r->GetSearchDepth() <= depth + 1) return;
      // An objective refused by one of these flags is not walked through either, so what lies
      // behind it needs another path.
      if ((flags & 0x100) != 0 && r->GetParentId() != start->Id()) return;
      if ((flags & 0x400) != 0 && r->IsSecondary()) return;
      if ((flags & 0x1) != 0 && GetRoE(o->GetTeam(), r->GetTeam(), 2) == 0) return;
      Walk(r, levels - 1, depth + 1);
    });
  }
};

}  // namespace

// The result includes the starting objective, and with 0 levels nothing else. The list is
// allocated here and handed to the caller.
VortanPrivateList* BuildChildList(ObjectiveClass* objective, int levels, int flags) {
  if (objective == nullptr) return nullptr;
  CampObjectiveFilter filter(false);
  auto* list = new VortanPrivateList("childobj", &filter);
  ChildWalk walk{objective, flags, list};
  walk.Walk(objective, levels, 0);
  return list;
}
