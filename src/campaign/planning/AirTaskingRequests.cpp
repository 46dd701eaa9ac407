// The air tasking manager's queue: accepting requests, the tasking pass and package builds.
#include <algorithm>
#include <cstdlib>

#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/MissionData.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/Find.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/MapGrids.h"
#include "campaign/planning/AirTaskingManager.h"
#include "campaign/planning/PackagePlanning.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Package.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/base/Unit.h"
#include "platform/Rand.h"
#include "platform/Time.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

namespace {

// Mission type numbers, which are also indexes into MissionDataTable; they must keep agreeing with
// the order of that table.
constexpr uint8_t kBarcap = 1, kSeadStrike = 11, kSearch = 23, kAwacs = 26, kJstar = 27, kTanker = 28, kRecon = 29,
                  kEcm = 31, kPatrol = 37;
constexpr uint16_t kObjectiveBaseFlag8 = 0x8;
constexpr int kMaxPostponements = 8;
constexpr CampaignTime kPostponeStep = 30 * kCampaignMinute;
constexpr int64_t kTooCloseMs = 60000;
constexpr int kUnitMessageAnswer = 3;

// Loads the campaign clock anew at each call, so code that needs one steady time must keep the
// result, as BuildPackageForRequest does.
CampaignTime Now() { return CurrentCampaign().CurrentTime.load(); }

// Makes no range check. AcceptRequest and the file reader turn away mission numbers from
// kMissionTypes up before they can reach the queue.
const MissionDataEntry& DataOf(const MissionRequestClass& request) { return MissionDataTable[request.mission]; }

// The table flag marks the exceptions, so a mission without it counts against the package budget.
bool BudgetLimited(const MissionRequestClass& request) {
  return (DataOf(request).Flags & MissionFlag::outsideBudget) == 0;
}

// Requests of these two contexts are not moved to a later time: PostponeOrExpire ends them, and
// MergeWithQueue removes queued ones that have come too near.
bool TimeBound(const MissionRequestClass& request) { return request.context == 1 || request.context == 3; }

// Minutes from now to the time (a past time counts as far away, as an unsigned difference does).
uint32_t MinutesAway(CampaignTime time) { return (time - Now()) / kCampaignMinute; }

// The support requests orbit at the nearest station of their kind; none leaves the cell (0, 0),
// which acceptance then ignores.
void NearestStation(MissionRequestClass& request, const std::vector<uint32_t>& stations) {
  // Also the upper limit: a station at distance 9999 or more is not chosen, and the result is then
  // the same as with no stations.
  int best = 9999;
  GridIndex bx = 0, by = 0;
  for (const uint32_t packed : stations) {
    GridIndex x = 0, y = 0;
    UnpackGridXY(packed, &x, &y);
    // Rounded to whole cells before comparing, so stations at 12.0 and 12.4 cells tie, and the one
    // earlier in the list is kept.
    const int distance = static_cast<int>(GridDistance(x, y, request.gridX, request.gridY) + 0.5f);
    if (distance < best) {
      best = distance;
      bx = x;
      by = y;
    }
  }
  request.gridX = bx;
  request.gridY = by;
}

}  // namespace


// Acceptance step 5: what the team knows of the target. False drops the request.
bool AirTaskingManagerClass::CheckTarget(MissionRequestClass& request) {
  CampBaseClass* target = FindCampEntityById(request.target);
  // A target that cannot be found, or that the team has already spotted, passes unchanged.
  // Everything below deals with targets the team has not seen and may rewrite the request in
  // place.
  if (target == nullptr || target->IsSpottedBy(request.team)) return true;
  if (target->IsObjective()) {
    // The two rolls are independent. One request in five, if the objective has the flag, becomes
    // reconnaissance at a quarter of its priority, say 200 to 50; the second roll then drops one
    // in five, converted or not.
    if (platform::Rand() % 5 == 0 && (target->GetBaseFlags() & kObjectiveBaseFlag8) != 0) {
      request.context = 0;
      request.mission = kRecon;
      request.contextCode = 49;
      request.priority = static_cast<int16_t>(request.priority / 4);
    }
    return platform::Rand() % 5 != 0;
  }
  if (!target->IsUnit()) return true;
  if (target->IsBattalion() || target->IsBrigade()) {
    int16_t x = 0, y = 0;
    target->GetLocation(&x, &y);
    // A unit on friendly ground, or a mission of type kSeadStrike, goes ahead without the target
    // having been spotted.
    if (IsCellFriendly(x, y, request.team) || request.mission == kSeadStrike) return true;
    // A third become a search with no fixed target, since the unit's position is not known. The
    // separate roll below drops a third of all, so about two in nine go on as searches and four in
    // nine unchanged.
    if (platform::Rand() % 3 == 0) {
      request.mission = kSearch;
      request.target = vuNullId;
      request.contextCode = 7;
      request.priority = static_cast<int16_t>(request.priority / 4);
    }
    return platform::Rand() % 3 != 0;
  }
  // Two in three become a patrol without a target and the rest stay as they are; unlike the cases
  // above, no request is dropped.
  if (target->IsTaskForce() && platform::Rand() % 3 != 0) {
    request.mission = kPatrol;
    request.target = vuNullId;
    request.contextCode = 7;
    request.priority = static_cast<int16_t>(request.priority / 4);
  }
  return true;
}

// Acceptance step 6: a package of the team flying the same already covers the request.
bool AirTaskingManagerClass::CoveredByPackage(const MissionRequestClass& request) {
  const MissionDataEntry& data = DataOf(request);
  const bool divert = (request.flags & RequestFlag::divert) != 0;
  VuListIterator walk(packageList_.get());
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    auto* package = dynamic_cast<PackageClass*>(entity);
    // A broken package will not fly the mission, so it cannot cover the request.
    if (package == nullptr || package->IsBroken()) continue;
    const MissionRequestClass& flown = package->Request();
    if (flown.prioritySet != request.prioritySet || flown.mission != request.mission) continue;
    // Diverts are matched by target and time alone; the spacing rules below are for planned
    // packages.
    if (divert) {
      if (flown.target == request.target && flown.timeOnTarget != request.timeOnTarget) return true;
      continue;
    }
    GridIndex x = 0, y = 0;
    package->GetUnitDestination(&x, &y);
    // Widened to 64 bits so that an earlier time gives a negative difference instead of wrapping
    // round. With Min_Time 30 and MinDist 10, a package due at 10:00 and 5 cells away covers a
    // request for 10:20 but not one for 10:30, as both limits are exclusive.
    const int64_t apart = std::llabs(static_cast<int64_t>(flown.timeOnTarget) - request.timeOnTarget);
    if (apart >= static_cast<int64_t>(data.Min_Time) * kCampaignMinute ||
        GridDistance(x, y, request.gridX, request.gridY) >= data.MinDist) {
      continue;
    }
    // No package will be built for this request, so the requester is pointed to the primary flight
    // of the one that covers it.
    if ((request.flags & RequestFlag::tellRequester) != 0) {
      if (auto* requester = dynamic_cast<UnitClass*>(FindCampEntityById(request.requester)); requester != nullptr) {
        requester->SendUnitMessage(package->GetPrimaryFlightId(), kUnitMessageAnswer, request.mission, request.team, 0);
      }
    }
    return true;
  }
  return false;
}

// Acceptance step 7: duplicates among the queued requests of the same mission type. False drops
// the new request.
bool AirTaskingManagerClass::MergeWithQueue(const MissionRequestClass& request) {
  const MissionDataEntry& data = DataOf(request);
  const bool scripted = (request.flags & RequestFlag::scripted) != 0;
  const bool divert = (request.flags & RequestFlag::divert) != 0;
  // Held over the whole walk, because entries are erased on the way. After an erase the index
  // stays put, since the next entry has moved into its place. Erasures made before a later false
  // answer stand.
  const NamedLockGuard hold(campCritical);
  for (size_t i = 0; i < requests_.size();) {
    const MissionRequestClass& queued = requests_[i];
    if (queued.mission != request.mission) {
      ++i;
      continue;
    }
    const bool queuedScripted = (queued.flags & RequestFlag::scripted) != 0;
    // A scripted request displaces unscripted ones of the same mission type whatever their place
    // or time; the check after it turns an unscripted newcomer away for the same reason.
    if (scripted && !queuedScripted) {
      requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (!scripted && queuedScripted) return false;
    // The setting is held at 0 or above before the cast; a negative value would turn into a huge
    // unsigned number and remove every time-bound entry of this mission type.
    if (TimeBound(queued) && MinutesAway(queued.timeOnTarget) < static_cast<uint32_t>(std::max(0, gCampAIInputs.LongrangePlanMinTime))) {
      requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (divert) {
      // A queued divert against the same target that is due later turns the new one away; one due
      // at the same time or earlier stays in the queue beside it.
      if (queued.target == request.target && queued.timeOnTarget > request.timeOnTarget) return false;
      ++i;
      continue;
    }
    const int64_t apart = std::llabs(static_cast<int64_t>(queued.timeOnTarget) - request.timeOnTarget);
    const float distance = GridDistance(queued.gridX, queued.gridY, request.gridX, request.gridY);
    if (apart < static_cast<int64_t>(data.Min_Time) * kCampaignMinute && distance < data.MinDist) {
      // Of two requests close in time and place the earlier one is kept. Against an entry for
      // 10:00, a request for 10:20 or for exactly 10:00 is dropped, while one for 09:50 replaces
      // it.
      if (request.timeOnTarget >= queued.timeOnTarget) return false;
      requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
  return true;
}

// Takes the request by value because the steps below change its place, priority and even its
// mission before it is queued.
void AirTaskingManagerClass::AcceptRequest(MissionRequestClass request) {
  if (request.mission >= MissionRequestClass::kMissionTypes || request.team >= kNumTeams) {
    LogPrint(LogCat::airtasking, LogLevel::warn, "AcceptRequest: refused mission %d for team %d\n", request.mission,
             request.team);
    return;
  }
  // A flight already in the air is tried first. If the divert is not fully satisfied, the request
  // goes on into the queue and Task tries again.
  if ((request.flags & RequestFlag::divert) != 0 && DivertForRequest(request) == TaskResult::done) return;
  switch (request.mission) {
    case kAwacs: NearestStation(request, stations_[awacs]); break;
    case kJstar: NearestStation(request, stations_[jstar]); break;
    case kEcm: NearestStation(request, stations_[ecm]); break;
    case kTanker: NearestStation(request, stations_[tanker]); break;
    default: break;
  }
  // Coordinate 0 stands for no place, which is also what NearestStation leaves when it finds none,
  // so requests in row or column 0 are refused too.
  if (request.gridX == 0 || request.gridY == 0) return;
  // Scripted requests gain 100 and others lose 25, kept within 255 above and 0 below: 200 becomes
  // 255 when scripted and 175 when not, while an unscripted 20 becomes 0.
  if ((request.flags & RequestFlag::scripted) != 0) {
    request.priority = static_cast<int16_t>(std::min(255, request.priority + 100));
  } else {
    request.priority = static_cast<int16_t>(std::max(0, request.priority - 25));
  }
  // The order matters. CheckTarget may change the mission, which the other two compare, so it runs
  // first; MergeWithQueue erases queued entries, so it runs last, once nothing else can drop the
  // request.
  if (!CheckTarget(request) || CoveredByPackage(request) || !MergeWithQueue(request)) return;
  {
    const NamedLockGuard hold(campCritical);
    InsertByPriority(requests_, request);
  }
  const TeamClass* team = GetTeamObject(owner);
  // The share of budget-limited requests the team flies: its ground action's tempo.
  const int activity = team != nullptr ? team->Data().groundAction.tempo : 0;
  // With a tempo of 40, about 40 in 100 such requests raise the budget by one package. Requests
  // with a priority set or outside the budget do not need this, since Task lets them through
  // regardless.
  if (request.prioritySet == 0 && BudgetLimited(request) && platform::Rand() % 100 < activity) ++packageBudget;
  LogPrint(LogCat::airtasking, LogLevel::debug, "* Accepted %s request for team %d at %d,%d - tot %f - pri %d\n",
           MissionTypeName(request.mission), request.team, request.gridX, request.gridY,
           static_cast<double>(request.timeOnTarget) / kCampaignMinute, request.priority);
  // Without this flag or kReplan the next Task returns before it looks at the queue.
  managerFlags |= kRequestsWaiting;
}

int AirTaskingManagerClass::Task() {
  const TeamClass* team = GetTeamObject(owner);
  // Planning needs an active team, the owning machine and at least one squadron counted.
  if (team == nullptr || (team->GetFlags() & TeamFlag::active) == 0 || !IsLocal() || squadronCount == 0) return 0;
  {
    // Broken packages are collected first and removed afterwards, so the list does not change
    // under its own iterator.
    std::vector<PackageClass*> broken;
    VuListIterator walk(packageList_.get());
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      auto* package = dynamic_cast<PackageClass*>(entity);
      if (package == nullptr || (package->GetUnitFlags() & UnitFlag::finalised) != 0) continue;
      package->UpdatePackage();
      if (package->IsBroken()) broken.push_back(package);
    }
    for (PackageClass* package : broken) {
      packageList_->Remove(package);
      VuReferenceEntity(package);
      VuDeReferenceEntity(package);
    }
  }
  if ((managerFlags & (kReplan | kRequestsWaiting)) == 0) return 0;
  // A replan is turned into waiting requests. This flag stays set until a walk reaches the end of
  // the queue, so a pass cut short is taken up again by the next one.
  managerFlags = static_cast<uint16_t>((managerFlags | kRequestsWaiting) & ~kReplan);

  const uint32_t started = platform::GetTickCount();
  int taken = 0;
  for (size_t i = 0; i < requests_.size();) {
    // A copy, since the build writes into the request and the entry is erased before the result is
    // used; a reference would then point at a different entry.
    MissionRequestClass request = requests_[i];
    // Signed arithmetic makes a past time negative, so overdue requests are dropped along with
    // those due in less than a minute.
    if (static_cast<int64_t>(request.timeOnTarget) - static_cast<int64_t>(Now()) < kTooCloseMs) {
      const NamedLockGuard hold(campCritical);
      requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    // These stay queued and do not count towards the pass's limit. With packagesTasked 4 and
    // packageBudget 4, a budget-limited request without a priority set waits until the budget
    // grows.
    if (request.mission == kBarcap ||
        !(packagesTasked < packageBudget || request.prioritySet != 0 || !BudgetLimited(request))) {
      ++i;
      continue;
    }
    // The pass's budget: a fixed number of requests where a run must not depend on the machine's
    // speed, else wall-clock time.
    if (g_nAirTaskingRequestsPerPass > 0 ? taken >= g_nAirTaskingRequestsPerPass
                                         : platform::GetTickCount() - started > static_cast<uint32_t>(g_nAirTaskingPassTime)) {
      // The limit is tested between requests, so a build once begun runs to its end and may
      // overrun the time. The next pass starts again at the front of the queue, and postponed_
      // keeps its entries until a walk is completed.
      return 0;
    }
    ++taken;
    const uint32_t before = platform::GetTickCount();
    const bool divert = (request.flags & RequestFlag::divert) != 0;
    const int result = divert ? DivertForRequest(request) : BuildPackageForRequest(request);
    LogPrint(LogCat::airtasking, LogLevel::debug, "Team %d %s Pack @ %d,%d: %d ticks, time %d(%s)\n", owner,
             result == TaskResult::done ? "Success" : "Failure", request.gridX, request.gridY,
             static_cast<int>(platform::GetTickCount() - before), static_cast<int>(Now() / kCampaignMinute),
             MissionTypeName(request.mission));
    // Taken after the build, so this pass does not hold the lock while a package is being planned.
    const NamedLockGuard hold(campCritical);
    requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(i));
    // A postponed build comes back after the pass; every other answer, a partly answered divert
    // too (its requester asks again while the threat stands), ends the request.
    if (result == TaskResult::retry) {
      // Put aside rather than back into the queue, where this same walk could meet it again.
      postponed_.push_back(request);
      continue;
    }
    if (result == TaskResult::done) {
      // Stops at 255 because the counter is one byte and would otherwise return to 0.
      if (DataOf(request).skill == 1 && airPackagesThisCycle < 255) ++airPackagesThisCycle;
      // A divert spends the budget as a package does.
      if ((request.flags & RequestFlag::scripted) == 0 && BudgetLimited(request)) ++packagesTasked;
    }
  }
  // The whole queue has been seen. Postponed requests rejoin it by priority below, but wait there
  // until a new request or a replan sets a flag again.
  managerFlags &= static_cast<uint16_t>(~kRequestsWaiting);
  const NamedLockGuard hold(campCritical);
  for (const MissionRequestClass& request : postponed_) InsertByPriority(requests_, request);
  postponed_.clear();
  return 1;
}

int AirTaskingManagerClass::PostponeOrExpire(MissionRequestClass& request) {
  // The retry count is tested before it is raised, so counts 0 to 8 pass: a request can move nine
  // times, 270 minutes in all, before it expires.
  if (TimeBound(request) || request.retries > kMaxPostponements) return TaskResult::expired;
  request.timeOnTarget += kPostponeStep;
  ++request.retries;
  return TaskResult::retry;
}

int AirTaskingManagerClass::BuildPackageForRequest(MissionRequestClass& request) {
  LogPrint(LogCat::airtasking, LogLevel::trace, "Building package for mission %d req by %u", request.mission,
           request.requester.num);
  const CampaignTime now = Now();
  // Signed, so an overdue request gives a negative number, and cut to whole minutes: 29 minutes 59
  // seconds counts as 29 and falls short of a MinTime of 30.
  const int64_t minutesLeft = (static_cast<int64_t>(request.timeOnTarget) - now) / static_cast<int64_t>(kCampaignMinute);
  if (minutesLeft < DataOf(request).MinTime) return PostponeOrExpire(request);
  VuListIterator walk(squadronList_.get());
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    // Clears what earlier builds recorded, so each build starts with no aircraft counted as given.
    if (auto* squadron = dynamic_cast<SquadronClass*>(entity); squadron != nullptr) squadron->SetAircraftGiven(0);
  }
  PackageClass* package = NewPackage(PackageTypeId());
  // This answer goes straight back without the postponing rule, so Task ends the request.
  if (package == nullptr) return TaskResult::noPackage;
  package->SetOwner(owner);
  LogPrint(LogCat::airtasking, LogLevel::trace, "Building Mission Group %d (%d) at %d, %d\n", package->GetCampID(),
           request.mission, request.gridX, request.gridY);
  // The request goes in by pointer, so the build can write its choices into it; the lines below
  // and Task work with the changed request.
  const int result = package->BuildPackage(&request);
  if (result == TaskResult::done) {
    LogPrint(LogCat::airtasking, LogLevel::trace, "Tasked %u", request.requester.num);
    request.flags |= RequestFlag::packageBuilt;
    if ((request.flags & RequestFlag::tellRequester) != 0) TellRequester(request, package->GetPrimaryFlightId(), TaskResult::done);
    // Listed only after a successful build, so CoveredByPackage and FindPendingMission do not meet
    // a package still being put together.
    packageList_->LooseInsert(package);
    if (DataOf(request).skill == 1) {
      // A running average in which the new package weighs one fifth: from 50, a package of
      // strength 100 gives (100 + 4 * 50) / 5 = 60. A negative strength counts as 0.
      airPackageStrength = static_cast<uint16_t>((std::max<int>(0, package->GetAirStrength()) + 4 * airPackageStrength) / 5);
    }
    // Other machines are told of the package only when there is a game to address and the package
    // is active in the database.
    if (VuTargetEntity* game = LocalGameTarget(); game != nullptr && package->VuState() == VU_MEM_ACTIVE) {
      auto* update = new VuFullUpdateEvent(package, game);
      update->RequestReliableTransmit();
      PostVuMessage(update);
    }
    return TaskResult::done;
  }
  LogPrint(LogCat::airtasking, LogLevel::trace, "Not Tasked %u - %d", request.requester.num, result);
  // The package never reached packageList_, so destroying it here leaves no entry behind.
  DestroyPackage(package);
  if (result == TaskResult::failed4) return TaskResult::failed4;
  // Both answers lead to another try 30 minutes later, unless the request forbids postponing; then
  // it fails like the remaining results, and Task removes it.
  if ((result == TaskResult::noPackage || result == TaskResult::retry) && (request.flags & RequestFlag::neverPostpone) == 0) {
    return PostponeOrExpire(request);
  }
  return TaskResult::failed;
}

void AirTaskingManagerClass::TellRequester(const MissionRequestClass& request, VU_ID flight, int answer) {
  // Looked up by id at the time of answering, as the requesting unit may have gone since; its
  // absence is logged and the package stands.
  auto* requester = dynamic_cast<UnitClass*>(FindCampEntityById(request.requester));
  if (requester == nullptr) {
    LogPrint(LogCat::airtasking, LogLevel::trace, "Unknown Requester\n");
    return;
  }
  requester->SendUnitMessage(flight, kUnitMessageAnswer, request.mission, request.team, answer);
}

int FindPendingMission(const MissionRequestClass& request, int team) {
  AirTaskingManagerClass* manager = GetTeamAirTaskingManager(team);
  if (manager == nullptr) return 0;
  {
    VuListIterator walk(manager->PackageList());
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      auto* package = dynamic_cast<PackageClass*>(entity);
      // A looser match than CoveredByPackage: mission and target are enough, without regard to
      // time, distance or priority set.
      if (package != nullptr && !package->IsBroken() && package->Request().mission == request.mission &&
          package->Request().target == request.target) {
        return 1;
      }
    }
  }
  // Reached only when no package flies the mission, so a mission already flying leaves the queue
  // untouched.
  return manager->DropQueuedFor(request);
}

int AirTaskingManagerClass::DropQueuedFor(const MissionRequestClass& request) {
  for (size_t i = 0; i < requests_.size();) {
    const MissionRequestClass& queued = requests_[i];
    if (queued.mission != request.mission || queued.target != request.target) {
      ++i;
      continue;
    }
    // An entry for 11:00 answers a request for 10:30 with 1 and ends the walk, while entries for
    // 10:30 or earlier are erased. Entries erased before such an answer stay erased.
    if (request.timeOnTarget < queued.timeOnTarget) return 1;
    const NamedLockGuard hold(campCritical);
    requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return 0;
}
