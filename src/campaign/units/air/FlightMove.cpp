// A flight's fuel arithmetic, its movement clocks, its position setters and the intercept-point
// geometry its fighting tactics steer by.
#include <algorithm>
#include <cmath>

#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/entities/GridCell.h"
#include "vortlib/messages/game/CampaignMessages.h"
#include "vu/base/VuTime.h"

namespace {

constexpr int kLastSlot = 255;
constexpr int kExternalTankFlag = 0x4;
constexpr CampaignTime kMsPerMinute = 60000;
// Waypoint actions and flags the route fuel reads.
constexpr int kRefuelAction = 4, kLandAction = 7;
constexpr uint32_t kNoLandingPoint = 0x80, kRelativeTimes = 0x400, kNoRefuelPoint = 0x10000;
constexpr float kAltitudeSlack = 500.0f;
constexpr float kFeetPerSecondPerKnot = 0.9111053f;  // a unit's speed to feet per second
constexpr double kDegreesPerRadian = 57.29578;
constexpr double kTwoPi = 6.283185307179586;
constexpr double kInterceptMoveSquared = 3.692034e9;  // 60762 feet
constexpr double kSlowTarget = 1.0;
constexpr int kPositionPriority = 97, kAltitudePriority = 98;

// Whole minutes to fly from the cell to the waypoint at its leg speed.
int LegMinutes(GridIndex x, GridIndex y, const WayPointClass& to) {
  GridIndex wx = 0, wy = 0;
  to.GetWPLocation(&wx, &wy);
  const int32_t ms = TimeToArrive(GridDistance(x, y, wx, wy), to.GetWPSpeed());
  return ms > 0 ? static_cast<int>(ms / static_cast<int32_t>(kMsPerMinute)) : 0;
}

bool RefuelsAt(const WayPointClass& w) {
  return (w.GetWPAction() == kRefuelAction || w.GetWPRouteAction() == kRefuelAction) &&
         (w.GetWPFlags() & kNoRefuelPoint) == 0;
}

}  // namespace

bool InterceptTime(double a, double b, double c, double* t) {
  if (a == 0.0) {
    // Equal speeds leave the linear equation b t + c = 0.
    if (b == 0.0) return false;
    *t = -c / b;
    return *t >= 0.0;
  }
  const double disc = b * b - 4.0 * a * c;
  if (disc < 0.0) return false;
  if (disc == 0.0) {
    *t = -b / (2.0 * a);
    return *t >= 0.0;
  }
  // The two roots in the form that keeps its precision when a is small beside b (a target nearly
  // as fast as the flight): q / a and c / q.
  const double q = -0.5 * (b + std::copysign(std::sqrt(disc), b));
  double first = q / a;
  const double second = q != 0.0 ? c / q : first;
  if (first < 0.0 || (second >= 0.0 && second < first)) first = second;
  if (first < 0.0) return false;
  *t = first;
  return true;
}

int FlightClass::ExternalTankFuel(int slot) const {
  const LoadoutStruct* loadout = GetLoadout(slot);
  if (loadout == nullptr) return 0;
  int fuel = 0;
  for (int h = 0; h < LoadoutStruct::kHardpoints; ++h) {
    const int weapon = loadout->WeaponID[h];
    if (weapon == 0 || (GetWeaponFlags(weapon) & kExternalTankFlag) == 0) continue;
    fuel += GetWeaponStrength(weapon) * loadout->WeaponCount[h];
  }
  return fuel;
}

int FlightClass::GetFuelMargin(int n) const {
  const UnitClassData* data = GetUnitClassData();
  const int capacity = data != nullptr ? static_cast<int>(data->Fuel) : 0;
  const int full = capacity + ExternalTankFuel(n > kLastSlot ? 0 : n);
  int64_t result = static_cast<int64_t>(full) - fuelUsed_;
  if (n > kLastSlot && data != nullptr) result = RouteFuelLeft(result, full, data->Rate);
  return static_cast<int>(std::clamp<int64_t>(result, 0, INT32_MAX));
}

int64_t FlightClass::RouteFuelLeft(int64_t fuel, int full, int burn) const {
  const WayPointClass* p = GetCurrentUnitWP();
  if (p == nullptr) return fuel;
  GridIndex x = 0, y = 0;
  GetLocation(&x, &y);
  fuel -= static_cast<int64_t>(burn) * LegMinutes(x, y, *p);
  int64_t minutes = 0;
  for (const WayPointClass* s = p->GetNextWP(); s != nullptr; p = s, s = s->GetNextWP()) {
    if (s->GetWPAction() == kLandAction && (s->GetWPFlags() & kNoLandingPoint) == 0) break;
    if ((p->GetWPFlags() & (kNoRefuelPoint | kRelativeTimes)) != 0) break;
    minutes += LegMinutes(p->GetWPX(), p->GetWPY(), *s);
    if (RefuelsAt(*s)) {
      if (fuel - minutes * burn < 0) return 0;
      minutes = 0;
      fuel = full;
    }
  }
  return fuel - minutes * burn;
}

bool FlightClass::HasFuelFraction(int twelfths) const {
  const UnitClassData* data = GetUnitClassData();
  const int64_t capacity = data != nullptr ? data->Fuel : 0;
  const int64_t a = std::min(twelfths, 12);
  return fuelUsed_ * 12 < capacity * a || static_cast<int64_t>(GetFuelMargin(kLastSlot)) * 12 > capacity * (12 - a);
}

CampaignTime FlightClass::TimeSinceMove() const {
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  if (lastMove_ != 0 && lastMove_ < now) return now - lastMove_;
  lastMove_ = now;
  return 0;
}

CampaignTime FlightClass::TimeSinceCombat() const {
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  return lastCombat_ < now ? now - lastCombat_ : 0;
}

void FlightClass::SetUnitLocation(float x, float y, float z) {
  GridIndex cellX = 0, cellY = 0;
  GetLocation(&cellX, &cellY);
  if (FeetToGrid(y) == cellX && FeetToGrid(x) == cellY && std::fabs(z - static_cast<float>(ZPos())) <= kAltitudeSlack) {
    return;
  }
  SetPosition(x, y, z);
  MakeCampBaseDirty(CampBaseChange::position, kPositionPriority);
  MakeCampBaseDirty(CampBaseChange::altitude, kAltitudePriority);
  MissionEvaluationFlightMoved(this);
}

void FlightClass::SetYaw(float yaw) {
  if (yaw < 0.0f) yaw += static_cast<float>(kTwoPi);
  const auto octant = static_cast<uint8_t>(static_cast<int>(yaw * kDegreesPerRadian) / 45);
  if (octant == GetHeading()) return;
  SetHeading(octant);
  SetYPR(yaw, 0.0f, 0.0f);
}

void FlightClass::GetUnitPosition3D(float* x, float* y, float* z) const {
  *x = static_cast<float>(XPos());
  *y = static_cast<float>(YPos());
  *z = static_cast<float>(ZPos());
  WayPointClass* w = GetCurrentUnitWP();
  if (w == nullptr || lastMove_ < vuxGameTime.load()) return;
  const float s = static_cast<float>(GetUnitSpeed()) * kFeetPerSecondPerKnot;
  float wx = 0.0f, wy = 0.0f, wz = 0.0f;
  w->GetLocation(&wx, &wy, &wz);
  wz = AdjustForMEA(wx, wy, wz);
  const float dx = wx - *x, dy = wy - *y;
  const float distance = std::sqrt(dx * dx + dy * dy);
  if (distance > 0.0f) {
    *x += dx / distance * s;
    *y += dy / distance * s;
  }
  const float climb = std::clamp(wz - *z, -s / 2.0f, s / 2.0f);
  *z += climb;
}

int FlightClass::GetInterceptPoint(VuEntity* target, float* x, float* y, float* z, bool quiet) {
  if (target == nullptr) return 0;
  const float s = static_cast<float>(GetUnitSpeed()) * kFeetPerSecondPerKnot;
  const double tx = target->XPos(), ty = target->YPos();
  *x = static_cast<float>(tx);
  *y = static_cast<float>(ty);
  *z = static_cast<float>(target->ZPos());
  auto* camp = dynamic_cast<CampBaseClass*>(target);
  double v = 0.0;
  if (auto* unit = dynamic_cast<UnitClass*>(target); unit != nullptr) {
    v = unit->GetUnitSpeed() * kFeetPerSecondPerKnot;
  } else if (camp == nullptr) {
    v = s;
  } else {
    return 1;
  }
  if (v <= kSlowTarget) return 1;
  const double ux = std::cos(target->Yaw()) * v, uy = std::sin(target->Yaw()) * v;
  const double dx = tx - XPos(), dy = ty - YPos();
  const double a = ux * ux + uy * uy - static_cast<double>(s) * s;
  const double b = 2.0 * (ux * dx + uy * dy);
  const double c = dx * dx + dy * dy;
  double t = 0.0;
  if (!InterceptTime(a, b, c, &t)) return 0;
  *x = static_cast<float>(tx + t * ux);
  *y = static_cast<float>(ty + t * uy);
  if (target->Id() == GetAssignedTargetId()) {
    float lastX = 0.0f, lastY = 0.0f;
    GetLastInterceptPoint(&lastX, &lastY);
    const double mx = *x - lastX, my = *y - lastY;
    if (mx * mx + my * my > kInterceptMoveSquared) {
      SetLastInterceptPoint(*x, *y);
      if (!quiet && camp == nullptr) SendFlightTargetCall(Id(), GetUnitMission());
    }
  }
  return 1;
}

void FlightClass::RequestRefuel(VuEntity* tanker) {
  if ((GetUnitFlags() & UnitFlag::refuelAsked) != 0 || tanker == nullptr) return;
  auto* entity = dynamic_cast<VortanEntity*>(tanker);
  if (entity == nullptr) return;
  auto* campaignTanker = dynamic_cast<UnitClass*>(entity);
  const bool simAircraft = campaignTanker == nullptr;
  if (simAircraft) campaignTanker = dynamic_cast<UnitClass*>(entity->GetCampaignObject());
  if (campaignTanker == nullptr) return;
  const bool ready = simAircraft ? (TankerRefuelState(entity) & 0x1) != 0 : campaignTanker->GetTactic() == 1;
  if (!ready) return;
  SetFlag1000000(true);
  SetRefuelRequestTime(CurrentCampaign().CurrentTime.load());
  SetTankerId(campaignTanker->Id());
}
