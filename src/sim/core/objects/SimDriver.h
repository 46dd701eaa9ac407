#pragma once
// SimDriverClass: the one sim driver (SimDriver), the sim's view of the world. It keeps the
// player's vehicle, ten lists of entities that follow the entity database, and the sim frame:
// once per SimLoop pass Cycle takes the game time since the last stepping cycle, sets the frame
// and sub-step lengths (the globals below), runs every awake object's driver once, keeps remote
// objects on the ground and inside the world's height, advances the sim clock, runs the air
// traffic control brains and serves the StartLoop's exit requests. On the machine that owns the
// game it also decides whether the sim is active at all (a remote player flies) and keeps a
// terrain viewpoint for every remote session's cameras.
//
// The lists: entities enter only through the add operations (AddMover, AddFeature, ...) and leave
// through the remove operations or by leaving the database (the lists are registered with the
// library, which removes every entity it deletes). An insertion bypasses the list's filter; a
// removal removes only an entity that passes it.
//
// | list          | kind | takes (filter)                                  | filled by            |
// |---------------|------|-------------------------------------------------|----------------------|
// | SimDobj       | hash | vehicles and weapons that are sim objects       | AddMover (wake)      |
// | SimDfeature   | hash | features                                        | AddFeature           |
// | SimDcunit     | hash | campaign units of type 1 without unit bit 17    | AddCampUnit          |
// | SimDcampObj   | hash | campaign objectives                             | AddCampObjective     |
// | SimDcomb      | hash | any game entity                                 | with SimDobj, cunit  |
// | SimDcombf     | hash | any game entity                                 | with feature, campObj|
// | SimDobjwncp   | hash | sim vehicles and features without entity flag 8 | the objects' database|
// |               |      |                                                 | insertion (no link)  |
// | SimDfaclist   | list | as SimDobjwncp                                  | the FAC brains       |
// | SimDatc       | list | airbases                                        | the database's insert|
// | SimDtacan     | list | tanker flights                                  | tanker flights       |
//
// Threads: everything runs on the SimLoop thread except WakeObject, WakeComponents,
// SleepComponents and the add and remove operations, which the campaign thread calls too (the
// lists lock themselves). The StartLoop talks to Cycle through the exit requests and two done
// events; other threads stop the sim step through cycleHold (set 1, wait for 2, work, set 0).
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "vu/base/VU_ID.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuEntity.h"

class SimBaseClass;
class SimMoverClass;
class VortanEntity;
class VuCollection;
class VuEntity;
class VuFilteredHashTable;
class VuFilteredList;
class VuLinkedList;

// The sim frame (SimLoop thread): the last major frame and its inverse (at least 0.01 s), one
// sub-step and its inverse (at most 0.05 s unless 100 sub-steps are reached), their count (1 to
// 100), the major frame before the last.
extern float gMajorFrameSec, gMajorFrameRate, gMinorFrameSec, gMinorFrameRate, gLastMajorFrameSec;
extern int gMinorFramesPerMajor;
// The sim's own clock (ms; advanced by every stepping cycle, held at the game time while the sim
// is quiet), the stepping cycles counted, whether the last cycle stepped, whether the local
// player is in his vehicle, and whether the sim is active (units wake their components only then).
extern std::atomic<uint32_t> gSimElapsedMs;
extern std::atomic<uint32_t> gSimFrameCount;
extern std::atomic<bool> gSimCycleRan;
extern std::atomic<bool> gPlayerInSim;
extern std::atomic<bool> gSimActive;

// The frame of a stepping cycle of deltaMs of game time: major frame max(delta / 1000, 0.01) s,
// the fewest sub-steps (up to 100) of at most 0.05 s.
struct SimFrameTiming {
  float majorSec;
  int minorCount;
  float minorSec;
};
SimFrameTiming FrameTimingFor(uint32_t deltaMs);
// The frame the sim step runs now (the globals above).
SimFrameTiming CurrentFrameTiming();

class SimDriverClass {
 public:
  static constexpr uint32_t kMinimumStepMs = 10;
  static constexpr unsigned int kListBuckets = 7001;
  static constexpr int kMaxMinorFrames = 100;
  static constexpr float kMaxMinorFrameSec = 0.05f;
  static constexpr float kMinMajorFrameSec = 0.01f;
  static constexpr double kHighestZ = -200000.0;  // feet: nothing is held higher than this
  static constexpr uint32_t kAtcInterval = 250;

  // Frame timing of 50 ms, motion on, the lists made and registered, the clock taken.
  void Init();
  // The lists unregistered and deleted.
  void Exit();
  void EnterSim();
  void ExitSim();
  // One sim step (SimLoop, once per pass unless held).
  void Cycle();
  // The entity library's exchange and the timing messages, before the sim step.
  void UpdateMainThread();

  // The player's vehicle (an aircraft or an ejected pilot), or null.
  SimMoverClass* PlayerEntity() const { return playerEntity_.load(std::memory_order_acquire); }
  void SetPlayerEntity(SimMoverClass* vehicle);

  void WakeObject(SimBaseClass* object);
  // Wakes a campaign entity's components (a unit's vehicles up to its density share and its
  // designated slot, an objective's features up to the building density) and makes the entity
  // every component's campaign object; only while the sim is active.
  void WakeComponents(bool isUnit, VortanEntity* owner, VuLinkedList* components);
  void SleepComponents(VuLinkedList* components);
  void AddMover(SimBaseClass* mover);
  void RemoveMover(SimBaseClass* mover);
  void AddFeature(SimBaseClass* feature);
  void RemoveFeature(SimBaseClass* feature);
  void AddCampUnit(VortanEntity* unit);
  void RemoveCampUnit(VortanEntity* unit);
  void AddCampObjective(VortanEntity* objective);
  void RemoveCampObjective(VortanEntity* objective);
  // The objects' own list of sim objects without a campaign link (their database insertion).
  // A vehicle that left the game for good (its unit reaggregated) lets go of what it holds (its
  // brain, sensors, stores and campaign link hold entities that may hold it) at the next cycle,
  // on the sim's own thread; at once while the sim does not run.
  void Retire(SimBaseClass* object);
  void AddWithoutCampaign(SimBaseClass* object);
  void RemoveWithoutCampaign(SimBaseClass* object);

  void TogglePause();
  static void SetFrameTiming(int minorMs, int count);
  // The POV hat: hundredths of a degree, -1 when centred.
  void HandlePOV(int hat);

  // World queries (null when none): the nearest threat or bandit among the sim's aircraft or the
  // campaign's flights, with its grid cells and altitude; the traffic an aircraft should be told.
  SimBaseClass* FindNearestThreat(SimBaseClass* asker, int16_t* gridY, int16_t* gridX, float* altitude);
  SimBaseClass* FindNearestBandit(SimBaseClass* asker, int16_t* gridY, int16_t* gridX, float* altitude);
  VortanEntity* FindNearestCampThreat(SimBaseClass* asker, int16_t* gridY, int16_t* gridX, float* altitude);
  VortanEntity* FindNearestCampBandit(SimBaseClass* asker, int16_t* gridY, int16_t* gridX, float* altitude);
  SimBaseClass* FindTraffic(SimBaseClass* aircraft, VU_ID followedId, float* bearingDegrees, float* distance);
  // The nearest friendly forward air controller within 50 nm and TACAN station within 1000 nm.
  VuEntity* FindNearestFAC(VuEntity* reference);
  VuEntity* FindNearestTacanEntity(VuEntity* reference);
  // At sim entry: objects below the terrain, or on a take-off waypoint off the ground, are put on
  // it (an aircraft on its gear); never an aircraft faster than 60 ft/s nor a moving helicopter.
  void PlaceObjectsOnGround();
  // The dogfight's questions: marks teams[t] (t below count) for every team whose flight has a
  // living aircraft in the sim; and the start of a round, where this machine's living objects die
  // (a dogfight aircraft into its regeneration, a weapon out of the world).
  void MarkTeamsWithAircraft(bool* teams, int count);
  void KillLocalObjects();

  // The lists (null outside Init .. Exit).
  VuFilteredHashTable* SimDobj = nullptr;
  VuFilteredHashTable* SimDfeature = nullptr;
  VuFilteredHashTable* SimDcunit = nullptr;
  VuFilteredHashTable* SimDcampObj = nullptr;
  VuFilteredHashTable* SimDcomb = nullptr;
  VuFilteredHashTable* SimDcombf = nullptr;
  VuFilteredHashTable* SimDobjwncp = nullptr;
  VuFilteredList* SimDfaclist = nullptr;
  VuFilteredList* SimDatc = nullptr;
  VuFilteredList* SimDtacan = nullptr;

  std::atomic<int> acmiToggleRequest{0};
  std::atomic<int> eventLogRequested{0};
  VU_TIME lastCycleTime = 0;
  // Set when the sim is entered: the next cycle counts from the game time it finds, so a clock set
  // while the sim was not stepping (a game loaded at its start time) is not one giant frame.
  std::atomic<bool> restartCycleClock{false};
  VU_TIME lastDelta = 0;
  int previousFlyState = -1;
  int flyState = 0;
  std::atomic<int> exitSimRequest{0};
  std::atomic<int> exitDisplayRequest{0};
  std::atomic<int> cycleHold{0};
  std::atomic<int> motionOn{0};
  std::atomic<uint32_t> nextAtcTime{0};

 private:
  void StepCycle(VU_TIME delta);
  void OwnGame();
  void UpdateSessionViewpoints();
  void RunObjectDrivers();
  void KeepRemoteObjectsInWorld();
  void UpdateSounds();
  void UpdateATC();
  void ServeExitRequests();
  bool Quiet() const;
  void CleanupRetired();

  std::atomic<SimMoverClass*> playerEntity_{nullptr};
  uint32_t lastMainThreadUpdate_ = 0;
  uint32_t lastTimingMessage_ = 0;
  uint32_t lastViewpointUpdate_ = 0;
  std::mutex retiredLock_;
  std::vector<VuScopedReference> retired_;
};

extern SimDriverClass SimDriver;

// The input side's view of the sim driver.
bool SimDriverPlayerHasControl();
bool SimDriverPlayerEjecting();
void SimDriverHandlePOV(int hat);
// The sim frame time in seconds.
float SimFrameTimeSeconds();
