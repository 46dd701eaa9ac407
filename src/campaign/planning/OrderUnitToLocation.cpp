// Ordering a ground unit to a place: the map's drags and double clicks, the engineers sent to
// repair and the ground tasking messages all come here on the machine that owns the unit.
#include "campaign/planning/OrderUnitToLocation.h"

#include "app/NamedCriticalSection.h"
#include "campaign/core/CampaignScreens.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/entities/Find.h"
#include "campaign/map/WayPoint.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/ground/GroundRoutes.h"
#include "campaign/units/ground/GroundUnit.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/joindata/JoinDataMessages.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vu/core/VuDatabase.h"

namespace {

constexpr int kTargetSearchRadius = 999;
constexpr CampaignTime kLastLegTime = 1800000;
constexpr int32_t kOrderSearchLimit = 2000;
// The unit's changes an order makes, at the priorities their own setters use.
constexpr int kWaypointsPriority = 89, kDestinationPriority = 82, kCurrentWaypointPriority = 79;

// The objective route search of an ordered unit runs under its own limit; the profile's comes back after.
class OrderSearchLimit {
 public:
  OrderSearchLimit() : saved_(gCampAIInputs.ObjGroundPathMaxSearch) { gCampAIInputs.ObjGroundPathMaxSearch = kOrderSearchLimit; }
  ~OrderSearchLimit() { gCampAIInputs.ObjGroundPathMaxSearch = saved_; }
  OrderSearchLimit(const OrderSearchLimit&) = delete;
  OrderSearchLimit& operator=(const OrderSearchLimit&) = delete;

 private:
  int32_t saved_;
};

// The order a unit takes against the target: a friendly target is defended, supported, repaired
// or covered by its kind of unit; anything else is captured.
int OrderForTarget(const UnitClass* unit, const CampBaseClass* target) {
  if (GetRelations(target->GetTeam(), unit->GetTeam()) != 1) return GroundOrders::capture;
  switch (unit->GetUnitNormalRole()) {
    case 1:
    case 4:
    case 8: return GroundOrders::defend;
    case 5:
      return (unit->GetUnitFlags() & UnitFlag::commanded) != 0 || (target->GetObjectiveFlags() & 0x4) != 0
                 ? GroundOrders::airDefense
                 : GroundOrders::reserve;
    case 6: return GroundOrders::support;
    case 7: return target->GetObjectiveStatus() <= 99 ? GroundOrders::repair : GroundOrders::reserve;
    default: return GroundOrders::reserve;
  }
}

bool WaypointAt(const WayPointClass* w, GridIndex x, GridIndex y) {
  GridIndex wx = 0, wy = 0;
  w->GetWPLocation(&wx, &wy);
  return wx == x && wy == y;
}

// The route starts where the unit stands and ends at its destination.
void CloseRoute(UnitClass* unit) {
  GridIndex x = 0, y = 0;
  unit->GetLocation(&x, &y);
  const CampaignTime now = GetCampaignTime();
  const WayPointClass* first = unit->GetFirstUnitWP();
  if (first == nullptr || !WaypointAt(first, x, y)) unit->AddWPAfter(nullptr, x, y, 0, 0.0f, now, 0, kRouteActionLeg);
  GridIndex dx = 0, dy = 0;
  unit->GetDestination(&dx, &dy);
  WayPointClass* last = unit->GetFirstUnitWP();
  while (last->GetNextWP() != nullptr) last = last->GetNextWP();
  if (WaypointAt(last, dx, dy) && last != unit->GetFirstUnitWP()) return;
  unit->AddWPAfter(last, dx, dy, 0, 0.0f, last->GetWPDepartureTime() + kLastLegTime, 0, kRouteActionLeg);
}

// Another machine owns the unit: the order goes to the game (Camp Data kind 2, the unit as the
// message's entity, the target's id and cell as its data) and the owner orders the unit itself;
// its changes come back with the unit's data.
int SendOrderToOwner(const UnitClass& unit, const CampBaseClass& target) {
  VuTargetEntity* game = LocalGameTarget();
  if (game == nullptr) return -1;
  CampUnitOrder order;
  order.target = target.Id();
  target.GetLocation(&order.x, &order.y);
  auto* message = new CampDataMsg(unit.Id(), game, false);
  message->kind = CampDataMsg::unitOrder;
  platform::AppendFields(order, message->data);
  message->RequestReliableTransmit();
  VortanSendMessage(message, true);
  return 0;
}

// Every machine learns the unit's new route, destination and current waypoint with its data.
void MarkOrdered(UnitClass& unit) {
  unit.MakeUnitDirty(UnitChange::waypoints, kWaypointsPriority);
  unit.MakeUnitDirty(UnitChange::destination, kDestinationPriority);
  unit.MakeUnitDirty(UnitChange::currentWaypoint, kCurrentWaypointPriority);
}

}  // namespace

int OrderGroundUnitToLocation(CampBaseClass* entity, VU_ID targetId, int16_t x, int16_t y) {
  auto* unit = dynamic_cast<UnitClass*>(entity);
  if (unit == nullptr) return -1;
  const bool moves = unit->GetMovementType() != MoveNone;
  CampBaseClass* target = nullptr;
  if (moves && vuDatabase != nullptr) target = dynamic_cast<CampBaseClass*>(vuDatabase->Find(targetId));
  if (target == nullptr) target = FindNearestObjective(x, y, nullptr, kTargetSearchRadius);
  if (target == nullptr) return -1;
  if (!unit->IsLocal()) {
    const int sent = SendOrderToOwner(*unit, *target);
    UnitOrdered(unit);
    return sent;
  }
  int result = -1;
  {
    const NamedLockGuard hold(campCritical);
    unit->SetUnitOrders(OrderForTarget(unit, target), target->Id());
    GridIndex tx = 0, ty = 0;
    target->GetLocation(&tx, &ty);
    unit->SetUnitDestination(tx, ty);
    if (moves) {
      const OrderSearchLimit limit;
      result = BuildGroundWaypoints(unit);
      CloseRoute(unit);
    } else {
      unit->SetGridLocation(tx, ty);
    }
    MarkOrdered(*unit);
  }
  UnitOrdered(unit);
  return result;
}
