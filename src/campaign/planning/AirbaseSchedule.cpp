// The air tasking manager's resource side: the team lists, the airbases' take-off schedules, the
// squadron choice for a request, the support stations and the periodic planning pass.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/MissionData.h"
#include "campaign/entities/CampOrderedList.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/objectives/Objective.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/PackagePlanning.h"
#include "campaign/planning/RouteProfile.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Package.h"
#include "campaign/units/air/Squadron.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/VortanLists.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr uint8_t kOcaStrike = 13, kTanker = 28, kAirlift = 33, kAship = 36;
constexpr uint8_t kTakeoffAction = 1, kLandingAction = 7;
constexpr uint32_t kIngressFlag = 0x2, kTimeLocked = 0x4000;
constexpr uint8_t kHoldAction = 8;
constexpr uint32_t kOwnAirbaseFlag = 0x10;
constexpr uint32_t kTopLevelSkip = 0x100;
constexpr int kCarrierStype = 3;
constexpr int kNoDistance = 9999;
constexpr int kAirToAir = 1;
// The low four bits are alternatives, of which one is enough; the high four must all be met. The
// night and stealth bits both lie in the high four, so setting either on a request makes it a
// demand.
constexpr uint32_t kRequestCaps = 0x0F, kRequiredCaps = 0xF0, kNightCap = 0x40, kStealthCap = 0x20;
constexpr uint32_t kMissionNoRange = 0x1000000, kMissionSpeed = 0x20000, kMissionUnplannable = 0x800000,
                   kMissionAnyCount = 0x400000;
// The fixed step in which CancelTakeoffs counts time. It does not follow AirPlanMinutes(), which
// sets the length of a slot in the take-off masks.
constexpr int kSlotMinutes = 5;

CampaignTime Now() { return CurrentCampaign().CurrentTime.load(); }

// Null counts as not naval, so callers may pass a failed lookup straight in.
bool IsNaval(const CampBaseClass* entity) { return entity != nullptr && entity->ClassByte(VU_DOMAIN) == UnitDomain::sea; }

// The airbase's effective rate; a ship counts as 1.
int AirbaseRate(CampBaseClass* airbase) {
  // A rate below 2 makes MarkTakeoffSlot book landing minutes as well as take-offs. A ship's 1
  // therefore always has its landings booked.
  if (auto* objective = dynamic_cast<ObjectiveClass*>(airbase); objective != nullptr) return objective->GetEffectiveRate();
  return 1;
}

// The minute must not be negative: division truncates towards zero, so -1 would fall in slot 0
// with a negative shift. The callers check the range first. A minute past the last slot reads as
// free, which is why FindTakeoffSlot pairs this test with InsideSchedule when it looks later.
bool TestBit(const AirbaseSchedule& record, int64_t minute) {
  const int p = AirPlanMinutes();
  const int64_t slot = minute / p;
  return slot >= 0 && slot < AirbaseSchedule::kSlots && (record.takeoffMasks[static_cast<size_t>(slot)] >> (minute % p) & 1) != 0;
}

// Sets or clears minute's bit, and unless the schedules are unfudged the same bit of the next slot.
void MarkMinute(AirbaseSchedule& record, int64_t minute, bool on, bool fudge) {
  // A minute maps to slot minute / p and bit minute % p. With p = 5, minute 42 is bit 2 of slot 8,
  // and with fudge also bit 2 of slot 9, that is minute 47.
  const int p = AirPlanMinutes();
  if (minute < 0) return;
  const int64_t slot = minute / p;
  const auto bit = static_cast<uint8_t>(1u << (minute % p % 8));
  // The bound on s lets a fudged mark in the last slot drop its second half instead of writing
  // past the array.
  for (int64_t s = slot; s <= slot + (fudge ? 1 : 0) && s < AirbaseSchedule::kSlots; ++s) {
    uint8_t& mask = record.takeoffMasks[static_cast<size_t>(s)];
    mask = on ? static_cast<uint8_t>(mask | bit) : static_cast<uint8_t>(mask & ~bit);
  }
}

// Minute 0 is refused as well as negative ones. ScheduleMinute truncates towards zero, so a time
// up to a minute before the base also comes out as 0 and is caught here.
bool InsideSchedule(int64_t minute) { return minute > 0 && minute / AirPlanMinutes() <= AirbaseSchedule::kSlots - 1; }

// The landing waypoint at the airbase.
const WayPointClass* LandingAt(const WayPointClass* route, VU_ID airbase) {
  for (const WayPointClass* point = route; point != nullptr; point = point->GetNextWP()) {
    if (point->GetWPAction() == kLandingAction && point->GetWPTargetID() == airbase) return point;
  }
  return nullptr;
}

// The flight takes off from the airbase with its current waypoint.
bool TakingOffFrom(const FlightClass* flight, VU_ID airbase) {
  // Only the current waypoint is looked at, so a flight that has moved on from its take-off no
  // longer matches and is left alone by CancelTakeoffs.
  const WayPointClass* current = flight->GetCurrentUnitWP();
  return current != nullptr && current->GetWPAction() == kTakeoffAction && current->GetWPTargetID() == airbase;
}

// A flight is cancelled with every flight of its package.
void CancelWithPackage(FlightClass* flight) {
  auto* package = dynamic_cast<PackageClass*>(flight->FindPackage());
  if (package == nullptr) {
    CancelPackageFlight(nullptr, flight);
    return;
  }
  // Counting down keeps the indexes still to be visited valid even if cancelling an element takes
  // it out of the package.
  for (int i = PackageClass::kMaxElements - 1; i >= 0; --i) {
    if (auto* member = dynamic_cast<FlightClass*>(package->GetElementByIndex(i)); member != nullptr) {
      CancelPackageFlight(package, member);
    }
  }
}

// The flights of the team taking off from the airbase; test(steps) picks by the whole five-minute
// steps from now to the take-off.
template <class Test>
void CancelTakeoffs(int team, VU_ID airbase, Test test) {
  // The flights are gathered first and cancelled after the walk, so that cancelling cannot disturb
  // the list under the iterator.
  std::vector<FlightClass*> doomed;
  VuListIterator walk(AllAirList);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* flight = dynamic_cast<FlightClass*>(entity);
    if (flight == nullptr || flight->GetTeam() != team || flight->IsDead() || !TakingOffFrom(flight, airbase)) continue;
    // The subtraction is signed and the division truncates: a take-off 12 minutes ahead gives 2,
    // one 3 minutes overdue gives 0, one 7 minutes overdue gives -1.
    const int64_t steps = (static_cast<int64_t>(flight->GetCurrentUnitWP()->GetWPDepartureTime()) - Now()) /
                          (kSlotMinutes * static_cast<int64_t>(kCampaignMinute));
    if (test(steps)) doomed.push_back(flight);
  }
  for (FlightClass* flight : doomed) {
    // Cancelling one flight cancels its whole package, so a later entry may already be dead by the
    // time its turn comes.
    if (!flight->IsDead()) CancelWithPackage(flight);
  }
}

// The squadron's airbase: the one it records, an airbase objective or a carrier at its cell, or
// itself when it may be its own.
CampBaseClass* LocateAirbase(SquadronClass* squadron) {
  // The recorded airbase wins without a check of the cell. DoCalculations writes the result back,
  // so the searches below run only for a squadron that has no usable record.
  if (CampBaseClass* recorded = squadron->GetUnitAirbase(); recorded != nullptr) return recorded;
  GridIndex x = 0, y = 0;
  squadron->GetLocation(&x, &y);
  if (auto* objective = dynamic_cast<ObjectiveClass*>(GetObjectiveAt(x, y));
      objective != nullptr && (objective->GetType() == 1 || objective->GetType() == 3)) {
    return objective;
  }
  VuListIterator walk(AllRealList);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* unit = dynamic_cast<UnitClass*>(entity);
    if (unit == nullptr || !IsNaval(unit) || unit->ClassByte(VU_STYPE) != kCarrierStype) continue;
    GridIndex ux = 0, uy = 0;
    unit->GetLocation(&ux, &uy);
    if (ux == x && uy == y) return unit;
  }
  // Tried last, so a squadron that may be its own airbase still prefers a real one in its cell.
  if ((squadron->GetUnitFlags() & kOwnAirbaseFlag) != 0) return squadron;
  LogPrint(LogCat::airtasking, LogLevel::trace, "Squadron %d at %d,%d has no airbase.\n", squadron->GetCampID(), x, y);
  return nullptr;
}

void RebuildStations(std::vector<uint32_t>& stations, int team, int minimum, int maximum) {
  stations.clear();
  // The sorted list lives only in this function; the stations keep its order, so their index
  // follows the sort.
  CampOrderedList points(CampOrderedList::kSorted);
  CollectPatrolPoints(&points, team, minimum, maximum);
  for (CampListNode* node = points.Head(); node != nullptr; node = node->next) stations.push_back(CampOrderedList::PointOf(node));
}

}  // namespace

// The team lists.

void BuildTeamAirLists() {
  const AirTaskingManagerClass* first = GetTeamAirTaskingManager(0);
  // The cycle is taken from team 0 and given to every manager, which keeps all teams on the same
  // count. It wraps to 0 after the last slot.
  const uint8_t cycle = static_cast<uint8_t>(((first != nullptr ? first->scheduleCycle : 0) + 1) % AirbaseSchedule::kSlots);
  // Rounded down to a whole minute: 10 minutes 40 seconds becomes 10 minutes. Schedule minutes of
  // all teams are counted from this base.
  const CampaignTime base = Now() / kCampaignMinute * kCampaignMinute;
  LogPrint(LogCat::airtasking, LogLevel::debug, "Team air lists for schedule cycle %d from minute %d\n", cycle,
           static_cast<int>(base / kCampaignMinute));
  // Held over both the purge and the refill, so that other holders of the lock never see
  // half-filled lists.
  const NamedLockGuard hold(campCritical);
  for (int team = 0; team < kNumTeams; ++team) {
    AirTaskingManagerClass* manager = GetTeamAirTaskingManager(team);
    if (manager == nullptr) continue;
    manager->squadronCount = 0;
    manager->scheduleCycle = cycle;
    // Slot 0 of the take-off masks starts at this base. DoCalculations moves the masks down by one
    // slot per pass, so bookings keep their real time only if the base advances by one slot length
    // for each such pass.
    manager->scheduleBase = static_cast<uint32_t>(base);
    manager->SquadronList()->Purge();
    manager->PackageList()->Purge();
  }
  if (AllAirList == nullptr) return;
  VuListIterator walk(AllAirList);
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* unit = dynamic_cast<UnitClass*>(entity);
    if (unit == nullptr) continue;
    AirTaskingManagerClass* manager = GetTeamAirTaskingManager(unit->GetTeam());
    if (manager == nullptr) continue;
    // The count must match the list: DoCalculations and FindSquadron both give up at once when it
    // is 0. Squadrons carrying the skip flag enter neither, so they are never offered a mission.
    if (unit->IsSquadron() && (unit->GetUnitFlags() & kTopLevelSkip) == 0) {
      manager->SquadronList()->LooseInsert(unit);
      ++manager->squadronCount;
    } else if (unit->IsPackage()) {
      manager->PackageList()->LooseInsert(unit);
    }
  }
}

// Airbase records.

int64_t AirTaskingManagerClass::ScheduleMinute(CampaignTime time) const {
  // Both sides are made signed before subtracting, so a time before the base gives a negative
  // minute instead of a huge unsigned one.
  return (static_cast<int64_t>(time) - static_cast<int64_t>(scheduleBase)) / static_cast<int64_t>(kCampaignMinute);
}

// The pointer leads into airbases_. Do not keep it across AddSquadronToAirbase or DoCalculations,
// which insert and erase records.
AirbaseSchedule* AirTaskingManagerClass::FindAirbaseSchedule(VU_ID airbase) {
  for (AirbaseSchedule& record : airbases_) {
    if (record.airbase == airbase) return &record;
  }
  return nullptr;
}

void AirTaskingManagerClass::AddSquadronToAirbase(CampBaseClass* airbase, bool helicopter) {
  if (airbase == nullptr) return;
  AirbaseSchedule* record = FindAirbaseSchedule(airbase->Id());
  if (record == nullptr) {
    AirbaseSchedule fresh;
    fresh.airbase = airbase->Id();
    // New records go to the front, which shifts the positions that DoCalculations compares with
    // listCursor.
    airbases_.insert(airbases_.begin(), fresh);
    record = &airbases_.front();
  }
  uint8_t& count = helicopter ? record->helicopterSquadrons : record->fixedWingSquadrons;
  // Stops at 255, because a wrap to 0 would make an airbase full of squadrons look empty and have
  // its record erased.
  if (count < 255) ++count;
}

void AirTaskingManagerClass::RemoveSquadronFromAirbase(CampBaseClass* airbase, bool helicopter) {
  if (airbase == nullptr) return;
  if (AirbaseSchedule* record = FindAirbaseSchedule(airbase->Id()); record != nullptr) {
    uint8_t& count = helicopter ? record->helicopterSquadrons : record->fixedWingSquadrons;
    // The record stays even when both counts reach 0, with its bookings intact. DoCalculations
    // erases it on its next pass if no squadron is counted there again.
    if (count > 0) --count;
  }
}

// Moves the route to a free take-off minute and returns the shift in campaign time, which is
// negative when the flight leaves earlier. Failures are -6 for no record or route, -5 for a time
// outside the schedule and -1 for no free minute; the route is then unchanged. Nothing is booked
// here: MarkTakeoffSlot does that afterwards from the route's new time.
int64_t AirTaskingManagerClass::FindTakeoffSlot(VU_ID airbase, WayPointClass* route) {
  AirbaseSchedule* record = FindAirbaseSchedule(airbase);
  if (record == nullptr || route == nullptr) return -6;
  const int64_t wanted = ScheduleMinute(route->GetWPArrivalTime());
  if (!InsideSchedule(wanted)) return -5;
  int64_t n = wanted;
  if (TestBit(*record, n)) {
    int64_t found = -1;
    // A short delay is preferred to leaving early. If minute 42 is taken, 43 and 44 are tried,
    // then 41 down to 32.
    for (int64_t later = n + 1; later <= n + 2 && found < 0; ++later) {
      if (InsideSchedule(later) && !TestBit(*record, later)) found = later;
    }
    // The search back ends at minute 1, since minute 0 counts as outside the schedule.
    for (int64_t earlier = n - 1; found < 0 && earlier >= 1 && earlier >= n - 10; --earlier) {
      if (!TestBit(*record, earlier)) found = earlier;
    }
    if (found < 0) return -1;
    n = found;
  }
  // Read before SetTakeoffTime overwrites it. Even when the wanted minute was free the shift need
  // not be 0, because the new time falls on a whole minute from the base.
  const CampaignTime before = route->GetWPArrivalTime();
  const CampaignTime time = scheduleBase + static_cast<CampaignTime>(n) * kCampaignMinute;
  SetTakeoffTime(route, time);
  return static_cast<int64_t>(time) - static_cast<int64_t>(before);
}

// Books from the first waypoint's arrival time, so the route's take-off must be final. Changing it
// later without first calling UnmarkFlightSlots would leave the old minutes taken.
void AirTaskingManagerClass::MarkTakeoffSlot(VU_ID airbase, WayPointClass* route, int aircraft) {
  AirbaseSchedule* record = FindAirbaseSchedule(airbase);
  if (record == nullptr || route == nullptr) return;
  const int64_t n = ScheduleMinute(route->GetWPArrivalTime());
  if (!InsideSchedule(n)) return;
  // The setting is worded as a negative: while it is off, each take-off minute is also booked one
  // slot later.
  const bool fudge = !g_bNoFudgeTimeForAirBaseSchedules;
  MarkMinute(*record, n, true, fudge);
  // More than two aircraft need a second minute. If that one lies past the schedule, the first
  // booking still stands.
  if (aircraft > 2 && InsideSchedule(n + 1)) MarkMinute(*record, n + 1, true, fudge);
  CampBaseClass* base = FindCampEntityById(airbase);
  // Where the rate is 2 or more, landings are not booked at all.
  if (base == nullptr || AirbaseRate(base) >= 2) return;
  const WayPointClass* landing = LandingAt(route, airbase);
  if (landing == nullptr) return;
  int64_t minute = ScheduleMinute(landing->GetWPArrivalTime());
  // One minute is needed for each pair, rounded up: 3 or 4 aircraft take two, 1 or 2 take one.
  // Taken minutes are passed over without lowering the number left, and what does not fit before
  // the end of the schedule is dropped.
  for (int left = (aircraft + 1) / 2; left > 0 && minute >= 0 && minute / AirPlanMinutes() < AirbaseSchedule::kSlots; ++minute) {
    if (TestBit(*record, minute)) continue;
    MarkMinute(*record, minute, true, false);
    --left;
  }
}

// Must run while the flight still has the take-off time and aircraft count it was booked with,
// since the minutes are worked out again from these and not remembered.
void AirTaskingManagerClass::UnmarkFlightSlots(VU_ID airbase, FlightClass* flight, int aircraft) {
  AirbaseSchedule* record = FindAirbaseSchedule(airbase);
  const WayPointClass* route = flight != nullptr ? flight->GetFirstUnitWP() : nullptr;
  if (record == nullptr || route == nullptr) return;
  // The minute MarkTakeoffSlot booked: the first waypoint's arrival.
  const int64_t n = ScheduleMinute(route->GetWPArrivalTime());
  if (!InsideSchedule(n)) return;
  // Must have the same value as when the slot was booked, or the mark in the following slot is
  // left behind.
  const bool fudge = !g_bNoFudgeTimeForAirBaseSchedules;
  MarkMinute(*record, n, false, fudge);
  if (aircraft > 2) MarkMinute(*record, n + 1, false, fudge);
  CampBaseClass* base = FindCampEntityById(airbase);
  if (base == nullptr || AirbaseRate(base) >= 2) return;
  if (const WayPointClass* landing = LandingAt(route, airbase); landing != nullptr) {
    const int64_t minute = ScheduleMinute(landing->GetWPArrivalTime());
    MarkMinute(*record, minute, false, false);
    if (aircraft > 2) MarkMinute(*record, minute + 1, false, false);
  }
}

void AirTaskingManagerClass::ResetAirbaseSchedule(VU_ID airbase) {
  AirbaseSchedule* record = FindAirbaseSchedule(airbase);
  if (record == nullptr) {
    // With no record there are no masks to block, so every flight of this team still waiting to
    // take off from the airbase is cancelled, whatever its time.
    CancelTakeoffs(owner, airbase, [](int64_t) { return true; });
    return;
  }
  auto* objective = dynamic_cast<ObjectiveClass*>(FindCampEntityById(airbase));
  if (objective == nullptr) return;
  // Slots per hour, used to turn the repair estimates into slots. With 5-minute slots k is 12, so
  // an estimate of 3 becomes 36.
  const int k = 60 / AirPlanMinutes();
  const int r1 = objective->EstimateRepairTime(1) * k;
  const int r51 = objective->EstimateRepairTime(51) * k;
  // Closes slots 0 to upTo inclusive, or only the odd ones among them, and cancels the flights due
  // to leave in that time.
  auto block = [&](int upTo, bool oddOnly) {
    const int last = std::min(upTo, AirbaseSchedule::kSlots - 1);
    // 31 sets the five low bits, the value SquadronHasSlots reads as a full slot. The limit on
    // last keeps a long repair inside the array; the block then runs out as DoCalculations shifts
    // the masks.
    for (int s = oddOnly ? 1 : 0; s <= last; s += oddOnly ? 2 : 1) record->takeoffMasks[static_cast<size_t>(s)] = 31;
    const int n = std::min(upTo, 31);
    // Overdue flights with a negative step count are spared. Steps are counted from now and not
    // from the schedule base, so n measures time ahead of the present.
    CancelTakeoffs(owner, airbase, [n, oddOnly](int64_t steps) { return steps >= 0 && steps < n && (!oddOnly || steps % 2 == 1); });
  };
  const ObjectiveClassData* data = objective->GetObjectiveClassData();
  // An airbase of this class is either fully closed or open. The others are fully closed for the
  // first estimate and half closed for the second.
  if (data != nullptr && data->RateValue == 1) {
    if (r1 >= 1) block(r1, false);
    return;
  }
  if (r1 > 0) block(r1, false);
  // For r1 = 4 and r51 = 9, slots 0 to 4 are full from the first call and 5, 7 and 9 from this
  // one, leaving 6 and 8 open.
  if (r51 >= 1) block(r51, true);
}

// Support stations.

int AirTaskingManagerClass::FindNearestActiveTanker(GridIndex* x, GridIndex* y, CampaignTime* time) {
  LogPrint(LogCat::airtasking, LogLevel::debug, "FindNearestActiveTanker package to %d,%d @ time %d", *x, *y,
           static_cast<int>(*time / kCampaignMinute));
  // Also the return value when no tanker fits. In that case x, y and time keep what the caller
  // passed in.
  int best = kNoDistance;
  GridIndex bx = *x, by = *y;
  // On success the caller's time is replaced by the end of the chosen tanker's time on station,
  // not its start.
  CampaignTime bt = *time;
  const int loiter = MissionDataTable[kTanker].Loiter;
  VuListIterator walk(packageList_.get());
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* package = dynamic_cast<PackageClass*>(entity);
    if (package == nullptr || package->Request().mission != kTanker) continue;
    const CampaignTime start = package->Request().timeOnTarget;
    const CampaignTime end = start + static_cast<CampaignTime>(loiter) * kCampaignMinute;
    GridIndex px = 0, py = 0;
    package->GetUnitDestination(&px, &py);
    LogPrint(LogCat::airtasking, LogLevel::debug, "FindNearestActiveTanker consider package %d with time %d-%d @ %d,%d",
             package->GetCampID(), static_cast<int>(start / kCampaignMinute), static_cast<int>(end / kCampaignMinute), px, py);
    // Both ends are exclusive: a tanker that starts or finishes exactly at the wanted time does
    // not count.
    if (!(start < *time && *time < end)) continue;
    const int distance = static_cast<int>(std::lround(GridDistance(px, py, *x, *y)));
    // A strict comparison, so of two equally near tankers the first in the package list is kept.
    if (distance < best) {
      best = distance;
      bx = px;
      by = py;
      bt = end;
    }
  }
  if (best < kNoDistance) {
    LogPrint(LogCat::airtasking, LogLevel::debug, "FindNearestActiveTanker Yes!, dist %d (bd %d, bt %d)", best, best,
             static_cast<int>(bt / kCampaignMinute));
    *x = bx;
    *y = by;
    *time = bt;
  }
  return best;
}

// The planning pass.

void AirTaskingManagerClass::DoCalculations() {
  const TeamClass* team = GetTeamObject(owner);
  // An early return skips the whole pass, including the shift of the masks. The squadron count
  // comes from BuildTeamAirLists, so that has to run first.
  if (!IsLocal() || team == nullptr || (team->GetFlags() & TeamFlag::active) == 0 || squadronCount == 0) return;
  const int p = AirPlanMinutes();
  const NamedLockGuard hold(campCritical);
  // The counts are built afresh from the squadron list below. A record that is still at zero
  // afterwards has lost its last squadron and is erased.
  for (AirbaseSchedule& record : airbases_) record.fixedWingSquadrons = record.helicopterSquadrons = 0;

  // Half the slots of an hour, the weight of the newest pass in the average; 6 with 5-minute
  // slots.
  const int h = (60 / p) / 2;
  if (rateSamples + h > 0) {
    // A running average of packages per pass, times ten. With h = 6, 12 samples, an old rate of
    // 100 and 2 new packages: (100 * 12 + 2 * 6 * 10) / 18 = 73. On the first pass the old rate
    // has no weight.
    airPackageRate = static_cast<uint16_t>((airPackageRate * rateSamples + airPackagesThisCycle * h * 10) / (rateSamples + h));
  }
  // The cap keeps old passes from outweighing new ones for good: with 5-minute slots the newest
  // pass always counts for at least a third.
  if (rateSamples < 60 / p) ++rateSamples;
  airPackagesThisCycle = 0;

  VuListIterator squadrons(squadronList_.get());
  for (VuEntity* entity = squadrons.GetFirst(); entity != nullptr; entity = squadrons.GetNext()) {
    SquadronClass* squadron = AsSquadron(entity);
    if (squadron == nullptr) continue;
    CampBaseClass* airbase = LocateAirbase(squadron);
    GridIndex x = 0, y = 0;
    squadron->GetLocation(&x, &y);
    if (airbase == squadron && (squadron->GetUnitFlags() & kOwnAirbaseFlag) == 0 &&
        TheLogFile.Passes(LogCat::airtasking, LogLevel::warn)) {
      LogPrint(LogCat::airtasking, LogLevel::warn, "Error: Squadron @ %d,%d not on airbase.\n", x, y);
      airbase = nullptr;
    }
    if (airbase != nullptr) {
      AddSquadronToAirbase(airbase, squadron->IsHelicopter());
      // SquadronHasSlots looks up the schedule by this id, so it has to name the airbase whose
      // record was just counted.
      squadron->SetUnitAirbase(airbase->Id());
    } else {
      LogPrint(LogCat::airtasking, LogLevel::trace, "Error: Couldn't find airbase for unit %d at %d,%d\n",
               squadron->GetCampID(), x, y);
      // No record is found for the null id, so FindSquadron passes the squadron over until a later
      // pass finds it an airbase.
      squadron->SetUnitAirbase(vuNullId);
    }
    if (!g_bAirTaskFix) {
      for (int slot = 0; slot < SquadronSaved::kSlots; ++slot) squadron->ShiftAircraftSchedule(slot);
    }
    if (const UnitClassData* data = squadron->GetUnitClassData(); data != nullptr) {
      for (int skill = 0; skill < SquadronClass::kRatings; ++skill) {
        // Each pass moves the rating a third of the way to the class value: from 40 towards 100 it
        // goes to 60, then 73. The division truncates, so a rising rating settles up to 2 points
        // short, here at 98.
        squadron->SetRating(skill, static_cast<uint8_t>((data->Skills[skill] + 2 * squadron->GetRating(skill)) / 3));
      }
    }
  }
  managerFlags |= kReplan;

  int kept = 0;
  std::vector<MissionRequestClass> raised;
  // The index moves on only for records that are kept, because erasing brings the next record to
  // the same place.
  for (size_t r = 0; r < airbases_.size();) {
    AirbaseSchedule& record = airbases_[r];
    CampBaseClass* airbase = FindCampEntityById(record.airbase);
    if ((record.fixedWingSquadrons == 0 && record.helicopterSquadrons == 0) || airbase == nullptr) {
      // The reference record is no longer valid after this, hence the immediate continue.
      airbases_.erase(airbases_.begin() + static_cast<std::ptrdiff_t>(r));
      continue;
    }
    ++kept;
    // Time moves on by one slot: slot 1 becomes slot 0 and the last slot starts empty. This also
    // wears off the blocks set by ResetAirbaseSchedule.
    std::copy(record.takeoffMasks.begin() + 1, record.takeoffMasks.end(), record.takeoffMasks.begin());
    record.takeoffMasks.back() = 0;
    GridIndex x = 0, y = 0;
    airbase->GetLocation(&x, &y);
    auto* objective = dynamic_cast<ObjectiveClass*>(airbase);
    // The request is raised for the enemy, against this team's own airbase. An objective whose
    // effective rate is 0 is not worth a strike, while a ship is asked for at any rate.
    if ((objective != nullptr && objective->GetEffectiveRate() > 0) || IsNaval(airbase)) {
      MissionRequestClass strike;
      strike.team = static_cast<uint8_t>(GetEnemyTeam(airbase->GetTeam()));
      strike.enemyTeam = airbase->GetTeam();
      strike.target = airbase->Id();
      strike.gridX = x;
      strike.gridY = y;
      strike.targetFeature = 255;
      strike.mission = objective != nullptr ? kOcaStrike : kAship;
      strike.roeRole = objective != nullptr ? 8 : 10;
      strike.contextCode = 40;
      // The more fixed-wing squadrons, the more attractive the target: four give 120. Helicopters
      // add nothing, so a helicopter-only base is raised at priority 0.
      strike.priority = static_cast<int16_t>(30 * record.fixedWingSquadrons);
      raised.push_back(strike);
    }
    // kept is the position among the surviving records, counted from 1, so at most one airbase per
    // pass matches the cursor and gets an airlift request.
    if (kept == listCursor && objective != nullptr && objective->GetType() == ObjectiveType::airbase) {
      MissionRequestClass airlift;
      airlift.team = owner;
      airlift.target = airbase->Id();
      airlift.gridX = x;
      airlift.gridY = y;
      airlift.targetFeature = 0;
      airlift.mission = kAirlift;
      airlift.roeRole = 7;
      airlift.contextCode = 45;
      airlift.timeOnTarget = static_cast<uint32_t>(Now() + 90 * kCampaignMinute);
      raised.push_back(airlift);
    }
    ++r;
  }
  // Advanced once per pass and wrapped by the number of kept records, so it stays in range when
  // airbases drop out.
  ++listCursor;
  if (listCursor >= kept) listCursor = 0;

  RebuildStations(stations_[awacs], owner, gCampAIInputs.MinimumAWACSDistance, gCampAIInputs.MaximumAWACSDistance);
  RebuildStations(stations_[jstar], owner, gCampAIInputs.MinimumJSTARDistance, gCampAIInputs.MaximumJSTARDistance);
  RebuildStations(stations_[tanker], owner, gCampAIInputs.MinimumTankerDistance, gCampAIInputs.MaximumTankerDistance);
  RebuildStations(stations_[ecm], owner, gCampAIInputs.MinimumECMDistance, gCampAIInputs.MaximumECMDistance);
  // Sent only now, when every schedule is shifted and the stations are rebuilt, so that a request
  // acted on at once meets finished state and cannot disturb the loop over airbases_.
  for (MissionRequestClass& request : raised) request.RequestMission();
}

// Squadron choice.

namespace {

// What a request asks of every squadron, worked out once.
struct SquadronAsk {
  const MissionDataEntry* data = nullptr;
  int preferred = 0;     // the specialty that suits the mission (1 air-to-air, 2 strike)
  bool night = false;
  uint32_t anyOf = 0, allOf = 0;
  int minimum = 0;       // the lowest rating that is not enough
  CampaignTime now = 0;
  int64_t slotMs = 0;
  // Null when the requester is not a unit; OfferScore then gives no bonus for a shared owner.
  UnitClass* requester = nullptr;
};

// A squadron that can fly the request: the request narrowed to its take-off slots (and aircraft),
// what it has free, its rating share d, its cell, range and distance to the target.
struct SquadronOffer {
  MissionRequestClass trial;
  int available = 0;
  int d = 0;
  GridIndex sx = 0, sy = 0;
  float distance = 0.0f;
  int range = 0;
};

// Changes the caller's request as well as reading it: the night capability added here stays on it
// even if no squadron is found.
SquadronAsk AskOf(MissionRequestClass& request) {
  SquadronAsk ask;
  // A mission number beyond the table uses the last row instead of reading past the end.
  ask.data = &MissionDataTable[std::min<int>(request.mission, kMissionDataRows - 1)];
  const int skill = ask.data->skill;
  if (skill == kAirToAir) ask.preferred = 1;
  if (skill == 3 || skill == 4 || skill == 5 || skill == 10) ask.preferred = 2;
  ask.requester = dynamic_cast<UnitClass*>(FindUnitById(request.requester));
  ask.night = GetDayBand(request.timeOnTarget) == DayBand::night;
  if (ask.night) request.caps |= kNightCap;
  ask.anyOf = request.caps & kRequestCaps;
  ask.allOf = request.caps & kRequiredCaps;
  // The higher the priority, the weaker a squadron may be: 255 gives 0, 130 gives 5 and 5 gives
  // 10. The share must exceed this value, so at 10 a squadron without a specialty needs a rating
  // of 51.
  ask.minimum = (255 - request.priority) / 25;
  ask.now = Now();
  ask.slotMs = static_cast<int64_t>(AirPlanMinutes()) * kCampaignMinute;
  return ask;
}

// Rating, capabilities, range and speed: whether the squadron may fly the mission at all, with
// its rating share.
bool SquadronQualifies(SquadronClass* squadron, const MissionRequestClass& request, const SquadronAsk& ask,
                       SquadronOffer* offer) {
  const MissionDataEntry& data = *ask.data;
  const UnitClassData* classData = squadron->GetUnitClassData();
  int rating = squadron->GetRating(data.skill);
  // For skill 3 the better of ratings 3 and 4 counts, so a squadron good at either one qualifies.
  if (data.skill == 3) rating = std::max(rating, static_cast<int>(squadron->GetRating(4)));
  // Rounded up to fifths: a rating of 38 gives 8. The specialty then makes it 13 if it suits the
  // mission or 3 if not; at priority 120, where the minimum is 5, only the 3 is refused.
  int d = (rating + 4) / 5;
  const int specialty = squadron->GetSpecialty();
  // When the mission prefers no specialty, preferred is 0 and any specialised squadron loses 5.
  if (specialty != 0) d += specialty == ask.preferred ? 5 : -5;
  if (d <= ask.minimum) return false;
  offer->d = d;
  uint32_t caps = classData != nullptr ? classData->Flags : 0;
  // Night capability comes from the unit not being broken, in addition to whatever its class
  // offers.
  if ((squadron->GetUnitFlags() & UnitFlag::broken) == 0) caps |= kNightCap;
  // All required bits must be there, but one of the alternatives is enough. A stealth squadron is
  // refused by day even if stealth was not asked for.
  if ((caps & ask.allOf) != ask.allOf || (ask.anyOf != 0 && (caps & ask.anyOf) == 0) ||
      ((caps & kStealthCap) != 0 && !ask.night)) {
    return false;
  }
  if ((data.Flags & kMissionUnplannable) != 0 && PlannableAircraft(squadron)) return false;
  squadron->GetLocation(&offer->sx, &offer->sy);
  offer->distance = GridDistance(offer->sx, offer->sy, request.gridX, request.gridY);
  offer->range = squadron->GetUnitRange();
  return true;
}

// The take-off and return slots of the flight at the squadron's speed, and the aircraft it has free
// then; false when it cannot make the time or lacks the aircraft or a free take-off slot.
bool SquadronHasSlots(AirTaskingManagerClass& manager, SquadronClass* squadron, const MissionRequestClass& request,
                      const SquadronAsk& ask, SquadronOffer* offer) {
  const MissionDataEntry& data = *ask.data;
  // Cruise speed serves for the range test; a speed set by the request replaces it below for the
  // timing.
  int speed = squadron->GetCruiseSpeed();
  if ((data.Flags & kMissionNoRange) == 0) {
    // The one-way distance plus the ground covered while loitering must fit in the range. At
    // distance 200, a loiter of 30 minutes and speed 400, that is 200 + 200 = 400.
    if (offer->distance + static_cast<float>(data.Loiter) * speed / 60.0f > static_cast<float>(offer->range)) return false;
    if (request.mission == kAirlift && offer->distance < 40.0f) return false;
  }
  // A speed is asked for only once one is known (the package's, for its later flights).
  if (request.speed > 0 && ((request.flags & kMissionSpeed) != 0 || (data.Flags & kMissionSpeed) != 0)) {
    // The squadron must be able to reach the asked speed, and its cruise may not exceed it by more
    // than a fifth: for 400, a cruise of 470 passes and 490 fails.
    if (request.speed > squadron->GetMaxSpeed() || 1.2f * request.speed < static_cast<float>(speed)) return false;
    speed = request.speed;
  }
  MissionRequestClass& trial = offer->trial;
  // Each squadron narrows its own copy, so a refused or beaten offer leaves the request untouched.
  // Only TakeWinner carries values back.
  trial = request;
  const uint32_t base = manager.scheduleBase;
  // A speed of 0 gives no travel time instead of a division by zero.
  const int64_t travel =
      speed > 0 ? static_cast<int64_t>(offer->distance / static_cast<float>(speed) * kCampaignHour) : 0;
  int64_t takeoff = static_cast<int64_t>(request.timeOnTarget) - travel;
  int64_t back = static_cast<int64_t>(request.timeOnTarget) + travel;
  if (takeoff < static_cast<int64_t>(base)) {
    // Contexts 1 to 3 cannot be late, so a squadron that would have had to leave already is
    // refused. For others the take-off moves to the base and the target is reached later than
    // asked.
    if (request.context >= 1 && request.context <= 3) return false;
    takeoff = base;
    back = static_cast<int64_t>(base) + 2 * travel;
  }
  // One slot of margin is added at each end. With 5-minute slots, a take-off 32 minutes after the
  // base and a return at 92 give slots 5 to 19.
  trial.firstSlot = static_cast<uint8_t>(std::max<int64_t>(0, (takeoff - base) / ask.slotMs - 1));
  trial.lastSlot = static_cast<uint8_t>(std::min<int64_t>(32, (back - base) / ask.slotMs + 1));
  if (data.skill == kAirToAir && request.threatStrength > 0) {
    const UnitClassData* classData = squadron->GetUnitClassData();
    const int airStrength = classData != nullptr ? classData->Strength[MoveAir] : 0;
    // Two aircraft are enough while one and a half times the class's air strength exceeds the
    // threat: strength 10 sends two against 14 and four against 15.
    trial.aircraft = 1.5f * static_cast<float>(airStrength) > request.threatStrength ? 2 : 4;
  }
  // For missions that accept any count, the asked number is taken as available and the squadron's
  // aircraft are not looked up.
  offer->available = (data.Flags & kMissionAnyCount) != 0 ? trial.aircraft : squadron->GetAvailableAircraft(&trial);
  // One aircraft short is accepted, more only if the request allows it: of 4 wanted, 3 will do but
  // 2 will not. OfferScore charges 5 points for the shortage.
  if (offer->available < 1 ||
      (offer->available < trial.aircraft - 1 && (request.flags & RequestFlag::fewerAircraft) == 0)) {
    return false;
  }
  AirbaseSchedule* record = manager.FindAirbaseSchedule(squadron->GetUnitAirbaseId());
  auto slotFree = [&](int slot) {
    // Reads record without a check, so the null test in the return below has to stay in front of
    // the calls.
    return slot >= 0 && slot < AirbaseSchedule::kSlots && record->takeoffMasks[static_cast<size_t>(slot)] != 31;
  };
  return record != nullptr && (slotFree(trial.firstSlot) || (trial.firstSlot > 0 && slotFree(trial.firstSlot - 1)));
}

// The squadron's score for the request (before the bonus of the fastest).
int OfferScore(SquadronClass* squadron, const MissionRequestClass& request, const SquadronAsk& ask,
               const SquadronOffer& offer, GridIndex x, GridIndex y) {
  int score = offer.d;
  if (PlannableAircraft(squadron)) {
    // A squadron flown by a player feels the priority twice as strongly, both as bonus and as
    // penalty.
    const int w = squadron->IsEntityFlagSet(LocalFlag::flownByPlayer) ? 2 : 1;
    const int pr = request.priority;
    // For weight 1, priority 240 adds 12, 160 adds 4 and 20 takes off 3. From 50 to 100 there is
    // no change.
    if (pr > 200) score += w * pr / 20;
    else if (pr > 100) score += w * pr / 40;
    else if (pr < 50) score -= w * (50 - pr) / 10;
    score += (ask.data->Flags & MissionFlag::outsideBudget) != 0 && request.prioritySet == 0 ? -5 * w : 5 * w;
  }
  if (squadron->GetAircraftGiven() > 0) score += 3;
  if (offer.sx == x && offer.sy == y) score += 2;
  if (offer.distance < static_cast<float>(offer.range) / 2.0f) score += 2;
  if (ask.requester != nullptr && ask.requester->GetOwner() == squadron->GetOwner()) score += 5;
  // Weighs as much as a shared owner gains, so a squadron that can send the full number tends to
  // win over one that is short.
  if (offer.available < offer.trial.aircraft) score -= 5;
  return score;
}

// The winner's slots, aircraft and capabilities become the request's.
void TakeWinner(MissionRequestClass& request, const MissionRequestClass& winner, SquadronClass* best, uint32_t anyOf) {
  const UnitClassData* classData = best->GetUnitClassData();
  const uint32_t bestCaps = classData != nullptr ? classData->Flags : 0;
  // A later search with the same request then insists on one of these capabilities, which keeps
  // further flights similar to the first.
  if (anyOf == 0) request.caps = static_cast<uint16_t>(request.caps | (bestCaps & kRequestCaps));
  request.firstSlot = winner.firstSlot;
  request.lastSlot = winner.lastSlot;
  request.aircraft = winner.aircraft;
  std::copy(std::begin(winner.slots), std::end(winner.slots), std::begin(request.slots));
  // A stealth squadron sends a single aircraft, whatever the request asked for. The added bit
  // makes stealth a requirement for later searches with the same request.
  if ((bestCaps & kStealthCap) != 0) {
    request.caps |= kStealthCap;
    request.aircraft = 1;
  }
}

}  // namespace

SquadronClass* AirTaskingManagerClass::FindSquadron(MissionRequestClass& request, GridIndex x, GridIndex y) {
  if (squadronCount == 0) return nullptr;
  // The requester flies its own mission: no rating, range or airbase slot is tested, only whether
  // it has an aircraft. The slot fields are set first because GetAvailableAircraft is handed the
  // request.
  if ((request.flags & RequestFlag::squadronFlies) != 0) {
    auto* own = dynamic_cast<SquadronClass*>(FindUnitById(request.requester));
    if (own == nullptr) return nullptr;
    for (uint8_t& slot : request.slots) slot = 255;
    request.firstSlot = request.lastSlot = 31;
    return own->GetAvailableAircraft(&request) > 0 ? own : nullptr;
  }
  const SquadronAsk ask = AskOf(request);
  SquadronClass* best = nullptr;
  int bestScore = -10000;
  bool bestFastest = false;
  int fastest = -1;
  MissionRequestClass winner = request;
  VuListIterator walk(squadronList_.get());
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    SquadronClass* squadron = AsSquadron(entity);
    if (squadron == nullptr || squadron->GetNextReadyTime() > ask.now) continue;
    SquadronOffer offer;
    if (!SquadronQualifies(squadron, request, ask, &offer)) continue;
    if (!SquadronHasSlots(*this, squadron, request, ask, &offer)) continue;
    int score = OfferScore(squadron, request, ask, offer, x, y);
    const bool isFastest = squadron->GetMaxSpeed() > fastest;
    if (isFastest) {
      // The fastest bonus depends on the order of the list. A best that holds it gives up a point
      // when a faster squadron turns up: a best at 20 drops to 19, and a faster newcomer with 17 +
      // 2 = 19 still does not replace it.
      if (best != nullptr && bestFastest) --bestScore;
      fastest = squadron->GetMaxSpeed();
      score += 2;
    }
    // On a tie the earlier squadron in the list stays.
    if (score > bestScore) {
      best = squadron;
      bestScore = score;
      bestFastest = isFastest;
      winner = offer.trial;
    }
  }
  if (best == nullptr) {
    LogPrint(LogCat::airtasking, LogLevel::trace, "Task request for mission %s %d- no suitable squadron",
             MissionTypeName(request.mission), request.mission);
    return nullptr;
  }
  TakeWinner(request, winner, best, ask.anyOf);
  LogPrint(LogCat::airtasking, LogLevel::trace, "Task request %s for %d- pick squadron %d %d", MissionTypeName(request.mission),
           request.mission, best->GetCampID(), bestScore);
  return best;
}

// Take-off times.

namespace {

float RoundSpeed(double speed) { return static_cast<float>(std::lround(speed)); }

// Two holding waypoints before the ingress point, m cells back along the way in and on it, so that
// a flight leaving early flies the time to the ingress at holding speed.
void InsertHolds(WayPointClass* ingress, int m, float b) {
  // The ingress must have a waypoint before it. SetTakeoffTime ensures this by starting its search
  // after the take-off.
  const WayPointClass* before = ingress->GetPrevWP();
  const float dx = static_cast<float>(before->GetWPX() - ingress->GetWPX());
  const float dy = static_cast<float>(before->GetWPY() - ingress->GetWPY());
  // At least 1, so that two waypoints in the same cell do not cause a division by zero.
  const float length = std::max(1.0f, std::sqrt(dx * dx + dy * dy));
  auto makeHold = [&](GridIndex hx, GridIndex hy) {
    auto* hold = new WayPointClass();
    hold->SetWPLocation(hx, hy);
    hold->SetWPAltitudeTens(ingress->GetWPAltitudeTens());
    hold->SetWPAction(kHoldAction);
    hold->SetWPRouteAction(ingress->GetWPRouteAction());
    // The same 0.6 of the planned speed from which SetTakeoffTime works out m; the two must be
    // changed together.
    hold->SetWPSpeed(RoundSpeed(0.6 * b));
    return hold;
  };
  // With the ingress at (100,100), the waypoint before it at (100,60) and m = 10, this hold lies
  // at (100,90).
  WayPointClass* far = makeHold(static_cast<GridIndex>(ingress->GetWPX() + std::lround(dx / length * static_cast<float>(m))),
                                static_cast<GridIndex>(ingress->GetWPY() + std::lround(dy / length * static_cast<float>(m))));
  WayPointClass* on = makeHold(ingress->GetWPX(), ingress->GetWPY());
  // The order becomes previous, far, on, ingress. From here the new waypoints belong to the
  // route's chain.
  ingress->GetPrevWP()->InsertAfter(far);
  far->InsertAfter(on);
  LimitClimb(far);
  LimitClimb(on);
}

}  // namespace

void SetTakeoffTime(WayPointClass* takeoff, CampaignTime time) {
  if (takeoff == nullptr) return;
  WayPointClass* next = takeoff->GetNextWP();
  // The planned speed of the first leg, read before the recomputation below overwrites it.
  const float b = next != nullptr ? next->GetWPSpeed() : 0.0f;
  takeoff->SetArrival(time);
  RecomputeWaypointSpeeds(takeoff);
  if (next == nullptr || b <= 0.0f) return;
  WayPointClass* ingress = next;
  while (ingress != nullptr && (ingress->GetWPFlags() & kIngressFlag) == 0) ingress = ingress->GetNextWP();
  // The speed the new take-off time would demand. Compared with b it tells whether the flight
  // leaves far too early, too late or about right.
  const float s = next->GetWPSpeed();
  LegSpeedLimits limits;
  // For a planned 400, anything under 200 counts as too early and over 480 as too late. A speed
  // between them is recomputed with the default limits.
  if (s < b / 2.0f) {
    if (ingress == nullptr) return;
    float l = 0.0f;
    // Sums the legs from take-off to ingress. The loop must meet the ingress, since that was found
    // by following the same chain.
    for (const WayPointClass* point = takeoff; point != ingress; point = point->GetNextWP()) {
      l += point->DistanceTo(*point->GetNextWP());
    }
    const double hours = (static_cast<double>(ingress->GetWPArrivalTime()) - static_cast<double>(time)) / 3600000.0;
    // Half of what holding speed covers beyond the route in the time given: b = 400, one hour and
    // l = 201 give (240 - 201 + 1) / 2 = 20. An ingress time before the take-off gives a negative
    // m, so no holds.
    const auto m = static_cast<int>(std::lround((b * 0.6 * hours - l + 1.0) / 2.0));
    // Under 3 cells the holds are left out and the speed limits alone take up the difference.
    if (m >= 3) InsertHolds(ingress, m, b);
    limits = {RoundSpeed(0.5 * b), RoundSpeed(1.2 * b)};
  } else if (s > 1.2f * b) {
    (ingress != nullptr ? ingress : next)->UnSetWPFlag(kTimeLocked);
    // Centred on the demanded speed, not the planned one: for s = 600 the limits are 480 to 720.
    // The time lock was lifted just before so that the waypoint's time can give way.
    limits = {RoundSpeed(0.8 * s), RoundSpeed(1.2 * s)};
  }
  RecomputeWaypointSpeeds(takeoff, limits);
}

// The hooks capture nothing and look the manager up by team on each call, so they stay valid if a
// team's manager is replaced.
void AddAirbaseScheduleHooks(CampaignPlanningHooks& hooks) {
  hooks.findTakeoffSlot = [](int team, VU_ID airbase, WayPointClass* route) -> int64_t {
    AirTaskingManagerClass* manager = GetTeamAirTaskingManager(team);
    // A missing manager gives the same -6 as a missing airbase record, so callers have one code
    // for no schedule.
    return manager != nullptr ? manager->FindTakeoffSlot(airbase, route) : -6;
  };
  hooks.markTakeoffSlot = [](int team, VU_ID airbase, WayPointClass* route, int aircraft) {
    if (AirTaskingManagerClass* manager = GetTeamAirTaskingManager(team); manager != nullptr) {
      manager->MarkTakeoffSlot(airbase, route, aircraft);
    }
  };
  hooks.airbaseSquadronCount = [](int team, VU_ID airbase, bool helicopter) -> int {
    AirTaskingManagerClass* manager = GetTeamAirTaskingManager(team);
    const AirbaseSchedule* record = manager != nullptr ? manager->FindAirbaseSchedule(airbase) : nullptr;
    // -1 means the airbase has no record with this team, as distinct from 0 for a known airbase
    // without squadrons of that kind.
    if (record == nullptr) return -1;
    return helicopter ? record->helicopterSquadrons : record->fixedWingSquadrons;
  };
  hooks.countSquadronAtAirbase = [](int team, CampBaseClass* airbase, bool helicopter, bool add) {
    AirTaskingManagerClass* manager = GetTeamAirTaskingManager(team);
    if (manager == nullptr) return;
    if (add) {
      manager->AddSquadronToAirbase(airbase, helicopter);
    } else {
      manager->RemoveSquadronFromAirbase(airbase, helicopter);
    }
  };
}
