#pragma once
// The air tasking manager: a team's air planner. Mission requests posted anywhere reach it on the
// machine that owns it (AcceptRequest), which filters them, merges duplicates and queues them by
// priority; each campaign pass Task walks the queue, most important first, and turns requests into
// packages or satisfies them by diverting a flight already flying. Only the owner plans: copies on
// other machines carry the airbase schedules and flags, never the queue.
//
// Costs: AcceptRequest walks the team's packages and the queue once; Task is bounded per pass by
// "AirTaskingPassTime" milliseconds of wall-clock time (200), or, where a run must not depend on
// the machine's speed, by "AirTaskingRequestsPerPass" requests (0: by time); FindDivertFlight
// walks the team's flights once per divert.
//
// Teams file block after the manager's file header (CampManager.h):
// Offset  Size  Field
//      0     2  managerFlags (0x4 replan wanted, 0x8 requests waiting)
//      2     2  airPackageStrength       (files of version 63 on)
//      4     2  airPackageRate           (version 28 on)
//      6     1  rateSamples              (version 28 on)
//      7     1  n, airbase records
//      8  40 n  airbase records (AirbaseSchedule)
//      .     1  scheduleCycle
//      .     2  m, saved requests (at most the AI input RequestsToSave)
//      .  76 m  requests (MissionRequest.h), the queue first, then the postponed ones
// Files before version 63 take rate 500, strength 50 and 10 samples; files up to version 34 held
// 64-byte requests, read and dropped.
//
// Stream record after the stream header: managerFlags (2), airPackageStrength (2), airPackageRate
// (2), rateSamples (1), n (1), n airbase records of 40 bytes, scheduleCycle (1): 30 + 40 n bytes.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "campaign/core/CampaignTime.h"
#include "campaign/core/MissionRequest.h"
#include "campaign/teams/CampManager.h"
#include "vortlib/entities/GridCell.h"

class CampBaseClass;
class FlightClass;
class SquadronClass;
class VortanPrivateList;
class WayPointClass;

// One airbase's take-off schedule: 32 slots of AirPlanTime minutes from the manager's
// scheduleBase, bit m of a slot's byte marking its minute m taken.
// Offset  Size  Field
//      0     8  airbase (objective or ship)
//      8    32  take-off minute masks
struct AirbaseSchedule {
  static constexpr int kSlots = 32;
  static constexpr int kRecordSize = 40;
  VU_ID airbase;
  std::array<uint8_t, kSlots> takeoffMasks{};
  // Counted at each planning pass; not saved.
  uint8_t fixedWingSquadrons = 0, helicopterSquadrons = 0;

  template <class Io>
  void Fields(Io& io) {
    RawIdField(io, airbase);
    io.Bytes(takeoffMasks.data(), takeoffMasks.size());
  }
};

// What the planning steps answer.
namespace TaskResult {
enum : int { noPackage = 1, retry = 2, done = 3, failed4 = 4, failed = 5, expired = 9 };
}

class AirTaskingManagerClass : public CampManagerClass {
 public:
  static constexpr uint16_t kReplan = 0x4, kRequestsWaiting = 0x8;
  static constexpr int kStreamBaseSize = kStreamHeaderSize + 9;
  // The oldest file layouts the block reader knows apart.
  static constexpr int kRateVersion = 28, kLongRequestVersion = 35, kStrengthVersion = 63;
  static constexpr int kOldRequestSize = 64;
  enum Station : int { awacs = 0, jstar = 1, tanker = 2, ecm = 3 };

  AirTaskingManagerClass(uint16_t entityType, uint8_t team);
  explicit AirTaskingManagerClass(platform::ByteReader& stream);
  AirTaskingManagerClass(platform::ByteReader& file, int version);
  ~AirTaskingManagerClass() override;

  int SaveSize() const override;
  int Save(platform::ByteWriter& out) const override;
  using CampManagerClass::Save;
  void AppendFileBlock(std::vector<uint8_t>& out) const override;
  int Handle(VuFullUpdateEvent* event) override;
  using VuEntity::Handle;

  // Takes a request that reached the owner: filters, merges duplicates, queues it by priority.
  void AcceptRequest(MissionRequestClass request);
  // The tasking pass: true when the whole queue was examined; false when the pass budget ran out
  // or there was nothing to do.
  int Task() override;
  // The squadrons' and airbases' planning pass.
  void DoCalculations() override;
  // Out of the squadron and package lists.
  void EntityLeft(VuEntity* entity) override;

  // Builds a package for the request (TaskResult): 1 no package could be made, 2 retry later
  // (the request postponed 30 minutes), 3 tasked, 4 or 5 failed, 9 expired.
  int BuildPackageForRequest(MissionRequestClass& request);
  // Satisfies a divert request with a flight already flying (TaskResult): 1 partly (keep the
  // request), 2 try later, 3 satisfied, 5 failed, 9 expired.
  int DivertForRequest(MissionRequestClass& request);
  // The best flight of the team to divert to the request; null for none.
  FlightClass* FindDivertFlight(MissionRequestClass& request);
  // A flight asks for work: 3 answered, 5 nothing fits a computer flight, 0 not the owner.
  int AssignRequestToFlight(FlightClass* flight);
  // Squadrons and airbase schedules (AirbaseSchedule.cpp).
  // The squadron to fly the request for a package at (x, y), its slots, aircraft and schedule
  // window written into the request; null when none fits.
  SquadronClass* FindSquadron(MissionRequestClass& request, GridIndex x, GridIndex y);
  AirbaseSchedule* FindAirbaseSchedule(VU_ID airbase);
  // Counts one squadron at the airbase, making its record (at the head) when missing.
  void AddSquadronToAirbase(CampBaseClass* airbase, bool helicopter);
  void RemoveSquadronFromAirbase(CampBaseClass* airbase, bool helicopter);
  // Moves the route's take-off to a free minute: the shift in ms, or -6 (no record), -5 (outside
  // the 32 slots or at minute 0), -1 (no free minute).
  int64_t FindTakeoffSlot(VU_ID airbase, WayPointClass* route);
  // Books the route's take-off minute (the next slot's too, and for more than two aircraft the
  // next minute) and, at low-rate airbases, landing minutes.
  void MarkTakeoffSlot(VU_ID airbase, WayPointClass* route, int aircraft);
  // Gives a cancelled flight's take-off (and landing) minutes back.
  void UnmarkFlightSlots(VU_ID airbase, FlightClass* flight, int aircraft);
  // After the airbase's runway was hit: the slots until its repair blocked, the flights due to take
  // off in them cancelled with their packages.
  void ResetAirbaseSchedule(VU_ID airbase);
  // The nearest tanker package on station at the time: (x, y) becomes its station, time the
  // station's end; the distance, 9999 when none.
  int FindNearestActiveTanker(GridIndex* x, GridIndex* y, CampaignTime* time);
  // The minute of a campaign time counted from scheduleBase.
  int64_t ScheduleMinute(CampaignTime time) const;

  // Sends an Air Tasking message about the unit to the manager's owner, reliably.
  void SendATMMessage(VU_ID id, uint32_t kind, int team, int16_t value1, int16_t value2, uint32_t value3);

  // The queue, highest priority first, and the requests to retry after this pass.
  const std::vector<MissionRequestClass>& Requests() const { return requests_; }
  const std::vector<MissionRequestClass>& Postponed() const { return postponed_; }
  void ClearRequests();
  // FindPendingMission's walk of the queue: 1 when a queued request of the mission against the
  // target is due later than this one; the others (due no later) are dropped for it.
  int DropQueuedFor(const MissionRequestClass& request);
  const std::vector<AirbaseSchedule>& Airbases() const { return airbases_; }
  std::vector<AirbaseSchedule>& Airbases() { return airbases_; }
  // Support station cells (PackGridXY), filled by the planning pass.
  std::vector<uint32_t>& Stations(Station which) { return stations_[which]; }
  VortanPrivateList* SquadronList() const { return squadronList_.get(); }
  VortanPrivateList* PackageList() const { return packageList_.get(); }

  uint16_t squadronCount = 0;
  uint16_t airPackageStrength = 50;
  uint16_t airPackageRate = 500;
  uint8_t airPackagesThisCycle = 0;
  uint8_t rateSamples = 0;
  int32_t packageBudget = 0;
  int32_t packagesTasked = 0;
  uint8_t listCursor = 0;
  uint8_t scheduleCycle = 0;
  uint32_t scheduleBase = 0;

  // The teams file block after the header, in the layout of the campaign data version (every
  // walker: the reader, the writer and the sizer).
  template <class Io>
  void FileFields(Io& io, int version);

 private:
  void MakeLists();
  template <class Io>
  void StreamFields(Io& io);

  void InsertByPriority(std::vector<MissionRequestClass>& list, const MissionRequestClass& request);
  // Acceptance's steps: false when the request is dropped.
  bool CheckTarget(MissionRequestClass& request);
  bool CoveredByPackage(const MissionRequestClass& request);
  bool MergeWithQueue(const MissionRequestClass& request);
  // The postponing rule of a build short of time: 9 expired, else 2 moved 30 minutes on.
  static int PostponeOrExpire(MissionRequestClass& request);
  void TellRequester(const MissionRequestClass& request, VU_ID flight, int answer);

  std::vector<MissionRequestClass> requests_;
  std::vector<MissionRequestClass> postponed_;
  std::array<std::vector<uint32_t>, 4> stations_;
  std::vector<AirbaseSchedule> airbases_;
  std::unique_ptr<VortanPrivateList> squadronList_;
  std::unique_ptr<VortanPrivateList> packageList_;
};

// A new five-minute period: every team's manager files the team's squadrons and packages anew.
void BuildTeamAirLists();
// Moves the take-off waypoint to the time, holding or speeding the legs to the ingress so that
// the later times keep.
void SetTakeoffTime(WayPointClass* takeoff, CampaignTime time);
// The team's air tasking manager; null when it has none.
AirTaskingManagerClass* GetTeamAirTaskingManager(int team);
// The threat a mission meets at a cell for the team: the lower of the route threat costs of the
// mission's lowest and highest altitudes; and the highest threat its mission flags allow.
int MissionThreatAt(int mission, GridIndex x, GridIndex y, int team);
int MissionThreatLimit(int mission);
// Queued or flown already: 1 when the team flies or has queued the mission against the target
// (a queued one due no earlier than the request is dropped for it), else 0.
int FindPendingMission(const MissionRequestClass& request, int team);

// Makes the teams' air tasking managers from now on.
void RegisterAirTaskingManager();
// The air tasking and mission request messages answered by the managers, for the campaign
// message hooks' registrar.
struct CampaignMessageHooks;
void AddAirTaskingMessageHooks(CampaignMessageHooks& hooks);
// The managers' messages, take-off schedules and packages, for the planning hooks' registrar.
struct CampaignPlanningHooks;
void AddAirTaskingHooks(CampaignPlanningHooks& hooks);
