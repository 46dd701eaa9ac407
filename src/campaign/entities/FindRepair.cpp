// Engineers and the repair of objectives: how much work an objective needs, which engineer unit
// to send to it, and how fast the engineers at work repair it.
#include <algorithm>

#include "campaign/entities/CampFilters.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindScan.h"

using namespace find_scan;

namespace {

constexpr uint32_t kAssigned = 0x4000000;
constexpr uint32_t kHalfCapacity = 0x40000000;
// Either of the two bits is enough to rule an engineer out.
constexpr uint32_t kNotAvailable = 0x10 | 0x200000;
constexpr int kEngineerSearchFactor = 4;
constexpr CampaignTime kRequestDelay = 600000;
constexpr int kRepairedEnough = 50;

struct RepairNeed {
  uint8_t type;
  int factor;
  float work;
};
// Class type, rate factor and the work that counts as full strength. No work here exceeds 1.0, and
// GetEngineerCapacity gives at least 1 to a unit with vehicles, so one such engineer already
// covers any objective.
constexpr RepairNeed kNeeds[] = {{1, 48, 0.25f}, {2, 24, 0.5f}, {6, 12, 1.0f}};
constexpr RepairNeed kOtherNeed = {0, 12, 0.8f};
constexpr RepairNeed kNoObjectiveNeed = {0, 12, 1.0f};

bool IsEngineer(const CampBaseClass* unit) { return unit->IsUnit() && unit->GetUnitType() == kEngineerType; }

bool Repairs(const CampBaseClass* unit, const CampBaseClass* objective) {
  return unit->GetUnitOrders() == RepairOrder::repair && unit->GetUnitObjectiveID() == objective->Id();
}

// The engineers that could go: the nearest idle one, the biggest idle one, and the one whose
// objective matters least.
struct EngineerChoice {
  CampBaseClass* nearest = nullptr;
  float nearestDistance = 0.0f;
  CampBaseClass* biggest = nullptr;
  float biggestDistance = 0.0f;
  CampBaseClass* leastNeeded = nullptr;
  int leastTotal = 0;
};

void OfferIdle(EngineerChoice& choice, CampBaseClass* unit, float distance) {
  if (choice.nearest == nullptr || distance < choice.nearestDistance) {
    choice.nearest = unit;
    choice.nearestDistance = distance;
  }
  // Only a strictly larger count replaces the biggest, so among equals the first one visited
  // stays, and its distance is kept for Choose.
  if (choice.biggest == nullptr || unit->CountVehicles() > choice.biggest->CountVehicles()) {
    choice.biggest = unit;
    choice.biggestDistance = distance;
  }
}

// Considers taking an engineer away from the repair of another objective. Of those that qualify,
// the one whose objective has the lowest feature value is kept.
void OfferBusy(EngineerChoice& choice, CampBaseClass* unit, const CampBaseClass* objective, bool assign) {
  const CampBaseClass* other = FindObjectiveById(unit->GetUnitObjectiveID());
  if (other == nullptr) return;
  const int total = other->TotalFeatureValue();
  if (choice.leastNeeded != nullptr && total >= choice.leastTotal) return;
  const bool thisDamaged = objective->GetObjectiveStatus() < kRepairedEnough;
  const bool otherRepaired = other->GetObjectiveStatus() >= kRepairedEnough;
  // Without assign, the objective must be below 50 and the other one must either be worth less or
  // have reached 50. An objective at 30 worth 400 can take a unit from one worth 500 at status 60,
  // but not at status 20. With assign set, every busy engineer qualifies.
  if ((total < objective->TotalFeatureValue() && thisDamaged) || (otherRepaired && thisDamaged) || assign) {
    choice.leastNeeded = unit;
    choice.leastTotal = total;
  }
}

CampBaseClass* Choose(const EngineerChoice& choice) {
  const CampBaseClass* x = choice.nearest;
  // Busy engineers are a last resort: one is picked only when no idle engineer was found.
  if (x == nullptr) return choice.leastNeeded;
  const CampBaseClass* y = choice.biggest;
  // Size beats nearness only with more than twice the vehicles at less than twice the distance.
  // Against a nearest unit of 4 vehicles at 10 cells, 9 vehicles at 19 cells win, but 8 vehicles
  // or 20 cells do not.
  if (y != nullptr && y != x && y->CountVehicles() > 2 * x->CountVehicles() &&
      choice.biggestDistance < 2.0f * choice.nearestDistance) {
    return choice.biggest;
  }
  return choice.nearest;
}

}  // namespace

int GetRepairNeed(const CampBaseClass* objective, float* work) {
  RepairNeed need = kNoObjectiveNeed;
  if (objective != nullptr) {
    need = kOtherNeed;
    for (const RepairNeed& each : kNeeds) {
      if (each.type == objective->GetClassType()) need = each;
    }
  }
  if (work != nullptr) *work = need.work;
  return need.factor;
}

int GetEngineerCapacity(const CampBaseClass* unit) {
  const int vehicles = unit->CountVehicles();
  if (vehicles == 0) return 0;
  const int capacity = (unit->GetUnitFlags() & kHalfCapacity) != 0 ? vehicles / 2 : vehicles;
  // Keeps a halved single vehicle, 1 / 2 = 0, from counting as no engineer at all.
  return std::max(capacity, 1);
}

// Returns the engineer to send. Null can mean that none was found, that enough are at work, or
// that one already has this objective. With assign the chosen unit is flagged, but its orders are
// not changed here.
CampBaseClass* FindEngineer(GridIndex x, GridIndex y, CampBaseClass* objective, bool assign) {
  if (objective == nullptr) return nullptr;
  float work = 0.0f;
  GetRepairNeed(objective, &work);
  const int team = objective->GetTeam();
  EngineerChoice choice;
  float atWork = 0.0f;
  bool enough = false;
  CampBaseClass* alreadyAssigned = nullptr;
  ForEachNear(RealUnitProxList, x, y, kEngineerSearchFactor * SearchRadius(0), [&](CampBaseClass* unit) {
    // The walk has no early exit, so the remaining units are skipped once the answer is settled.
    if (enough || alreadyAssigned != nullptr) return;
    if (!IsEngineer(unit) || unit->GetTeam() != team || (unit->GetUnitFlags() & kNotAvailable) != 0) return;
    const bool assigned = (unit->GetUnitFlags() & kAssigned) != 0;
    // Drops a stale mark from an engineer that no longer has repair orders. This happens even when
    // assign is false, so the search is not free of side effects.
    if (assigned && unit->GetUnitOrders() != RepairOrder::repair) unit->SetFlag4000000(false);
    if (Repairs(unit, objective)) {
      atWork += static_cast<float>(GetEngineerCapacity(unit));
      enough = atWork >= work;
      return;
    }
    // Repairs has already taken the units with repair orders for this objective, so this one has
    // the objective but other orders. The flag is read again because it may just have been
    // cleared.
    if (unit->GetUnitObjectiveID() == objective->Id() && (unit->GetUnitFlags() & kAssigned) == 0) {
      alreadyAssigned = unit;
      return;
    }
    if (unit->GetUnitOrders() != RepairOrder::repair) {
      OfferIdle(choice, unit, std::sqrt(static_cast<float>(DistanceSquaredTo(unit, x, y))));
    } else {
      OfferBusy(choice, unit, objective, assign);
    }
  });
  if (enough) return nullptr;
  if (alreadyAssigned != nullptr) {
    if (assign) {
      alreadyAssigned->SetFlag4000000(true);
      // Help is already designated, so the objective's next request is put off.
      objective->SetNextRepairRequest(GetCampaignTime() + kRequestDelay);
    }
    return nullptr;
  }
  CampBaseClass* result = Choose(choice);
  if (result != nullptr && assign) result->SetFlag4000000(true);
  return result;
}

float GetRepairRate(GridIndex x, GridIndex y, int radius, int* count, bool* shortOfCapacity, CampBaseClass* objective) {
  if (count != nullptr) *count = 0;
  if (shortOfCapacity != nullptr) *shortOfCapacity = false;
  if (objective == nullptr) return 0.0f;
  radius = SearchRadius(radius);
  float work = 0.0f;
  const int factor = GetRepairNeed(objective, &work);
  float capacity = 0.0f, skill = 0.0f, craft = 0.0f;
  ForEachNear(RealUnitProxList, x, y, radius, [&](CampBaseClass* unit) {
    if (!IsEngineer(unit) || unit->GetUnitObjectiveID() != objective->Id()) return;
    const int orders = unit->GetUnitOrders();
    if (orders != RepairOrder::repair && orders != RepairOrder::other) return;
    const float distance = std::sqrt(static_cast<float>(DistanceSquaredTo(unit, x, y)));
    if (distance >= 2.0f * radius) return;
    // Capacity is capped at the work still open. Once the need is met added is 0, so further
    // engineers raise skill but neither capacity nor craft.
    const float added = std::min(static_cast<float>(GetEngineerCapacity(unit)), work - capacity);
    skill += unit->GetSkillValue(0) / 100.0f;
    if (added > 0.0f) {
      capacity += added;
      craft += (unit->GetSkillValue(1) + unit->GetSkillValue(2)) / 2.0f / 100.0f;
    }
    // Counts only engineers within a quarter of the radius, although those out to twice the radius
    // contribute to the rate.
    if (count != nullptr && distance < radius / 4.0f) ++*count;
  });
  if (shortOfCapacity != nullptr) *shortOfCapacity = capacity < work;
  // Falls to zero as the status reaches 100. With status 40, one engineer of 12 vehicles, skills
  // 80, 60 and 40, and a type 1 objective: 0.6 x 0.25 x 0.8 x 0.5 x 48 = 2.88.
  return (100 - objective->GetObjectiveStatus()) / 100.0f * capacity * skill * craft * static_cast<float>(factor);
}
