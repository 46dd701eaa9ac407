#pragma once
// The air traffic controller of an airbase or airstrip: its runways, one queue per runway of the
// aircraft landing on it or taxiing to it and taking off from it, the inbound list of aircraft
// that have called but hold no runway, and the geometry of runway choice and the traffic pattern.
//
// The objective owns its brain (made and deleted through the campaign's sim hooks). The sim loop
// runs Update on the machine where the airbase is local; the campaign's own thread books take-off
// places at the same time, and every machine asks the queries. So every public operation takes
// the brain's lock (recursive: operations call one another); an entry pointer handed out is only
// good while the caller keeps the brain from changing (hold Lock()).
//
// Costs: the queues are short linked lists searched linearly; the runway tests are a few
// multiplications per runway; point walks are bounded by the point data's step cap.
#include <memory>
#include <mutex>
#include <vector>

#include "sim/ai/atc/ATCRecords.h"
#include "sim/ai/atc/ATCTowerOutput.h"
#include "sim/ai/atc/AirbaseProximity.h"
#include "sim/ai/atc/AtcTraffic.h"

class AtcPilot;
class CampBaseClass;
class ObjectiveClass;
class SimBaseClass;
class VortanEntity;
class VuEntity;

class ATCBrain {
 public:
  static constexpr int kMaxRunways = 4;
  static constexpr VU_TIME kPatience = 60000;
  static constexpr VU_TIME kStackRelease = 90000;
  static constexpr float kFeetPerNm = 6076.211f;

  explicit ATCBrain(ObjectiveClass* airbase, std::unique_ptr<ATCTowerOutput> output = MakeATCMessageOutput());
  ~ATCBrain();
  ATCBrain(const ATCBrain&) = delete;
  ATCBrain& operator=(const ATCBrain&) = delete;

  // The brain's lock, for a caller that keeps an entry pointer across calls.
  std::recursive_mutex& Lock() const { return lock_; }

  // One pass (ATCBrainUpdate.cpp).
  void Update();
  void UpdateInbound();
  void UpdateRunways();

  // What construction set.
  ObjectiveClass* GetAirbase() const { return airbase_; }
  int GetRunwayCount() const { return runwayCount_; }
  VU_TIME GetTaxiSpan() const { return taxiSpan_; }
  int GetVoice() const { return voice_; }
  int GetCallNumber() const { return callNumber_; }
  // A copy of a runway's record (a default one outside 0..count-1).
  ATCRunway GetRunway(int index) const;
  // A copy of a runway's queue in order, or of the inbound list (index -1).
  std::vector<ATCQueueEntry> GetQueue(int index) const;

  // Queue primitives (ATCBrainQueues.cpp).
  ATCQueueEntry* FindQueueEntry(VU_ID aircraft) const;
  // A copy of the aircraft's entry; false when it has none.
  bool CopyQueueEntry(VU_ID aircraft, ATCQueueEntry* out) const;
  ATCQueueEntry* AddToQueue(VU_ID aircraft, ATCStatus status, int runwayEnd, VU_TIME runwayTime);
  // An aircraft in the air in front of the inbound list (status lTakingPosition), told so.
  void AddInbound(VU_ID aircraft);
  // Each aircraft of the flight, as AddInbound.
  void AddFlightInbound(VuEntity* flight);
  static ATCQueueEntry* InsertByTime(ATCQueueEntry* head, ATCQueueEntry* entry);
  static ATCQueueEntry* Unlink(ATCQueueEntry* head, ATCQueueEntry* entry);
  void RemoveFromQueue(VU_ID aircraft, int runway);
  void RemoveInbound(ATCQueueEntry* entry);
  VU_TIME RemoveAircraft(VU_ID aircraft);
  // Takes the aircraft's entry out of its runway queue or the inbound list; false when it has none.
  bool DropAircraft(VU_ID aircraft);
  void RemoveFromOtherAirbases(VU_ID aircraft);
  void RemoveFromAllAirbases(VU_ID aircraft);
  void UpdateEmergencyAircraft(int runway);
  // Sets an entry's status (a test or a sequence step that is not built yet).
  void SetEntryStatus(VU_ID aircraft, ATCStatus status);
  void SetStackLevel(VU_ID aircraft, int level);

  // Runway queries (ATCBrain.cpp).
  int IsOnRunway(const VuEntity* entity) const;
  int FindRunwayAt(float x, float y) const;
  int IsPointOnRunway(int point) const;
  int IsOnRunwayOnGround(const VuEntity* aircraft) const;
  int GetOppositeRunway(int runwayEnd) const;
  int GetRunwayNumber(int runwayEnd) const;
  int GetRunwayNumberOfFeature(int feature) const;
  int CountOpenRunways() const;
  float DistanceToRunway(const VuEntity* aircraft, int runwayEnd) const;
  float GetInjectDistance(int runwayEnd) const;
  void AddInjectDistance(int runwayEnd, float nm);
  int IsOnEmergencyFinal(int runway, VU_ID aircraft) const;
  int IsLandingOnFinal(int runwayEnd) const;
  int HasAwaitedLander(int runwayEnd) const;
  VU_ID GetTakeRunwayAircraft(int runwayEnd) const;
  // The runway index of a runway end (-1 for none or one outside the brain's runways).
  int RunwayIndexOf(int runwayEnd) const;

  // Runway choice (ATCBrainRunways.cpp). The wind heading is the campaign weather's, radians.
  int FindBestRunway(const VuEntity* aircraft, bool followTraffic) const;
  int FindBestRunway(const AtcTraffic& aircraft, bool followTraffic, float windHeading) const;
  int FindTakeoffRunway(bool followTraffic) const;
  int FindTakeoffRunway(bool followTraffic, float windHeading) const;

  // Pattern points (ATCBrainPattern.cpp); positions in feet, z negative up.
  void FindFinalPt(const AtcTraffic& aircraft, int runwayEnd, float* x, float* y) const;
  ATCStatus FindBasePt(const AtcTraffic& aircraft, int runwayEnd, float finalX, float finalY, float* x, float* y) const;
  void FindEntryPt(const AtcTraffic& aircraft, int runwayEnd, float* x, float* y) const;
  ATCStatus FindStackPt(const AtcTraffic& aircraft, int runwayEnd, float entryX, float entryY, float* x, float* y) const;
  void FindAbortPt(const AtcTraffic& aircraft, float* x, float* y, float* z) const;
  ATCStatus PlanApproach(const AtcTraffic& aircraft, int runwayEnd, VU_TIME slotTime, float targetX, float targetY,
                         bool viaBase, float* x, float* y) const;
  float GetPatternAltitude(const AtcTraffic& aircraft, ATCStatus status) const;
  float GetApproachSide(const AtcTraffic& aircraft, int runwayEnd, ATCStatus status) const;
  static int GetTaxiDirection(ATCStatus status);
  static int GetHeadingTo(const AtcTraffic& aircraft, float x, float y, float* heading);
  // The take-off clearance's heading; false (nothing written) without the flight's second waypoint.
  bool GetDepartureHeading(const VuEntity* aircraft, int runwayEnd, float* heading) const;
  float DepartureHeadingFor(int runwayEnd, float bearing) const;
  bool FindDeparturePoint(const VuEntity* aircraft, int runwayEnd, float* x, float* y, int leg, int* aligned) const;
  int IsPairTakeoff(CampBaseClass* flight, int runwayEnd) const;
  int FindTakeoffPt(CampBaseClass* flight, int member, int runwayEnd, float* x, float* y) const;
  int FindRunwayPt(CampBaseClass* flight, int member, int runwayEnd, float* x, float* y) const;
  int IsAtPointOfType(const VuEntity* aircraft, int runwayEnd, ATCStatus status, int pointType) const;
  // The track point of a climb-out step after take-off (1: 1 nm out on the departure heading, 2
  // and 3: 6 nm out on the turns towards the route), 1000 ft above the aircraft. True when the
  // step needs no more refreshing: step 1 once the aircraft heads within 20 degrees of it.
  bool FindClimbOutPt(const VuEntity* aircraft, int step, float* x, float* y, float* z) const;

  // Commands and radio calls (ATCBrainCommands.cpp). SendCmd returns the code sent, -1 none.
  int SendCmd(VU_ID aircraft, ATCQueueEntry* entry);
  // The command of a status the entry holds for one message only (its own status stays).
  void SendOneOffCmd(VU_ID aircraft, ATCQueueEntry* entry, ATCStatus status);
  void SendNoRunway(VU_ID aircraft);
  void SendCall(VU_ID aircraft, const ATCRadioCall& call);
  void SendVectors(VU_ID aircraft);
  void SendApproachVectors(VU_ID aircraft, ATCStatus status);
  void SendLandingNumber(VU_ID aircraft);
  void SendFlyOutCall(VU_ID aircraft);
  // The departing aircraft's call once it has climbed out of the field (call 334).
  void SendTakeoffCall(VU_ID aircraft);
  void ReportViolation(VU_ID aircraft);
  void SendWaitForLanding(int runway, bool wait);
  void AnswerRunwayRequest(VU_ID aircraft);
  // The words of the vectors call for the status (call number in the result); false: no call.
  bool MakeVectorCall(const AtcTraffic& plane, ATCStatus status, int runwayEnd, VU_TIME runwayTime, float trackX,
                      float trackY, ATCRadioCall* call) const;

  // Requests (ATCBrainRequests.cpp); each does nothing for an enemy aircraft.
  void RequestLanding(VU_ID aircraft, bool wholeFlight = false);
  void RequestEmergencyLanding(VU_ID aircraft);
  void RequestStraightIn(VU_ID aircraft);
  void ReleaseFromStack(VU_ID aircraft);
  void AbortApproach(VU_ID aircraft);
  void ResequenceBehindEmergency(int runway);
  void StackLandingTraffic(int runway, float emergencyDistance);

  // The landing sequence (ATCBrainLanding.cpp). Times in ms of the sim clock.
  VU_TIME NextLandingSlot(int runway, VU_TIME earliest, VU_TIME spacing) const;
  ATCQueueEntry* FindLandingLeader(int runway) const;
  int CountLandingAhead(const ATCQueueEntry* entry) const;
  void EstimateArrival(const AtcTraffic& aircraft, int runwayEnd, ATCStatus status, VU_TIME* earliest,
                       VU_TIME* latest, float approachSide) const;
  void CompactStack(VU_ID aircraft, ATCQueueEntry* entry);
  // The final-approach check of an aircraft in lOnFinal, lClearToLand or lEmergencyOnFinal: a go
  // around off the final course, moving away or with the runway taken; the clearance for the leader.
  int CheckPlayerFinal(VU_ID aircraft, ATCQueueEntry* entry);
  // The touchdown of an aircraft in a landing status: lLanded and the airbase told, with call 312
  // and a violation for one that landed out of turn.
  int CheckPlayerLanded(VU_ID aircraft, ATCQueueEntry* entry);
  // An aircraft within 2 nm of the threshold and lined up on the approach is put on final.
  int CheckPlayerJoinsFinal(VU_ID aircraft, ATCQueueEntry* entry);

  // The pass over the players' aircraft within 30 nm (ATCBrainUpdate.cpp); one with an entry is
  // moved along the landing sequence (ATCBrainPlayers.cpp).
  void UpdatePlayers();
  void WatchPlayer(VU_ID aircraft, ATCQueueEntry* entry);
  // Follows a player along the pattern legs; 1 when the caller must send the new status's command.
  int MonitorPlayerPattern(VU_ID aircraft, ATCQueueEntry* entry);

  // The departure order (ATCBrainDepartures.cpp). Times in ms of the sim clock, distances in feet.
  VU_TIME NextTakeoffTime(const CampBaseClass* flight, int runway) const;
  // The take-off time of a flight that needs `span` ms of the runway, from t, among the queue's
  // times (in queue order).
  static VU_TIME TakeoffTimeAmong(const std::vector<VU_TIME>& times, VU_TIME t, VU_TIME span);
  VU_TIME NextTakeoffSlot(int runway, VU_TIME earliest, VU_TIME spacing) const;
  ATCQueueEntry* FindNextDeparture(int runway) const;
  ATCQueueEntry* FindNextToTakeRunway(int runway, bool allowPairs, int count) const;
  int CountDeparturesAhead(const ATCQueueEntry* entry) const;
  int CountParkedAhead(const ATCQueueEntry* entry) const;
  float TakeoffSeparation(const VuEntity* departing, const VuEntity* landing, int runwayEnd) const;
  float DistanceToNearestLanded(const VuEntity* aircraft, int runway) const;
  float DistanceToNearestRolling(const VuEntity* aircraft, int runway, int runwayEnd) const;
  // A fast aircraft keeps the fast separations (class subtypes 2, 5, 6 and 7).
  static bool IsFast(const VuEntity* aircraft);
  // The time of the flight's current waypoint; false without a flight or waypoint.
  static bool FlightWaypointTime(const CampBaseClass* flight, VU_TIME* time);
  static CampBaseClass* FlightOf(const VuEntity* aircraft);
  // The campaign's reservation of a whole flight (its own id in the queue, status 0) on the
  // take-off runway at the flight's take-off time; one it holds already stays. Either way the
  // reservation's taxi point becomes where the flight waits now (`UnitClass::FindTakeoffPoint`).
  // False: no runway.
  bool ReserveTakeoff(const CampBaseClass* flight);
  // `steps` stop points out along the runway end's list from its take-off point, as far as the
  // list has taxi points (with fewer, 0 unless deaggregating); 0 when a critical taxi point comes
  // first. The runway end: the flight's queue entry's when deaggregating, else the take-off runway;
  // -2 without one.
  int TakeoffStartPoint(const CampBaseClass* flight, int steps, bool deaggregating) const;

  // The departure requests (ATCBrainTaxi.cpp); each does nothing for an aircraft in the air. The
  // pilot's flag byte kTaxiFlagByte holds the waiting-for-parked-traffic bit.
  static constexpr int kTaxiFlagByte = 1;
  static constexpr uint8_t kWaitingForParked = 0x01;
  // The same byte holds the pilot's requests: am I next, anyone asking for the runway.
  static constexpr int kRequestFlagByte = kTaxiFlagByte;
  static constexpr uint8_t kAmINextRequest = 0x04;
  static constexpr uint8_t kRunwayRequest = 0x10;
  void RequestTakeoff(VU_ID aircraft);
  void RequestTaxi(VU_ID aircraft);
  bool IsBlockedLeavingParking(const VuEntity* aircraft, const ATCQueueEntry* entry) const;
  VU_ID FindGiveWayAircraft(const VuEntity* aircraft, const ATCQueueEntry* entry) const;
  // Whether an aircraft of another flight that goes first (status 23 to 25 or 28, earlier in the
  // departure order) stands on the taxi points up to `count` stop points up the list from `point`.
  bool IsJunctionConflict(const VuEntity* aircraft, int point, const ATCQueueEntry* entry, int count) const;
  // Whether the aircraft must give way at a taxiway junction (the airbase's junctions of kind 1
  // and the points' junction links). Every walk is bounded by the point data's step cap.
  bool CheckJunction(const VuEntity* aircraft, const ATCQueueEntry* entry) const;

  // The runway-queue pass (ATCBrainRunwayQueue.cpp).
  void ProcessRunwayQueue(int runway);
  void CloseRunway(int runway);
  // 1 when the aircraft that asked whether it is next is told mYouAreNext.
  int AnswerAmINext(VU_ID aircraft);
  // 1 when the aircraft, at the point of the type its status leads to, may move onto the runway:
  // no lander awaited, and nobody else lining up, rolling or landed on it (the element partner of
  // a pair take-off aside).
  int IsTakeRunwayClear(const VuEntity* aircraft, int pointType, int runwayEnd, ATCStatus status) const;
  // An aircraft put back on the runway after a time jump or a move: its entry lines up there
  // (made at the runway time now when it has none, moved when on another runway's queue).
  void ResetTakeRunway(VU_ID aircraft, int runwayEnd);

  // The players' aircraft on the ground (ATCBrainPlayerGround.cpp). The departure check releases
  // an aircraft clear of the field and calls a take-off without clearance; 1 when it acted.
  int CheckPlayerDeparture(VU_ID aircraft, ATCQueueEntry* entry);
  // A player on a runway he was not cleared onto is told who uses it next and, unless a lander is
  // due, reported; entry null for one without an entry. 1 when it acted.
  int CheckRunwayUse(VU_ID aircraft, ATCQueueEntry* entry);
  // The ground statuses of the players' pass; false for a status it does not handle.
  bool WatchPlayerOnGround(VU_ID aircraft, ATCQueueEntry* entry);
  // A player's aircraft without an entry: departure, taxi and landing without clearance.
  void WatchPlayerWithoutEntry(VortanEntity* plane);

 private:
  void InitRunways();
  void ReadRunwayHeader(int header, int* shortest);
  void SetRectangle(int header, ATCRunway* runway);
  void PickCallNumberAndVoice();
  ATCQueueEntry*& Head(int index) { return index < 0 ? inbound_ : queues_[static_cast<size_t>(index)]; }
  ATCQueueEntry* TakeOrMakeEntry(VU_ID aircraft);
  void StepStackDown(int runway, int removedLevel);
  void PointPosition(int point, float* x, float* y) const;
  void FirstPointOf(int runwayEnd, float* x, float* y) const;
  int ChooseBetween(const AtcTraffic& aircraft, int best, int second) const;
  int FollowLanding(int chosen) const;
  int FollowTakeoff(int chosen) const;
  float FieldElevation(const AtcTraffic& aircraft) const;
  void UpdateOccupants(const std::vector<ATCQueueEntry*>& leaders);
  void UpdateRunway(int index, const ATCQueueEntry* leader);
  VU_TIME Now() const;
  bool Accepts(const VuEntity* aircraft) const;
  // A landing request's runway end: the aircraft leaves every airbase's lists and gets the best
  // end; 0 (and code 23 sent) when there is none.
  int TakeLandingRunway(VU_ID aircraft, const VuEntity* plane);
  template <class Visit>
  void ForEachOpenEnd(int windDegrees, Visit visit) const;
  void StackIt(ATCQueueEntry* entry);
  VU_TIME EarliestArrival(const AtcTraffic& plane, int runwayEnd, ATCStatus status) const;
  void SetRunwayTime(int runway, ATCQueueEntry* entry, VU_TIME time);
  void ReleasedFromStack(int runway, VU_ID aircraft);
  static int HoldReason(const ATCQueueEntry* lander);
  void SendHoldShortCall(VU_ID aircraft, const ATCQueueEntry* lander);
  void SendGiveWayCall(VU_ID aircraft);
  void SendTaxiCall(VU_ID aircraft, const ATCQueueEntry* entry, uint32_t delayMs);
  const ATCQueueEntry* AwaitedLanderEntry(int runway) const;
  bool GoesAtOnce(VortanEntity* plane, int runway, int runwayEnd, bool entering) const;
  void TakeReservation(CampBaseClass* flight, int* runwayEnd, VU_TIME* runwayTime);
  void AnswerTakeoffWithEntry(VortanEntity* plane, ATCQueueEntry* entry);
  bool TaxiSlotTime(CampBaseClass* flight, VortanEntity* plane, int runway, VU_TIME* time) const;
  void MarkWaitingForParked(VortanEntity* plane, const ATCQueueEntry* entry);
  void StartGivingWay(VortanEntity* plane, ATCQueueEntry* entry);
  void AnswerTaxiWithEntry(VortanEntity* plane, ATCQueueEntry* entry);
  void UpdateAwaitedLander(int runway);
  void ProcessQueueEntry(int runway, ATCQueueEntry* entry);
  void ShowQueueNumber(AtcPilot* pilot, const ATCQueueEntry* entry) const;
  bool NoteMove(const VortanEntity* plane, const AtcPilot* pilot, ATCQueueEntry* entry) const;
  void PullFromSim(VortanEntity* plane, const AtcPilot* pilot, int runway);
  void GoTaxi(VU_ID aircraft, ATCQueueEntry* entry);
  bool StepDeparture(int runway, VortanEntity* plane, ATCQueueEntry* entry, bool moved);
  bool IsFlightLead(VortanEntity* plane) const;
  void StepGiveWay(VortanEntity* plane, ATCQueueEntry* entry);
  bool StillGivingWay(const VortanEntity* plane, const ATCQueueEntry* entry) const;
  void StepTaxi(VortanEntity* plane, ATCQueueEntry* entry, bool moved);
  bool AtTakeRunwayPoint(const VortanEntity* plane, const ATCQueueEntry* entry) const;
  void StepRequestedRunway(int runway, VortanEntity* plane, ATCQueueEntry* entry);
  void StepHoldShort(int runway, VortanEntity* plane, ATCQueueEntry* entry);
  void StepLinedUp(int runway, VortanEntity* plane, ATCQueueEntry* entry);
  void CheckPlayerGivingWay(VU_ID aircraft, ATCQueueEntry* entry);
  int LeftTheGround(VU_ID aircraft, const ATCQueueEntry* entry, AtcPilot* pilot);
  const ATCQueueEntry* NextRunwayUser(int runway) const;
  // What a walk from a parking spot toward the runway meets of one flight's aircraft.
  struct FlightOnTheWay {
    int met = 0;
    bool parked = false, elsewhere = false, taxiing = false;
  };
  FlightOnTheWay WalkFlightAhead(int spot, int direction, CampBaseClass* flight) const;
  bool CallRunwayUser(VU_ID aircraft, int runway);
  ATCBrain* NearestTowerFor(const VortanEntity* plane, bool* knownElsewhere);
  bool ConflictAtJunctionsAhead(const VuEntity* aircraft, const ATCQueueEntry* entry, int from, int own, bool* met) const;
  bool BehindEarlierTraffic(const VuEntity* aircraft, const ATCQueueEntry* entry, int current, int chain) const;

  // What one pass reads once: the sim's objects for the ground searches, and a reference to each
  // entry's aircraft while the entries keep them (ATCQueueEntry::passPlane). Null between passes.
  struct Pass {
    GroundObjectSnapshot objects;
    std::vector<VuScopedReference> planes;
  };
  void BeginPass();
  void EndPass();
  // The nearest ground object, from the pass's objects during a pass.
  SimBaseClass* NearestGroundObject(const SimBaseClass* searcher, float x, float y, bool moving) const;
  // The entry's aircraft, pilot and flight: as the pass read them, else looked up.
  const VortanEntity* EntryPlane(const ATCQueueEntry* entry) const;
  const AtcPilot* EntryPilot(const ATCQueueEntry* entry) const;
  const CampBaseClass* EntryFlight(const ATCQueueEntry* entry) const;

  mutable std::recursive_mutex lock_;
  std::unique_ptr<Pass> pass_;
  uint8_t voice_ = 0;
  int16_t callNumber_ = 0;
  ObjectiveClass* airbase_;
  int runwayCount_ = 0;
  VU_TIME taxiSpan_ = 0;
  std::vector<ATCRunway> runways_;
  std::vector<ATCQueueEntry*> queues_;
  ATCQueueEntry* inbound_ = nullptr;
  std::unique_ptr<ATCTowerOutput> output_;
};

// The brain of an airbase objective (null for another entity or one without).
ATCBrain* AirbaseBrain(VuEntity* airbase);
// The occupancy rule of the runway pass for an aircraft slower than 30 kt on the runway: its ATC
// status, its speed (ft/s) and t = |leader's runway time - now| (ms).
bool BlocksRunway(ATCStatus status, float speed, int64_t sinceLeaderSlot);
// The order of Update's three passes for a value of g_nATCTaxiOrderFix: 'P' players, 'R'
// runways, 'I' inbound.
const char* ATCPassOrder(int taxiOrderFix);
