// Ground routes: the waypoints of a ground unit's way to its destination along the objective
// network, the air missions its movement invites, and the small searches ground units use to
// find where to stand (a friendly objective off the front, a covered cell in front of an
// objective, a support unit's firing position).
#include "campaign/units/ground/GroundRoutes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <queue>
#include <vector>

#include "app/log/LogFile.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/core/MissionData.h"
#include "campaign/core/MissionRequest.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/entities/FrontLine.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/files/CampaignText.h"
#include "campaign/map/CampPath.h"
#include "campaign/map/MoveCosts.h"
#include "campaign/map/PathSearch.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/teams/Team.h"
#include "campaign/teams/TeamRelations.h"
#include "campaign/units/ground/Battalion.h"
#include "campaign/units/ground/GroundUnit.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

constexpr int kFightRole = 1, kGroundRole = 3;
constexpr int kAirborneRole = 3;
constexpr int kAirliftTactic = 16, kStayTactic = 17, kFollowTactic = 18;
constexpr int kBridgeType = 6, kSupplyType = 15, kDepotType = 26, kFerryType = 27;
constexpr uint32_t kFrontLine = 0x1, kAnyFrontLine = 0x7, kFirstTwoLines = 0x3;
constexpr uint32_t kSecondaryOnly = 0x200;
constexpr int kMaxCellCostToStand = 50;
// Size of the mark table in FindFriendlyObjective; campaign ids are reduced modulo this number to
// index it.
constexpr int kVisitedEntries = 65000;
constexpr float kFriendlySearchReach = 20.0f;
constexpr CampaignTime kMinute = 60000;
// One hour in milliseconds: legs reached later than this draw no interdiction request.
constexpr CampaignTime kInterdictionHorizon = 3600000;
constexpr CampaignTime kAirliftLead = 600000;

// Indexed by the ground cover code; GetCellCoverValue checks the range before it reads here.
constexpr std::array<float, 8> kCoverValue = {0.0f, 2.0f, 1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 4.0f};
constexpr std::array<float, 4> kReliefFactor = {1.0f, 1.41f, 1.73f, 2.0f};

struct Offset {
  int x, y;
};
// The cells FindDefensivePosition tries in each compass octant, in order.
const std::array<std::vector<Offset>, 8> kDefensiveCandidates = {{
    {{0, 1}, {-1, 2}, {0, 2}, {1, 2}},
    {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {1, 3}, {3, 1}},
    {{1, 0}, {2, 1}, {2, 0}, {2, -1}},
    {{1, -1}, {2, -1}, {1, -2}, {2, -2}, {3, -1}, {1, -3}},
    {{0, -1}, {1, -2}, {0, -2}, {-1, -2}},
    {{-1, -1}, {-1, -2}, {-2, -1}, {-2, -2}, {-1, -3}, {-3, -1}},
    {{-1, 0}, {-2, -1}, {-2, 0}, {-2, 1}},
    {{-1, 1}, {-2, 1}, {-1, 2}, {-2, 2}, {-3, 1}, {-1, 3}},
}};

GridIndex Cell(int v) { return static_cast<GridIndex>(v); }

// Takes plain ints so that a neighbour off the edge, such as x = -1, is seen before Cell converts
// it to a grid index.
bool InsideMap(int x, int y) { return x >= 0 && y >= 0 && x < GridWidth() && y < GridHeight(); }

float DistanceBetween(const CampBaseClass* a, GridIndex x, GridIndex y) {
  GridIndex ax = 0, ay = 0;
  a->GetLocation(&ax, &ay);
  return GridDistance(ax, ay, x, y);
}

// An element asks in its parent's name, so requests from all elements of one parent carry the same
// requester.
VU_ID RequesterOf(UnitClass* unit) {
  UnitClass* parent = unit->GetUnitParent();
  return parent != nullptr ? parent->Id() : unit->Id();
}

std::string NameOf(CampBaseClass* entity) {
  char name[80] = {};
  entity->GetName(name, sizeof name, 0);
  return name;
}

std::string Now() { return GetTimeString(GetCampaignTime(), true); }

// A close air support or air interdiction request against the unit, posted to every team when
// the time on target lies within the mission's warning window.
void RequestSupportAgainst(UnitClass* unit, GridIndex x, GridIndex y, CampaignTime time, int mission, int ownRoleCode,
                           int otherCode) {
  const MissionDataEntry* data = GetMissionData(mission);
  if (unit == nullptr || data == nullptr) return;
  // Both times are widened to signed 64 bits so that a time already past gives a negative number.
  // The division drops part minutes: 90 seconds ahead counts as 1, and 30 seconds late as 0.
  const int64_t minutes = (static_cast<int64_t>(time) - static_cast<int64_t>(GetCampaignTime())) / kMinute;
  if (minutes < data->MinTime || minutes > data->MaxTime) return;
  MissionRequestClass request;
  request.mission = static_cast<uint8_t>(mission);
  request.timeOnTarget = static_cast<uint32_t>(time);
  // The unit is the target here, so its own team is entered as the enemy of whoever takes the
  // request.
  request.enemyTeam = unit->GetTeam();
  request.gridX = x;
  request.gridY = y;
  request.context = 4;
  request.requester = RequesterOf(unit);
  request.target = unit->Id();
  request.contextCode = static_cast<uint8_t>(unit->GetUnitRole() == kFightRole ? ownRoleCode : otherCode);
  request.roeRole = 1;
  request.RequestEnemyMission();
}

// The movement type and rules a unit follows over the grid, as UnitClass::FindGridPath.
int GridPathFor(const UnitClass* unit, CampPath* path, GridIndex x1, GridIndex y1, GridIndex x2, GridIndex y2) {
  return unit->FindGridPath(path, x1, y1, x2, y2);
}

// A search that succeeds with no steps also counts as not found. Callers for whom start and goal
// may be the same cell must test for that themselves, as BuildGroundWaypoints does.
bool Found(int result, const CampPath& path) { return result >= 0 && path.GetLength() > 0; }

void LogSurrender(UnitClass* unit, int held) {
  // Takes the answer of HoldOrSurrender; anything but 0 means the unit held, and nothing is
  // logged.
  if (held != 0) return;
  GridIndex x = 0, y = 0;
  unit->GetLocation(&x, &y);
  LogPrint(LogCat::groundtasking, LogLevel::trace, "%s (%d) %d,%d surrendered @ %s\n", NameOf(unit).c_str(),
           unit->GetCampID(), x, y, Now().c_str());
}

// An interdiction request of the mission against the route's objective or the unit itself.
void RequestInterdiction(UnitClass* unit, CampBaseClass* at, CampaignTime t) {
  const int type = at->GetClassType();
  const int relation = GetRelations(unit->GetTeam(), at->GetTeam());
  const TeamClass* holder = GetTeamObject(at->GetTeam());
  // Without a team object the initiative counts as 0, which lets the bridge test below pass
  // whatever the relation.
  const int initiative = holder != nullptr ? holder->Data().initiative : 0;
  const bool capture = unit->GetUnitOrders() == GroundOrders::capture;
  GridIndex nx = 0, ny = 0;
  at->GetLocation(&nx, &ny);
  MissionRequestClass request;
  request.enemyTeam = unit->GetTeam();
  request.gridX = nx;
  request.gridY = ny;
  request.timeOnTarget = static_cast<uint32_t>(t);
  request.roeRole = 8;
  // One of the two is enough: a bridge with relation 3 is asked for at initiative 30 but not at
  // 60. A bridge that fails the test draws no request at all, since the other branch takes only
  // depots and supply objectives.
  if (type == kBridgeType && (relation < 2 || initiative < 40)) {
    request.mission = 14;
    request.requester = unit->Id();
    request.target = at->Id();
    request.context = 1;
    if ((at->GetObjectiveFlags() & kAnyFrontLine) != 0) request.priority = 50;
    request.contextCode = capture ? 1 : 2;
    request.RequestEnemyMission();
  } else if (type == kDepotType || type == kSupplyType) {
    // Here the moving unit is the target and the objective only supplies the place and time, while
    // for a bridge the objective itself is the target.
    request.mission = 24;
    request.requester = RequesterOf(unit);
    request.target = unit->Id();
    request.context = 3;
    request.contextCode = capture ? 3 : 4;
    request.RequestEnemyMission();
  }
}

bool IsFirstElementOrLeads(UnitClass* unit) {
  UnitClass* parent = unit->GetUnitParent();
  // The first element passes whatever its tactic. Other units, including those without a parent,
  // pass unless they follow, which keeps followers on the same road from repeating the leader's
  // interdiction requests.
  if (parent != nullptr && parent->GetElement(0) == unit) return true;
  return unit->GetTactic() != kFollowTactic;
}

}  // namespace

float GetCellCoverValue(GridIndex x, GridIndex y, bool coverOnly) {
  const float relief = kReliefFactor[static_cast<size_t>(std::clamp(GetRelief(x, y), 0, 3))];
  // A road overrides the ground cover of its cell. At relief 1, cover code 5 is worth 3.0 * 1.41 =
  // 4.23, but with a road through the cell only 0.5 * 1.41 = 0.705.
  if (!coverOnly && GetRoad(x, y)) return 0.5f * relief;
  const int cover = GetGroundCover(x, y);
  return (cover >= 0 && cover < 8 ? kCoverValue[static_cast<size_t>(cover)] : 0.0f) * relief;
}

void FindDefensivePosition(GridIndex x, GridIndex y, int direction, GridIndex* outX, GridIndex* outY, bool coverOnly) {
  *outX = x;
  *outY = y;
  // The result already holds (x, y), so a direction outside the table leaves the defender where it
  // was asked to stand.
  if (direction < 0 || direction > 7) return;
  float best = 0.0f;
  for (const Offset& offset : kDefensiveCandidates[static_cast<size_t>(direction)]) {
    const int cx = x + offset.x, cy = y + offset.y;
    // InsideMap must come first, because the cost look-up needs a cell on the map. The cost is
    // taken for foot movement whatever the unit is.
    if (!InsideMap(cx, cy) || GetCellCost(Cell(cx), Cell(cy), MoveFoot, 0, 8) > kMaxCellCostToStand) continue;
    float worth = GetCellCoverValue(Cell(cx), Cell(cy), coverOnly);
    // The eight surrounding cells count half each: a cell worth 2 with four neighbours worth 1
    // scores 2 + 4 * 0.5 = 4.
    for (int k = 0; k < 8; ++k) {
      const int nx = cx + kOctantDx[static_cast<size_t>(k)], ny = cy + kOctantDy[static_cast<size_t>(k)];
      if (InsideMap(nx, ny)) worth += 0.5f * GetCellCoverValue(Cell(nx), Cell(ny), coverOnly);
    }
    // The comparison is strict, so the earlier candidate wins a tie and a cell worth nothing never
    // replaces (x, y).
    if (worth > best) {
      best = worth;
      *outX = Cell(cx);
      *outY = Cell(cy);
    }
  }
}

// Spreads outward over the objective links from a friendly start, always expanding the cheapest
// entry in the queue. The start itself is not tested with suits: it is marked when first taken out
// and is therefore skipped as a neighbour.
CampBaseClass* FindFriendlyObjective(UnitClass* unit, int kind, int flags) {
  if (unit == nullptr) return nullptr;
  const int team = unit->GetTeam();
  GridIndex ux = 0, uy = 0;
  unit->GetLocation(&ux, &uy);
  GridIndex rx = ux, ry = uy;
  CampBaseClass* start = FindNearestFriendlyObjective(team, &rx, &ry, 0);
  if (start == nullptr || DistanceBetween(start, ux, uy) > kFriendlySearchReach) return nullptr;
  // Higher kinds exclude more lines: an objective flagged 0x2 suits kind 1, but not kind 2 or 3.
  const uint32_t offLines = kind >= 3 ? kAnyFrontLine : kind == 2 ? kFirstTwoLines : kFrontLine;
  const auto suits = [&](CampBaseClass* r) {
    if ((flags & kSecondaryOnly) != 0 && !r->IsSecondary()) return false;
    return (r->GetObjectiveFlags() & offLines) == 0;
  };
  // The marks belong to this search alone.
  std::vector<bool> visited(kVisitedEntries, false);
  const auto mark = [&visited](CampBaseClass* o) { visited[o->GetCampID() % kVisitedEntries] = true; };
  const auto seen = [&visited](CampBaseClass* o) { return visited[o->GetCampID() % kVisitedEntries]; };
  struct Entry {
    float cost;
    uint64_t order;
    CampBaseClass* objective;
    bool operator>(const Entry& other) const {
      // Equal costs are settled by the order of insertion, so the walk does not depend on how the
      // queue arranges ties.
      return cost != other.cost ? cost > other.cost : order > other.order;
    }
  };
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  uint64_t order = 0;
  queue.push({DistanceBetween(start, ux, uy), order++, start});
  while (!queue.empty()) {
    const Entry q = queue.top();
    queue.pop();
    // Marks are set on removal, not on insertion, so one objective can be queued through several
    // neighbours; the first copy out counts and later ones are dropped here.
    if (seen(q.objective)) continue;
    mark(q.objective);
    for (int i = 0; i < q.objective->NumLinks(); ++i) {
      CampBaseClass* r = q.objective->GetLinkedObjective(i);
      // Objectives with a relation of 3 or more are neither returned nor walked through, so a
      // suitable one that lies behind them is reached only by another way round.
      if (r == nullptr || seen(r) || GetRelations(team, r->GetTeam()) >= 3) continue;
      // The cost grows by the straight distance from r to (rx, ry), not by the length of the link.
      queue.push({q.cost + DistanceBetween(r, rx, ry), order++, r});
      // The search ends as soon as a suitable neighbour turns up, without waiting for it to leave
      // the queue. Among several suitable neighbours of one objective, the first in link order is
      // returned.
      if (suits(r)) return r;
    }
  }
  return nullptr;
}

CampBaseClass* GroundUnitClass::FindFriendlyObjective(int kind, int flags) {
  return ::FindFriendlyObjective(this, kind, flags);
}

// The order of the tests decides: a ferry end wins over an enemy team, and an enemy team over an
// airborne unit. Enemy and ordinary legs leave *cost untouched, so the caller must fill it with
// the normal link cost beforehand.
int GetRouteLegAction(UnitClass* unit, CampBaseClass* from, CampBaseClass* to, int link, int team, float* cost) {
  if (from->GetClassType() == kFerryType || to->GetClassType() == kFerryType) {
    if (cost != nullptr) *cost = from->GetLinkCost(link, MoveNaval);
    return kRouteActionFerry;
  }
  if (GetRoE(team, to->GetTeam(), kFightRole) != 0) return kRouteActionEnemy;
  if (unit->GetUnitNormalRole() == kAirborneRole) {
    if (cost != nullptr) *cost = from->GetLinkCost(link, MoveLowAir);
    return kRouteActionAirborne;
  }
  return kRouteActionLeg;
}

void RequestOnCallCAS(UnitClass* unit, GridIndex x, GridIndex y, CampaignTime time) {
  RequestSupportAgainst(unit, x, y, time, kOnCallCASMission, 5, 6);
}

void RequestBAI(UnitClass* unit, GridIndex x, GridIndex y, CampaignTime time) {
  RequestSupportAgainst(unit, x, y, time, kBAIMission, 3, 4);
}

void RequestAirlift(UnitClass* unit) {
  if (unit == nullptr || unit->GetCargoId() != vuNullId) return;
  // The unit's own id in the cargo field marks a pending request: the test above then turns away
  // further calls until the field is null again.
  unit->SetCargoId(unit->Id());
  GridIndex dx = 0, dy = 0;
  unit->GetDestination(&dx, &dy);
  MissionRequestClass request;
  request.team = unit->GetTeam();
  request.enemyTeam = 0;
  request.timeOnTarget = static_cast<uint32_t>(GetCampaignTime() + kAirliftLead);
  request.flags = RequestFlag::neverPostpone | RequestFlag::tellRequester;
  request.context = 0;
  request.gridX = dx;
  request.gridY = dy;
  request.requester = unit->Id();
  request.mission = kAirCavMission;
  request.contextCode = 11;
  request.aircraft = 2;
  request.RequestMission();
}

namespace {

// What BuildGroundWaypoints carries from leg to leg.
struct RouteWalk {
  UnitClass* unit;
  int team;
  // `now` stays at the start of the planning, while `t` is the running arrival time; their
  // difference tells how far ahead a leg lies.
  CampaignTime now, t;
  float speed;
  bool casRequested = false;
  bool baiFound = false;
  // Smallest front distance accepted so far. It must be set to the allowed maximum before the
  // first leg, since LegRequests accepts only smaller values.
  float bestFront;
  // Front distance of the latest leg examined, kept whether or not that leg became the best one.
  float lastFront;
  GridIndex baiX = 0, baiY = 0;
  CampaignTime baiTime = 0;
};

void Advance(RouteWalk& walk, float cost) {
  walk.t = static_cast<CampaignTime>(static_cast<int64_t>(walk.t) + TimeToArrive(cost, walk.speed));
}

// The requests one leg's objective invites (air interdiction ahead, close air support at the
// front, interdiction of bridges and supply on the way).
void LegRequests(RouteWalk& walk, CampBaseClass* n) {
  UnitClass* u = walk.unit;
  GridIndex nx = 0, ny = 0;
  n->GetLocation(&nx, &ny);
  const MissionDataEntry* bai = GetMissionData(kBAIMission);
  const int64_t ahead = static_cast<int64_t>(walk.t) - static_cast<int64_t>(walk.now);
  const float maxBai = static_cast<float>(gCampAIInputs.MaxBAIDistance);
  if (!walk.casRequested && bai != nullptr && ahead < static_cast<int64_t>(bai->MaxTime) * kMinute) {
    const float front = NearestObjectiveDistance(nx, ny);
    walk.lastFront = front;
    // Picks the leg closest to the front that is still more than a fifth of the maximum away. With
    // MaxBAIDistance at 50, legs at 40, 25 and 8 leave the one at 25 as the choice.
    if (front > maxBai / 5.0f && front < walk.bestFront) {
      walk.bestFront = front;
      walk.baiFound = true;
      walk.baiX = nx;
      walk.baiY = ny;
      walk.baiTime = walk.t;
    }
  }
  if ((n->GetObjectiveFlags() & kFrontLine) != 0 && GetRoE(walk.team, n->GetTeam(), kGroundRole) == 1) {
    if (const TeamClass* team = GetTeamObject(walk.team); team != nullptr) {
      // A unit due before the offensive begins is timed to its start. The change stays in walk.t,
      // so all later legs shift with it.
      walk.t = std::max<CampaignTime>(walk.t, team->Data().offensive.start);
    }
    if (!walk.casRequested) {
      if (auto* enemy = AsUnit(FindNearestEnemyUnit(nx, ny, 10, walk.team)); enemy != nullptr) {
        // Two requests are made, one with the enemy unit as target and one with the moving unit,
        // so the fight can draw support against either.
        RequestOnCallCAS(enemy, nx, ny, walk.t);
        RequestOnCallCAS(u, nx, ny, walk.t);
      }
      // Set even when no enemy unit was found: a route looks for one only once, and from then on
      // air interdiction is no longer considered either.
      walk.casRequested = true;
    }
  }
  // The lead time is worked out afresh because walk.t may just have jumped to the start of the
  // offensive.
  if (static_cast<int64_t>(walk.t) - static_cast<int64_t>(walk.now) < static_cast<int64_t>(kInterdictionHorizon) &&
      IsFirstElementOrLeads(u)) {
    RequestInterdiction(u, n, walk.t);
  }
}

}  // namespace

// Plans in two stages: a search over the objective network gives the order of objectives, and a
// grid search gives the way from the unit's cell to the first of them. The legs after that are
// timed by link costs alone, without a grid path.
int BuildGroundWaypoints(UnitClass* u) {
  if (u == nullptr) return 0;
  // Dropped before anything can fail, so an early return never leaves the waypoints of a former
  // destination behind.
  u->DisposeWaypoints();
  GridIndex x = 0, y = 0, dx = 0, dy = 0;
  u->GetLocation(&x, &y);
  u->GetDestination(&dx, &dy);
  UnitClass* brigade = u->GetUnitParent();
  // The values are matched to the fields by position, so a field added to RouteWalk among these
  // first nine would shift them. An element takes its parent's speed, which gives the elements of
  // one brigade a common pace.
  RouteWalk walk{u, u->GetTeam(), GetCampaignTime(), GetCampaignTime(),
                 static_cast<float>(brigade != nullptr ? brigade->GetUnitSpeed() : u->GetUnitSpeed()),
                 false, false, 0, 0};
  const float distance = GridDistance(x, y, dx, dy);
  // Within a cell of its destination the single waypoint is an ordinary leg's.
  if (distance < 2.0f) {
    u->AddUnitWP(dx, dy, 0, walk.speed, walk.t, 0, kRouteActionLeg);
    return 1;
  }
  // The unit is to be carried, so it gets no waypoints and the result is still 1.
  if (u->GetTactic() == kAirliftTactic) {
    RequestAirlift(u);
    return 1;
  }
  CampBaseClass* s = nullptr;
  // A battalion starts from the last objective it recorded, if that can still be found; the
  // objective nearest its cell is the fallback.
  if (auto* battalion = dynamic_cast<BattalionClass*>(u); battalion != nullptr) {
    s = FindObjectiveById(battalion->GetLastObjective());
  }
  if (s == nullptr) s = FindObjectiveNear(x, y, nullptr);
  // A staying unit also returns 1 with an empty waypoint list.
  if (u->GetTactic() == kStayTactic) return 1;
  CampBaseClass* e = u->GetUnitObjective();
  if (e == nullptr) e = FindObjectiveNear(dx, dy, nullptr);
  if ((s != nullptr && s == e) || distance < 1.0f) {
    u->AddUnitWP(dx, dy, 0, walk.speed, walk.t, 0, kRouteActionLeg);
    return 1;
  }
  if (s == nullptr || e == nullptr) return 0;

  CampPath objectivePath;
  if (!Found(u->FindObjectivePath(&objectivePath, s, e), objectivePath)) {
    const int held = u->HoldOrSurrender();
    GridIndex sx = 0, sy = 0, ex = 0, ey = 0;
    s->GetLocation(&sx, &sy);
    e->GetLocation(&ex, &ey);
    LogPrint(LogCat::groundtasking, LogLevel::trace,
             "%s (%d) %d,%d couldn't find obj path from %s (%d) %d,%d to %s (%d) %d,%d @ %s\n", NameOf(u).c_str(),
             u->GetCampID(), x, y, NameOf(s).c_str(), s->GetCampID(), sx, sy, NameOf(e).c_str(), e->GetCampID(), ex,
             ey, Now().c_str());
    LogSurrender(u, held);
    return -1;
  }

  CampBaseClass* c = s;
  int first = 0;
  // Step 0 exists because Found has ruled out an empty path.
  if (CampBaseClass* g = s->GetLinkedObjective(objectivePath.GetStep(0)); g != nullptr) {
    GridIndex gx = 0, gy = 0, sx = 0, sy = 0;
    g->GetLocation(&gx, &gy);
    s->GetLocation(&sx, &sy);
    // Keeps a unit already under way from going back to s. If s is 10 cells from g and the unit 6,
    // 36 < 100 holds, so the route begins at g and the loop skips step 0.
    if (GridDistanceSquared(x, y, gx, gy) < GridDistanceSquared(sx, sy, gx, gy)) {
      c = g;
      first = 1;
    }
  }
  GridIndex cx = 0, cy = 0;
  c->GetLocation(&cx, &cy);
  CampPath gridPath;
  // A path without steps is no failure when the unit already stands on c's cell.
  if (!Found(GridPathFor(u, &gridPath, x, y, cx, cy), gridPath) && (x != cx || y != cy)) {
    const int held = u->HoldOrSurrender();
    LogPrint(LogCat::groundtasking, LogLevel::trace, "%s (%d) couldn't move to %s (%d) %d,%d from %d,%d @ %s\n",
             NameOf(u).c_str(), u->GetCampID(), NameOf(c).c_str(), c->GetCampID(), cx, cy, x, y, Now().c_str());
    LogSurrender(u, held);
    return -1;
  }
  // Only battalions keep the grid path for their movement; for other units just its cost is used.
  if (auto* battalion = dynamic_cast<BattalionClass*>(u); battalion != nullptr) battalion->Path().CopyFrom(gridPath);
  Advance(walk, gridPath.GetCost());
  // There is no leg before c, so c stands for both ends. Link 0 is never looked up, because the
  // cost pointer is null.
  u->AddUnitWP(cx, cy, 0, walk.speed, walk.t, 0, static_cast<uint8_t>(GetRouteLegAction(u, c, c, 0, walk.team, nullptr)));

  walk.bestFront = static_cast<float>(gCampAIInputs.MaxBAIDistance);
  // Stands in until a leg measures the real distance to the front.
  walk.lastFront = distance;
  for (int i = first; i < objectivePath.GetLength(); ++i) {
    const int link = objectivePath.GetStep(i);
    CampBaseClass* n = c->GetLinkedObjective(link);
    // A missing link ends the route here; the waypoints added so far stay and the result is still
    // 1.
    if (n == nullptr) break;
    // Filled first because GetRouteLegAction replaces the cost only for ferry and airborne legs.
    float cost = c->GetLinkCost(link, u->GetLinkMovementType(c, link));
    const int action = GetRouteLegAction(u, c, n, link, walk.team, &cost);
    Advance(walk, cost);
    LegRequests(walk, n);
    GridIndex nx = 0, ny = 0;
    n->GetLocation(&nx, &ny);
    // The last waypoint is the unit's own destination cell, which may differ from the cell of the
    // objective.
    if (n == e) nx = dx, ny = dy;
    u->AddUnitWP(nx, ny, 0, walk.speed, walk.t, 0, static_cast<uint8_t>(action));
    c = n;
  }
  // Decided after the last leg, so at most one interdiction request goes out, for the best leg. It
  // is left out when the last leg measured lies within a fifth of the maximum distance from the
  // front.
  if (!walk.casRequested && walk.baiFound &&
      walk.lastFront > static_cast<float>(gCampAIInputs.MaxBAIDistance) / 5.0f) {
    RequestBAI(u, walk.baiX, walk.baiY, walk.baiTime);
  }
  return 1;
}

namespace {

// The walk's cell's rounded distance to the objective's cell.
int RoundedDistance(GridIndex x, GridIndex y, GridIndex ox, GridIndex oy) {
  return static_cast<int>(std::lround(GridDistance(x, y, ox, oy)));
}

}  // namespace

int MoveToSupportPosition(UnitClass* u) {
  if (u == nullptr) return 0;
  const int range = u->GetWeaponRange(MoveNone);
  UnitClass* brigade = u->GetUnitParent();
  if (range <= 4 || brigade == nullptr || brigade->GetElementCount() == 0) return 0;
  CampBaseClass* o = nullptr;
  int best = -1;
  for (int i = 0; i < brigade->GetElementCount(); ++i) {
    UnitClass* element = brigade->GetElement(i);
    // Supporting elements are passed over so that a support unit does not take its lead from
    // itself or another one. On equal priority the earlier element keeps the lead.
    if (element == nullptr || element->GetUnitOrders() == GroundOrders::support) continue;
    const int priority = GetOrderPriority(element->GetUnitOrders());
    if (priority > best) {
      best = priority;
      o = element->GetUnitObjective();
    }
  }
  if (o == nullptr) return 0;
  GridIndex x = 0, y = 0, ox = 0, oy = 0;
  u->GetLocation(&x, &y);
  o->GetLocation(&ox, &oy);
  // With range 20 the unit may stand 2 to 18 cells from the objective. The test on range above
  // guarantees that the band is not empty: range 5 leaves 2 to 3.
  const auto inBand = [range](int d) { return d > 1 && d <= range - 2; };
  const int d = RoundedDistance(x, y, ox, oy);
  CampPath path;
  GridIndex wx = x, wy = y;
  int result = -1;
  if (inBand(d)) {
    u->SetUnitDestination(x, y);
    u->SetFlag1000000(true);
    return 1;
  }
  if (d > range - 2) {
    result = u->FindGridPath(&path, x, y, ox, oy);
  } else {
    CampBaseClass* f = FindFriendlyObjective(u, 3, 0);
    if (f == nullptr) return u->HoldOrSurrender();
    GridIndex fx = 0, fy = 0;
    f->GetLocation(&fx, &fy);
    // The path starts at the objective, not at the unit, so the walk below goes outward along the
    // way to the friendly objective; wx and wy are set to match.
    result = u->FindGridPath(&path, ox, oy, fx, fy);
    wx = ox, wy = oy;
  }
  if (!Found(result, path)) return 0;
  for (int i = 0; i < path.GetLength(); ++i) {
    const int k = path.GetStep(i);
    // Values from kNoStep up are no octants and must not index the offset tables.
    if (k >= CampPath::kNoStep) break;
    wx = Cell(wx + kOctantDx[static_cast<size_t>(k)]);
    wy = Cell(wy + kOctantDy[static_cast<size_t>(k)]);
    // Stops at the first cell in the band: coming from 30 cells away at range 20 that is near 18,
    // going outward near 2. If no cell fits, the last cell of the path becomes the destination.
    if (inBand(RoundedDistance(wx, wy, ox, oy))) break;
  }
  u->SetUnitDestination(wx, wy);
  u->SetFlag1000000(true);
  return 1;
}

float ObjectiveTravelTime(UnitClass* unit, int orders, GridIndex x, GridIndex y, CampBaseClass* target) {
  CampBaseClass* from = FindObjectiveNear(x, y, nullptr);
  if (unit == nullptr || from == nullptr || target == nullptr || target == from) return 0.0f;
  if (unit->GetMovementType() == MoveNone) return -1.0f;
  PathRequest request;
  request.team = unit->GetTeam();
  request.movementType = unit->GetMovementType();
  if (GetRoleFromOrders(orders) == kFightRole) request.flags |= LinkCostFlag::enterEnemy;
  const int subtype = unit->ClassByte(VU_STYPE);
  if (subtype == 2) request.flags |= LinkCostFlag::tryLowAir;
  if (subtype == 8) request.flags |= LinkCostFlag::tryNaval;
  request.maxSearch = gCampAIInputs.ObjGroundPathMaxSearch;
  request.costLimit = static_cast<float>(gCampAIInputs.ObjGroundPathMaxCost);
  CampPath path;
  const int maxSpeed = unit->GetMaxSpeed();
  if (GetObjectivePath(&path, from, target, request) == 1 && maxSpeed > 0) {
    // A path cost of 30 at maximum speed 60 gives 30 * 10 / 60 = 5.
    return path.GetCost() * 10.0f / static_cast<float>(maxSpeed);
  }
  // A maximum speed of 0 ends here too, which also avoids the division by zero.
  return static_cast<float>(gCampAIInputs.ObjGroundPathMaxCost);
}
