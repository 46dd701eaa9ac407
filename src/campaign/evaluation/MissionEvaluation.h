#pragma once
// The mission evaluation: what happens to the player's package during a mission (in a dogfight,
// to every flight of the game). Before the mission PreMissionEval (or SetupGameEval for a
// dogfight) builds one FlightEvalRecord per flight, one PilotEvalRecord per occupied aircraft slot
// and one WeaponEvalRecord per weapon type a pilot carries, with the mission's facts (target,
// support flights, threats along the route, times). While the mission runs the game messages'
// handlers and the flights report shots, hits, kills, losses, ejections, landings, ATC violations,
// players entering and leaving, aborts and campaign events: each adds a time-stamped text event to
// a flight's or a weapon's list, changes counters and status bits, and scores by the game type.
//
// One object, held by the campaign (TheCampaign.MissionEvaluation) and reached as
// TheMissionEvaluation; MissionEvaluationClass::Init replaces it whenever a new game is prepared.
//
// Cost: set-up walks the package (or, without one, every air unit) and each flight's route; the
// route threat scan asks the unit proximity grid every five cells of the route. Every event is a
// look-up over the few recorded flights and pilots.
//
// Threads: every public operation except the scoring and text helpers takes "campCritical"
// (re-entrant), so the message handlers, the campaign thread and the menus see the records whole.
// The results windows read copies (MissionEvaluationRecords, EvaluationRecords.h).
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "campaign/core/CampaignTime.h"
#include "vu/base/VU_ID.h"

class CampBaseClass;
class FlightClass;
class UnitClass;
class VuSessionEntity;
class WeaponFireMsg;
class DamageMsg;
class DeathMsg;
class EjectMsg;
class LandingMsg;
class ATCViolationMsg;
class PlayerStatusMsg;
struct MissionRequestClass;
struct EvalPilotCounts;

// One time-stamped text of a flight's or a weapon's list.
struct EvalEvent {
  static constexpr size_t kTextSize = 128;
  VU_ID subject;   // the weapon (weapon lists) or the pilot's subject
  VU_ID target;
  uint32_t time = 0;  // campaign ms (game time where the event says so)
  char text[kTextSize] = {};

  // Copies the text, cut at 127 characters.
  void SetText(const std::string& value);
};

struct WeaponEvalRecord {
  static constexpr size_t kNameSize = 20;
  char name[kNameSize] = {};
  int16_t weaponIndex = 0;   // weapon record index, 0 empty
  int16_t startingLoad = 0;  // guns counted in tens
  uint8_t fired = 0, missed = 0, hit = 0;
  std::vector<EvalEvent> events;
};

// Pilot status and aircraft status values of a pilot record.
namespace EvalPilotStatus {
enum : uint8_t { ok = 0, kia = 1, mia = 2, rescued = 3, untouched = 4 };
}
namespace EvalAircraftStatus {
enum : uint8_t { ok = 0, repaired = 1, damaged = 2, destroyed = 3 };
}

struct PilotEvalRecord {
  static constexpr int kWeapons = 10;
  static constexpr size_t kNameSize = 30;
  static constexpr uint8_t kHumanFlag = 0x1, kWinnerFlag = 0x2;
  char name[kNameSize] = {};
  char callsign[kNameSize] = {};
  uint8_t aircraftSlot = 0;
  uint8_t pilotSlot = 0;      // above 4: a human player's session slot
  int16_t pilotId = -1;
  uint8_t flags = 0;
  uint8_t pilotStatus = EvalPilotStatus::untouched;
  uint8_t aircraftStatus = EvalAircraftStatus::ok;
  VU_ID session;
  uint8_t aaKills = 0, agKills = 0, asKills = 0, anKills = 0, playerKills = 0, shotAt = 0;
  int16_t deathsByAI = 0;
  uint16_t deathsByPlayers = 0;
  int16_t score = 0;
  uint8_t rating = 0;
  uint8_t weaponCount = 0;
  uint8_t debriefed = 0;
  std::array<WeaponEvalRecord, kWeapons> weapons{};

  // Players' pilot slots follow the four computer pilots' 0-3: instant action's player holds 4,
  // a flight's first given seat 4 too.
  bool IsHuman() const { return pilotSlot >= 4; }
  // The weapon record of the weapon index; null when the pilot carries none.
  WeaponEvalRecord* FindWeapon(int weaponIndex);
};

// Pairs of weapon index and substitute: a pilot's weapon so listed counts as its substitute.
using WeaponSubstitutions = std::vector<std::pair<int, int>>;

// Success levels of a flight (and of the package, the primary flight's).
namespace EvalSuccess {
enum : uint8_t { failure = 0, marginal = 1, partial = 2, success = 3, incomplete = 4, notApplicable = 5 };
}

// Flight status bits of a flight record.
namespace FlightEvalBit {
enum : uint32_t {
  lostAircraft = 0x1, destroyed = 0x2, aborted = 0x4, killedAir = 0x10, killedVehicle = 0x20, killedShip = 0x40,
  killedFeature = 0x80, killedTargetFeature = 0x100, lostToAir = 0x1000, lostToGround = 0x2000, lostToSea = 0x4000,
  targetHit = 0x10000, targetDestroyed = 0x20000, targetAborted = 0x40000, primaryLost = 0x100000,
  primaryDestroyed = 0x200000, primaryAborted = 0x400000, startedLost = 0x1000000, reachedTarget = 0x2000000,
  windowPassed = 0x4000000, backHome = 0x8000000, awacsCall = 0x10000000, lateInWindow = 0x20000000,
  friendlyTarget = 0x40000000,
};
}

struct FlightEvalRecord {
  static constexpr int kTargetFeatures = 5;
  char name[32] = {};
  uint32_t statusBits = 0;
  int16_t campId = 0;
  VU_ID flightId;
  char aircraftType[14] = {};
  uint8_t aircraftAtStart = 0, aircraftNow = 0;
  uint8_t team = 0;
  uint8_t mission = 0, plannedMission = 0;
  VU_ID requester;
  VU_ID target;
  int16_t targetCampId = 0;
  uint8_t targetFeature = 255;
  int16_t targetX = 0, targetY = 0;
  std::array<uint8_t, kTargetFeatures> targetFeatures{255, 255, 255, 255, 255};
  uint8_t targetStrengthAtStart = 0;
  uint8_t context = 0;
  uint8_t successLevel = 0, resultCode = 0;
  int16_t spareCounter = 0;
  VU_ID spareId;
  uint8_t pilotCount = 0;
  char targetName[43] = {};
  std::vector<std::unique_ptr<PilotEvalRecord>> pilots;  // by pilot slot, stable
  std::vector<EvalEvent> events;                         // in arrival order

  // A pilot record after the last whose pilot slot is not greater; its weapons from the flight's
  // loadout for the aircraft slot (substituted, summed per weapon, guns in tens).
  PilotEvalRecord* AddPilot(int pilotSlot, int aircraftSlot, FlightClass* flight, const WeaponSubstitutions& substitutions);
  PilotEvalRecord* FindPilotBySlot(int pilotSlot);
  // The last record holding the aircraft slot.
  PilotEvalRecord* FindPilotByAircraftSlot(int aircraftSlot);
};

// The evaluation flags.
namespace EvalFlag {
enum : uint16_t { playerFlightRecorded = 0x1, winnersMarked = 0x4, beatHumans = 0x8 };
}

// What the logbook takes after the mission (written by the post-mission evaluation).
struct EvalResultBlock {
  static constexpr uint8_t kTargetKilled = 0x1, kLanded = 0x2, kOwnFault = 0x4, kEjected = 0x8,
                           kFriendlyHumanKilled = 0x10, kNotCounted = 0x20, kAtcViolation = 0x40;
  uint8_t flags = 0;
  float flightHours = 0.0f;
  int32_t weaponsFired = 0, shotAt = 0, aircraft = 0, rating = 0, aaKills = 0, playerKills = 0, killed = 0;
  int32_t killedByPlayer = 0, diedByOwnFault = 0, agKills = 0, asKills = 0, anKills = 0, friendlyKills = 0, losses = 0;
};

// A threat along the route: vehicle type 0 is an empty slot.
struct EvalThreat {
  int16_t vehicleType = 0;
  int16_t x = 0, y = 0;
};

// The event kinds whose texts come from the string table (by game type).
namespace EvalEventKind {
enum : int {
  atcViolation = 0, victimRecordedKiller = 1, victimUnrecordedKiller = 2, killerRecordedFlight = 3,
  killerUnrecordedFlight = 4, killerOther = 5, collisionRecorded = 6, collisionUnrecorded = 7, featureCollision = 8,
  ownFault = 9, debris = 10, bomb = 11, foreignObject = 12, ejected = 13, playerEntered = 14, playerLeft = 15,
  landed = 16, shotType3 = 17, shotOther = 18, weaponHit = 19, weaponKill = 20, photoMiss = 21, photoHit = 22,
};
}

class MissionEvaluationClass {
 public:
  static constexpr int kThreats = 5;
  static constexpr int kSupportFlights = 5;
  static constexpr int kNearbyObjectives = 5;
  static constexpr int kRelatedEvents = 5;
  static constexpr int kDogfightTeams = 5;
  static constexpr uint8_t kNoSlot = 255;

  // A fresh evaluation replaces the campaign's (every field zero, every id null).
  static void Init();

  MissionEvaluationClass() = default;
  MissionEvaluationClass(const MissionEvaluationClass&) = delete;
  MissionEvaluationClass& operator=(const MissionEvaluationClass&) = delete;

  // Set-up (MissionEvaluationSetup.cpp). Returns 0. A pilot slot of 255 leaves the flights unmarked.
  int PreMissionEval(FlightClass* flight, uint8_t pilotSlot);
  void SetupGameEval();
  void RefreshDogfightRecords();
  void ClearRecords();
  void Cleanup() { ClearRecords(); }
  void AddFlight(FlightClass* flight, FlightClass* playerFlight);
  void AddFlightPilots(FlightEvalRecord* record, FlightClass* flight);
  PilotEvalRecord* AddPlayerPilot(FlightEvalRecord* record, int aircraftSlot, FlightClass* flight, VuSessionEntity* session);
  void RegisterPlayerJoin(VuSessionEntity* session);
  void SetTargetFeatures(FlightEvalRecord* record, CampBaseClass* target);
  // The objective at the flight's alternate-airbase waypoint, with its cell (-1, -1 none).
  CampBaseClass* FindAlternateStrip(FlightClass* flight, int16_t* x, int16_t* y) const;
  void MarkFlights(bool on);
  void RestartClock();

  // Route threats (RouteThreatScan.cpp).
  void ScanRouteThreats(FlightClass* flight, const class WayPointClass* waypoint);
  void ScanThreats(int16_t x, int16_t y, int altitudeFeet);

  // Look-ups (MissionEvaluation.cpp).
  FlightEvalRecord* FindFlightRecord(VU_ID flight);
  FlightEvalRecord* FindFlightRecord(int16_t campId);
  PilotEvalRecord* FindPilot(int16_t flightCampId, int pilotSlot);
  int GetPilotNameInSlot(int pilotSlot, char* buffer, size_t size);
  static bool IsPlayerInSlot(int aircraftSlot, const FlightEvalRecord& record);

  // Dogfight helpers.
  void GetTeamKills(int16_t* out);
  void GetTeamDeaths(int16_t* out);
  void GetTeamScores(int16_t* out);
  int GetTopScore();
  void MarkWinners(int team);
  void AddTeamRound(int team);
  bool TakeScoresChanged() { return scoresChanged_.exchange(false); }
  void NoteScoresChanged() { scoresChanged_.store(true); }

  // Evaluations exchanged between machines: sends the pilot's counters when this session is the
  // one responsible for the record.
  // (EvaluationExchange.cpp.)
  void SendPilotEvaluation(FlightEvalRecord* record, PilotEvalRecord* pilot);
  // Every pilot record offered, as another machine's request asks.
  void SendAllPilotEvaluations();
  // The pilot's counters as the exchange carries them; false when there is no such record.
  bool FindPilotCounts(int16_t flightCampId, int pilotSlot, EvalPilotCounts* counts);
  // The pilot's counters replaced by those received.
  void StorePilotCounts(int16_t flightCampId, int pilotSlot, const EvalPilotCounts& counts);

  // Events (MissionEvaluationEvents.cpp).
  void ShotAtPlayer(const WeaponFireMsg& message, int16_t flightCampId, int pilotSlot);
  void RegisterShot(const WeaponFireMsg& message);
  void RegisterWeaponHit(const DamageMsg& message);
  void RegisterKill(const DeathMsg& message, int pilotStatus);
  void RegisterLoss(CampBaseClass* killer, CampBaseClass* victim, int vehicleNumber);
  void PlayerStatus(int16_t flightCampId, int pilotSlot, int status, const char* callsign);
  void RegisterEject(const EjectMsg& message, int pilotStatus);
  void ATCViolation(int16_t flightCampId, int pilotSlot, int pilotStatus);
  void RegisterLanding(int16_t flightCampId, int pilotSlot, int pilotStatus);

  // Flight tracking (FlightProgress.cpp).
  void RegisterAbort(FlightClass* flight);
  void UpdateFlightProgress(FlightClass* flight);
  void CheckFriendlyTarget(FlightClass* flight);
  void RegisterAWACSCall(FlightClass* flight);
  void RegisterMissionChange(FlightClass* flight, const MissionRequestClass* request);
  void RegisterReturnedAircraft(FlightClass* flight);
  void RegisterRelatedEvent(int16_t x, int16_t y, int team, int eventType, const std::string& text);

  // After the mission (FlightResult.cpp, PostMissionEval.cpp, DebriefFile.cpp).
  // The flight's success level by its mission type; writes its result code.
  int EvaluateFlightResult(FlightEvalRecord* record);
  // Judges every flight, scores and rates its pilots, hands the player's result to the logbook and
  // his score to the campaign, and clears the evaluated marks. Returns 0.
  int PostMissionEval();
  // Whether records of a mission wait for PostMissionEval.
  bool ResultsPending() const;
  // The plain-text record of the leaving player's flight in the debriefing folder (a file of its
  // own even for two in one second: "_2", "_3" ... before the extension).
  void WriteDebriefFile(int16_t flightCampId, int pilotSlot, int country);

  // The records as the results windows read them.
  struct EvaluationRecords Snapshot();

  // Read-only views for the briefings, debriefings and tests.
  const std::vector<std::unique_ptr<FlightEvalRecord>>& Flights() const { return flights_; }
  FlightEvalRecord* PrimaryFlight() const { return primaryFlight_; }
  FlightEvalRecord* PlayerFlight() const { return playerFlight_; }
  PilotEvalRecord* PlayerPilot() const { return playerPilot_; }
  const std::array<EvalThreat, kThreats>& Threats() const { return threats_; }
  const std::array<std::string, kRelatedEvents>& RelatedEvents() const { return relatedEvents_; }
  const std::array<VU_ID, kSupportFlights>& SupportFlights() const { return supportFlights_; }
  const std::array<VU_ID, kNearbyObjectives>& NearbyObjectives() const { return nearbyObjectives_; }
  const EvalResultBlock& Result() const { return result_; }
  void SetWeaponSubstitutions(WeaponSubstitutions pairs) { substitutions_ = std::move(pairs); }

  uint32_t reserved = 0;
  uint8_t packageSuccess = 0, packageMission = 0, packageContext = 0;
  uint8_t playerAircraftSlot = kNoSlot;
  uint8_t friendlyLosses = 0, lossesToAir = 0, lossesToOther = 0;
  uint8_t packageByte = 0;
  uint8_t playerTeam = 0;
  uint16_t evalFlags = 0;
  int16_t packageFlags = 0;
  VU_ID alternateStrip, requester, primaryTarget;
  CampaignTime timeOnTarget = 0, actualTimeOnTarget = 0, patrolTime = 0;
  uint32_t startTime = 0, endTime = 0;
  uint16_t targetX = 0, targetY = 0;
  int16_t alternateX = -1, alternateY = -1;
  std::array<uint8_t, kDogfightTeams> roundsWon{};
  uint32_t requestTime = 0;  // when the join data last asked for the evaluation
  // The landing score: whether one is asked for, and the score of the player's first runway
  // touch-down ((3S - s) / 3S of the type's sink limit S and his sink speed s; 0 until recorded).
  bool keepLandingScore = false;
  float landingScore = 0.0f;
  // The score of a touch-down, kept when one is asked for and none is recorded yet.
  void RecordLandingScore(float score) {
    if (keepLandingScore && landingScore == 0.0f) landingScore = score;
  }
  // The briefing scripts' state while a document is built, shared by nested scripts: the data
  // index (a threat, a feature, a steerpoint, an aircraft pair; also the support header's mark),
  // the weapon record of the current pilot, and the pilot the pilot keywords speak about.
  int16_t scriptDataIndex = 0;
  uint8_t scriptWeaponIndex = 0;
  PilotEvalRecord* scriptPilot = nullptr;

 private:
  void ResetPackageFields();
  void CopyPackage(UnitClass* package);
  void FindNearbyObjectives();
  void ChooseTarget(FlightEvalRecord* record, FlightClass* flight, FlightClass* playerFlight, CampBaseClass** entity);
  void SetupPrimary(FlightEvalRecord* record, FlightClass* flight, CampBaseClass* target);
  void MarkAllAir();
  void DropVanishedFlights();
  void RefreshPilots(FlightEvalRecord* record, FlightClass* flight);
  void AddAIPilot(FlightEvalRecord* record, int slot, FlightClass* flight, bool dogfight);
  void TeamSums(int16_t* out, int (*value)(const PilotEvalRecord&));
  void TryThreat(UnitClass* unit, int movement, int distance);
  void RatePilots(FlightEvalRecord* record, int* level);
  void ApplyPlayerScore();
  void FillResultBlock();
  void RecordInLogbook();
  bool resultsApplied_ = false;

  std::vector<std::unique_ptr<FlightEvalRecord>> flights_;
  FlightEvalRecord* primaryFlight_ = nullptr;
  FlightEvalRecord* playerFlight_ = nullptr;
  PilotEvalRecord* playerPilot_ = nullptr;
  std::array<EvalThreat, kThreats> threats_{};
  std::array<int, kThreats> threatDistances_{};
  std::array<VU_ID, kSupportFlights> supportFlights_{};
  std::array<VU_ID, kNearbyObjectives> nearbyObjectives_{};
  uint8_t relatedIndex_ = 0;
  std::array<std::string, kRelatedEvents> relatedEvents_{};
  EvalResultBlock result_;
  WeaponSubstitutions substitutions_;
  std::atomic<bool> scoresChanged_{false};
  int16_t threatAltitudeCells_ = 0;
  const uint8_t* threatModifiers_ = nullptr;  // the scanned flight's, while a route scan runs
};

// The campaign's evaluation; null before the first game is prepared.
MissionEvaluationClass* TheMissionEvaluation();

// Points of a score kind by the local game's type (EvaluationScoring.cpp); no lock.
int ScoreEvent(int kind, int argument);
int ScoreDogfight(int kind);
int ScoreCampaignEvent(int kind, int argument);
// The instant-action scorer the menus register (score kind, argument) -> points.
using InstantActionScorer = int (*)(int kind, int argument);
void SetInstantActionScorer(InstantActionScorer scorer);

// The event text of the kind for the local game type, substituted and cut at 127 characters.
std::string EvalEventText(int kind, const std::vector<std::string>& arguments);
// Whether a printf text holds exactly the expected conversions, each a plain "%s" ("%%" is none).
bool PlainStringFormat(const std::string& text, int expected);
// The string-table entry of the event kind for the game type.
int EvalEventEntry(int kind, int gameType);
