// The ground-start spot search (AircraftStartSpot.h) and the aircraft's world for it: the
// objective's point lists and parking schedules, the sim's awake objects.
#include "sim/aircraft/AircraftStartSpot.h"

#include <algorithm>
#include <cmath>

#include "app/log/LogFile.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "campaign/units/air/Flight.h"
#include "sim/airframe/Airframe.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/base/SimInitData.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"

namespace {

// Splits the search by the time left, in milliseconds. With take-off at 1,000,000 a search at
// 870,000 looks for parking, while one at 880,000 already looks for a queue place, as the
// comparison is strict.
constexpr uint32_t kParkingWindowMs = 120000;
constexpr uint32_t kQueueWindowMs = 300000;
constexpr int kLastResortShifts = 50;
constexpr float kLeastShift = 50.0f;

// One search, used once. Run measures the stop points after the start point, tries parking or the
// taxi queue by the time left, then a free parking spot, and last a place that needs no
// assignment. A point of 0 means that a step found nothing and the next one takes over. The
// request is kept by reference and must outlive the search.
class Search {
 public:
  // Counts one stop point per aircraft for a small type and two for a large one, plus one: four
  // aircraft give 5 or 9. The step limit ends the walks even if a list runs in a circle.
  Search(StartSpotWorld& world, const StartSpotRequest& request)
      : world_(world), r_(request), large_(request.kind == PointType::largePark),
        length_(large_ ? 2 * request.vehicles + 1 : request.vehicles + 1), steps_(world.PointCount() + 1) {}

  StartSpot Run() {
    WalkChain();
    const bool held = r_.number != 0 && world_.HeldParking(r_.kind, r_.vehicles, r_.number) != 0;
    if (r_.now + kParkingWindowMs < r_.takeoffTime) {
      // A request without a number whose taxi list is long enough skips this and goes straight to
      // FreeParking.
      if (shortChain_ || held) {
        if (const int point = world_.AssignParking(r_.kind, r_.vehicles, r_.number); point != 0) return Place(point);
      }
    } else if (r_.now + kQueueWindowMs >= r_.takeoffTime) {
      if (const int point = QueuePoint(); point != 0) return Place(point);
    }
    // The spot is held until take-off. A take-off time already past would wrap the unsigned
    // difference, so five minutes are used then.
    const uint32_t hold = r_.takeoffTime > r_.now ? r_.takeoffTime - r_.now : kQueueWindowMs;
    if (const int point = world_.FreeParking(r_.kind, r_.number, hold); point != 0) return Place(point);
    return LastResort();
  }

 private:
  // The stop points after P0, as far as they go (L steps when the flight has no parking number).
  void WalkChain() {
    lastStop_ = r_.startPoint;
    // Without a number the walk ends after length_ stop points, so lastStop_ may lie well before
    // the end of the list; LastStopOfChain walks it in full for that reason.
    const int wanted = r_.number == 0 ? length_ : steps_;
    int taken = 0;
    for (int point = world_.NextStopPoint(r_.startPoint); point != 0 && taken < wanted && taken < steps_;
         point = world_.NextStopPoint(point)) {
      lastStop_ = point;
      ++taken;
    }
    if (r_.number == 0) {
      shortChain_ = taken < length_;
      return;
    }
  }

  int LastStopOfChain() const {
    int last = r_.startPoint;
    int steps = 0;
    for (int point = world_.NextStopPoint(r_.startPoint); point != 0 && steps < steps_; point = world_.NextStopPoint(point), ++steps) {
      last = point;
    }
    return last;
  }

  bool Occupied(int point) const {
    float x = 0.0f, y = 0.0f;
    world_.PointPosition(point, &x, &y);
    return world_.OccupantAt(x, y) != StartSpotWorld::Occupant::none;
  }

  // The stop point after p, one more for a large type.
  int After(int point) const {
    int next = world_.NextStopPoint(point);
    if (large_ && next != 0) next = world_.NextStopPoint(next);
    return next;
  }

  int QueuePoint() {
    if (r_.number != 0) return BehindFlight();
    if (const int point = FreeRunForward(); point != 0) return point;
    if (const int point = FreeRunBackward(); point != 0) return point;
    if (!shortChain_) return world_.AssignParking(r_.kind, r_.vehicles, r_.number);
    return 0;
  }

  // Comes from the far end of the list, so the first aircraft of the flight it meets is the last
  // in the queue, and the new place goes after it. It steps over all points, not just stop points,
  // and passes parking points so that a parked member does not count as queued.
  int BehindFlight() const {
    int steps = 0;
    for (int point = LastStopOfChain(); point != 0 && steps < steps_; point = world_.PrevPoint(point), ++steps) {
      const int type = world_.PointType(point);
      if (type == PointType::smallPark || type == PointType::largePark) continue;
      float x = 0.0f, y = 0.0f;
      world_.PointPosition(point, &x, &y);
      if (world_.OccupantAt(x, y) == StartSpotWorld::Occupant::sameFlight) return After(point);
    }
    return 0;
  }

  int FreeRunForward() const {
    int start = r_.startPoint;
    const int before = world_.PrevStopPoint(r_.startPoint);
    if (large_ && before != 0 && Occupied(before)) start = world_.NextStopPoint(start);
    int runStart = 0, run = 0, steps = 0;
    for (int point = start; point != 0 && steps < steps_; point = world_.NextStopPoint(point), ++steps) {
      if (Occupied(point)) {
        run = 0;
        continue;
      }
      if (run++ == 0) runStart = point;
      // The run must be one longer than length_. Two small aircraft have length_ 3 and need 4 free
      // points: with A to F and only B covered, the count restarts at C, reaches 4 at F, and C is
      // returned.
      if (run == length_ + 1) return runStart;
    }
    return 0;
  }

  // Finds the free run nearest the end of the list. The walk does not stop at the start point, so
  // it can also use stop points before it, unlike FreeRunForward.
  int FreeRunBackward() const {
    int run = 0, steps = 0;
    for (int point = LastStopOfChain(); point != 0 && steps < steps_; point = world_.PrevStopPoint(point), ++steps) {
      if (Occupied(point)) {
        run = 0;
        continue;
      }
      // Here point is the front of the run. For two small aircraft and free points 1 to 9, the run
      // 9, 8, 7, 6 ends at 6 and After gives 7.
      if (++run == length_ + 1) return After(point);
    }
    return 0;
  }

  void Aim(StartSpot& spot, int from) const {
    int toward = world_.NextStopPoint(from);
    if (toward == 0) toward = world_.NextPoint(from);
    if (toward == 0) return;
    float x = 0.0f, y = 0.0f;
    world_.PointPosition(toward, &x, &y);
    if (x == spot.x && y == spot.y) return;
    // Zero lies along +x and the angle grows towards +y: from (100, 100) to (100, 300) it is
    // atan2(200, 0), about 1.57.
    spot.heading = std::atan2(y - spot.y, x - spot.x);
    spot.headingSet = true;
  }

  StartSpot Place(int point) const {
    StartSpot spot;
    spot.point = point;
    world_.PointPosition(point, &spot.x, &spot.y);
    Aim(spot, point);
    return spot;
  }

  // Along the list from the last point after P0 while the place is covered, then shifted by H along
  // the queue's runway (or back in x); bounded by the airbase's points and 50 shifts.
  StartSpot LastResort() const {
    int point = lastStop_;
    StartSpot spot = Place(point);
    spot.lastResort = true;
    float dx = -1.0f, dy = 0.0f;
    // The result can be ignored: a world that leaves dx and dy alone keeps the shift along -x.
    world_.QueueRunwayDirection(&dx, &dy);
    const float shift = std::max(kLeastShift, r_.typeLength + 10.0f);
    int advances = 0, shifts = 0;
    // The place is tested before each move, so a free first place is kept. Once the list ends or
    // the step limit is reached, only x and y move and point stays the last list point.
    while (world_.OccupantAt(spot.x, spot.y) != StartSpotWorld::Occupant::none) {
      const int next = world_.NextPoint(point);
      if (next != 0 && advances < steps_) {
        point = next;
        ++advances;
        world_.PointPosition(point, &spot.x, &spot.y);
        continue;
      }
      if (shifts == kLastResortShifts) {
        spot.gaveUp = true;
        break;
      }
      ++shifts;
      spot.x += dx * shift;
      spot.y += dy * shift;
    }
    spot.point = point;
    Aim(spot, lastStop_);
    return spot;
  }

  StartSpotWorld& world_;
  const StartSpotRequest& r_;
  // Members are initialised in the order declared, and length_ is computed from large_, so large_
  // must stay ahead of it.
  const bool large_;
  const int length_;
  const int steps_;
  int lastStop_ = 0;
  bool shortChain_ = false;
};

// The program's world: the objective's points and schedules, the sim's awake objects.
class AirbaseWorld final : public StartSpotWorld {
 public:
  AirbaseWorld(ObjectiveClass& airbase, const AircraftClass& aircraft, FlightClass& flight, int startPoint)
      : airbase_(airbase), self_(aircraft), flight_(flight), runwayHeader_(std::max(FindPointHeader(startPoint), 0)) {}

  int NextPoint(int point) const override { return GetNextPoint(point, 0); }
  int PrevPoint(int point) const override { return GetPrevPoint(point, 0); }
  int NextStopPoint(int point) const override { return GetNextStopPoint(point, 0); }
  int PrevStopPoint(int point) const override { return GetPrevStopPoint(point, 0); }
  int PointType(int point) const override { return GetPointType(point); }
  void PointPosition(int point, float* x, float* y) const override { GetPointPosition(&airbase_, point, x, y); }
  // Counts the points of the whole class table, not those of one airbase, which makes the walk
  // limit a generous one.
  int PointCount() const override { return static_cast<int>(gClassTables.points.size()); }

  // The first awake object found to cover the place decides the answer; the searching aircraft
  // itself is passed over. An object of radius 30 covers places nearer than 70, one without a
  // drawable those nearer than 80.
  Occupant OccupantAt(float x, float y) const override {
    if (SimDriver.SimDobj == nullptr) return Occupant::none;
    VuHashIterator objects(SimDriver.SimDobj);
    for (VuEntity* entity = objects.GetFirst(); entity != nullptr; entity = objects.GetNext()) {
      auto* object = dynamic_cast<SimBaseClass*>(entity);
      if (object == nullptr || object == &self_ || !object->IsAwake()) continue;
      const float reach = object->Drawable() != nullptr ? object->Drawable()->Radius() + 40.0f : 80.0f;
      if (std::hypot(object->XPos() - x, object->YPos() - y) >= reach) continue;
      return object->GetCampaignObject() == &flight_ ? Occupant::sameFlight : Occupant::other;
    }
    return Occupant::none;
  }

  int HeldParking(int kind, int count, int number) override {
    return airbase_.AssignParkingGroup(runwayHeader_, kind, count, number, flight_.Id(), true);
  }
  int AssignParking(int kind, int count, int number) override {
    return airbase_.AssignParkingGroup(runwayHeader_, kind, count, number, flight_.Id(), false);
  }

  // A spot the flight already holds under this number is returned at once, and its hold time is
  // not renewed.
  int FreeParking(int kind, int number, uint32_t holdMs) override {
    for (const ScheduleEntry& entry : airbase_.Schedules()) {
      if (entry.type == kind && entry.unit == flight_.Id() && entry.slot == number) return entry.point;
    }
    // The spot nearest the runway by the schedule's distance (the first on ties), as the
    // airbase's own near-runway search orders them: the schedule lists spots outermost first.
    const ScheduleEntry* best = nullptr;
    for (const ScheduleEntry& entry : airbase_.Schedules()) {
      if (entry.type != kind || entry.unit != vuNullId) continue;
      // Distance is compared first because the occupancy test walks the sim's objects. Free spots
      // at 900, 400 and 400 give the first of the two at 400.
      if (best != nullptr && entry.distance >= best->distance) continue;
      float x = 0.0f, y = 0.0f;
      PointPosition(entry.point, &x, &y);
      if (OccupantAt(x, y) == Occupant::none) best = &entry;
    }
    if (best == nullptr) return 0;
    const int point = best->point;
    airbase_.AssignScheduleEntry(point, flight_.Id(), holdMs, number);
    return point;
  }

  bool QueueRunwayDirection(float*, float*) const override { return false; }

 private:
  ObjectiveClass& airbase_;
  const AircraftClass& self_;
  FlightClass& flight_;
  int runwayHeader_;
};

}  // namespace

StartSpot FindStartSpot(StartSpotWorld& world, const StartSpotRequest& request) {
  return Search(world, request).Run();
}

// Returns 0 and leaves the airframe untouched when the objective, the flight or the airframe is
// missing. Otherwise the airframe is moved, even when the search gave up.
int AircraftClass::FindStartSpot(VortanEntity* airbase, const SimInitData* data) {
  auto* objective = dynamic_cast<ObjectiveClass*>(airbase);
  auto* flight = dynamic_cast<FlightClass*>(GetCampaignObject());
  if (objective == nullptr || flight == nullptr || !theAirframe) return 0;
  StartSpotRequest request;
  request.startPoint = data->taxiPoint;
  request.number = data->slot;
  request.kind = theAirframe->GetParkType();
  request.vehicles = std::max(flight->CountVehicles(), 1);
  const WayPointClass* takeoff = flight->GetFirstUnitWP();
  // A take-off time of 0 counts as near, so without a waypoint the search tries the taxi queue,
  // and a free parking spot is held for five minutes.
  request.takeoffTime = takeoff != nullptr ? takeoff->GetWPDepartureTime() : 0;
  request.now = GetCampaignTime();
  request.typeLength = Drawable() != nullptr ? 2.0f * Drawable()->Radius() : 40.0f;
  AirbaseWorld world(*objective, *this, *flight, request.startPoint);
  const StartSpot spot = ::FindStartSpot(world, request);
  if (spot.gaveUp) {
    LogPrint(LogCat::atc, LogLevel::warn, "No free start spot at %d: the aircraft starts at %.0f, %.0f",
             static_cast<int>(objective->GetCampID()), spot.x, spot.y);
  }
  // On its wheels the airframe steps from its ground base: the base moves with the place, or the
  // first step would put the aircraft back where its record had it.
  AirframeClass& af = *theAirframe;
  af.x = spot.x;
  af.y = spot.y;
  af.xBase = spot.x, af.yBase = spot.y;
  af.xDelta = af.yDelta = 0.0f;
  if (spot.headingSet) {
    af.initHeading = af.sigma = af.psi = spot.heading;
    af.ReinitializeEOM();
  }
  return spot.point;
}
