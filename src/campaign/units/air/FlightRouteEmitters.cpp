// FlightClass::GetRouteEmitters: the hostile emitters the flight's fighters should know of before
// they take off, for their situation display's threat rings.
#include <cmath>
#include <vector>

#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/entities/VortanFilters.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuIterator.h"

namespace {

// 40 km from the route (a cell is a kilometre); the legs are sampled every cell.
constexpr int64_t kReachCells = 40;
// A unit given orders that it has not yet carried out is not where the spotting put it.
constexpr uint32_t kOrderedUnit = 0x04;

struct Cell {
  GridIndex x = 0, y = 0;
};

// The route's points every kilometre, both ends of each leg included.
std::vector<Cell> RouteSamples(const WayPointClass* first) {
  std::vector<Cell> samples;
  for (const WayPointClass* a = first; a != nullptr; a = a->GetNextWP()) {
    Cell from;
    a->GetWPLocation(&from.x, &from.y);
    const WayPointClass* b = a->GetNextWP();
    if (b == nullptr) {
      samples.push_back(from);
      break;
    }
    Cell to;
    b->GetWPLocation(&to.x, &to.y);
    const float length = GridDistance(from.x, from.y, to.x, to.y);
    for (float offset = 0.0f; offset < length; offset += 1.0f) {
      const float share = offset / length;
      samples.push_back({static_cast<GridIndex>(from.x + std::lround(static_cast<float>(to.x - from.x) * share)),
                         static_cast<GridIndex>(from.y + std::lround(static_cast<float>(to.y - from.y) * share))});
    }
  }
  return samples;
}

bool NearRoute(const std::vector<Cell>& samples, GridIndex x, GridIndex y) {
  for (const Cell& s : samples) {
    if (GridDistanceSquared(s.x, s.y, x, y) <= kReachCells * kReachCells) return true;
  }
  return false;
}

}  // namespace

VortanPrivateList* FlightClass::GetRouteEmitters() const {
  CombatantFilter any;
  auto* list = new VortanPrivateList("emit", &any);
  if (EmitterList == nullptr) return list;
  const std::vector<Cell> samples = RouteSamples(GetFirstUnitWP());
  if (samples.empty()) return list;
  const uint8_t team = GetTeam();
  VuHashIterator walk(EmitterList);
  for (VuEntity* e = walk.GetFirst(); e != nullptr; e = walk.GetNext()) {
    auto* emitter = dynamic_cast<CampBaseClass*>(e);
    if (emitter == nullptr || emitter->GetTeam() == team || !emitter->IsSpottedBy(team)) continue;
    if (emitter->IsUnit() && (emitter->GetUnitFlags() & kOrderedUnit) != 0) continue;
    if (emitter->GetDetectionRange(MoveAir) == 0 || list->Find(emitter->Id()) != nullptr) continue;
    GridIndex ex = 0, ey = 0;
    emitter->GetLocation(&ex, &ey);
    if (NearRoute(samples, ex, ey)) list->LooseInsert(emitter);
  }
  return list;
}
