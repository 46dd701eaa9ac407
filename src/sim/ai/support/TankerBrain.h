#pragma once
// TankerBrain: the computer pilot of an air refuelling tanker. It flies like any AI pilot and in
// addition keeps the queue of aircraft that asked for fuel, calls them forward one at a time,
// flies a racetrack at the receiver's refuelling altitude and speed, moves its boom or drogue to
// the receiver's receptacle, decides when fuel flows and clears the receiver off, all told to the
// receivers by tanker messages (TankerMsg). The receiving side is DigitalBrain's
// (DigitalBrainRefuel.cpp).
//
// Files: TankerBrain.cpp (construction, the frame, geometry, messages), TankerBrainQueue.cpp (the
// queue and the hold list, the call forward), TankerBrainTrack.cpp (the racetrack and its turns,
// the flight along it), TankerBrainBoom.cpp (the boom models, the boom and the director lights),
// TankerBrainDrogue.cpp (the hoses).
//
// The tankee and its target entry are held referenced; the queue holds a reference on each of
// its members, and both lists are registered, so an aircraft that leaves the database leaves
// them. Cost: a frame is a few dozen operations, the queue walks are linear in its length (a few
// aircraft). Threads: the sim loop thread only.
#include <array>
#include <cstdint>
#include <memory>

#include "sim/ai/brain/DigitalBrain.h"

class HeadInsertList;
class ReferencedTailInsertList;
class SimDrawable;
class SimTargetEntry;
class VuSessionEntity;

class TankerBrain : public DigitalBrain {
 public:
  // tankerFlags
  static constexpr uint32_t kBusy = 0x01, kPrecontactCleared = 0x02, kFuelFlowing = 0x04, kClearedToContact = 0x10,
                            kDoneRefueling = 0x40;
  // boomType: the two built-in booms, the built-in three hoses, boom and hoses from the aircraft
  // data, none.
  enum BoomType : int { kBoomA = 0, kBoomB = 1, kBuiltInHoses = 2, kDataBoom = 3, kDataHoses = 4, kNoBoom = 5 };
  static constexpr int kMaxBooms = 3;
  // The built-in models' visual ids and the models they map.
  static constexpr int kBoomBTanker = 906, kBoomATanker = 907, kHoseTanker = 1218;
  static constexpr int kBoomBModel = 1221, kBoomAModel = 1215, kHoseRackModel = 140, kHoseDrogueModel = 1223;
  // Feet: the boom's length to its nozzle, the receptacle's place below and behind the boom tip,
  // the drogue's, the clearing distances.
  static constexpr float kBoomLength = 33.5f;
  static constexpr float kClearBoom = 60.762108f, kClearDrogue = 121.524216f;
  static constexpr float kThirtyNm = 182286.33f;
  static constexpr float kNm = 6076.2109375f;

  struct Boom {
    double x = 0.0, y = 0.0;  // model-space offset of the tip
    float z = 0.0f;
    SimDrawable* model = nullptr;
    float az = 0.0f, el = 0.0f, ext = 0.0f;  // radians, radians, feet
  };
  struct TrackPoint {
    float x = 0.0f, y = 0.0f, z = 0.0f;
  };

  TankerBrain(AircraftClass* aircraft, AirframeClass* airframe);
  ~TankerBrain() override;

  bool IsTanker() const override { return true; }
  // The aircraft's wake and sleep: the boom or hose models.
  void WakeHook() override { InitBoom(); }
  void SleepHook() override;
  bool TankerHoldingTrack() const override;
  void InitBoom();
  void CleanupBoom();

  // The queue (TankerBrainQueue.cpp).
  int AddToQueue(VuEntity* aircraft);
  int QueuePosition(VuEntity* aircraft);
  void RemoveFromQueue(VuEntity* aircraft);
  int AddToHoldList(VuEntity* aircraft);
  void FlushHoldList();
  bool IsLastOfFlight(VuEntity* aircraft);
  bool IsQueued(VuEntity* aircraft);
  bool InHoldList(VuEntity* aircraft);
  void SetThirsty(VuEntity* aircraft);
  void CallNext();
  void DoneRefueling();
  int StoreSlotTankerPosition(int slot, double x, double y, float z) override;
  bool SlotTankerPosition(int slot, double* x, double* y, float* z) const override;

  // Geometry (TankerBrain.cpp).
  void BoomTipPosition(float out[3]);
  void ReceptacleOffset(AircraftClass* receiver, float out[3]);
  void ContactPoint(float out[3]) override;
  void BoomAimOffset(AircraftClass* receiver, float out[3]) override;

  // The frame and its steps.
  void FrameExec(SimTargetEntry* targetList, SimTargetEntry* target) override;
  void BuildTrack();
  void FlyTrack();
  void DriveBoom();
  void DriveDrogue();
  void SetDirectorLights();
  using DigitalBrain::SetTrackPoint;
  void SetTrackPoint(float heading);
  void SelectTrackPoint(int index);
  // The track points another machine's tanker sent (code 11).
  void TakeTrackPoints(const float (&points)[12]);

  AircraftClass* Tankee() const { return tankee_; }
  SimTargetEntry* TankeeTarget() const { return tankeeTarget_; }
  uint32_t tankerFlags = 0;
  int boomType = kNoBoom;
  int boomCount = 0;
  std::array<SimDrawable*, kMaxBooms> rackDrawable{};
  std::array<Boom, kMaxBooms> booms{};
  float tankeeRefuelAltitude = 0.0f;
  VU_TIME lastStabilityCall = 0, lastAdviceCall = 0;
  VU_TIME turnTime = 0, nextTurnTime = 0;
  bool turnPending = false, newTrackNeeded = true, turnArmed = false;
  float trackSpeed = 0.0f;
  std::array<TrackPoint, 4> track{};
  int currentTrackPoint = 0;
  bool reverseTrack = false, headsUpGiven = false;
  std::array<double, 4> slotTankerX{}, slotTankerY{};
  std::array<float, 4> slotTankerZ{};
  float tankeeSpeed = 0.0f;
  // The receptacle's distance from the boom tip in the tanker's horizontal plane (feet) and its
  // side (-1 ahead of the tip, +1 behind), beside the target entry's range and angles.
  float tankeeHorizontal = 0.0f, tankeeSide = 1.0f;

 protected:
  // What the brain sends and asks of the world; a test stands in. A tanker message about the
  // aircraft (points for code 11), the ownership hand-over of the tanker's flight to a session,
  // the front line's distance (cells) and bearing (radians) from a cell, the campaign's tanker
  // distances, the location of the tanker station waypoint.
  virtual void SendTanker(VuEntity* about, uint32_t code, float value, const float* points = nullptr);
  virtual void SendOwnership(VuEntity* session);
  virtual bool FrontLine(double x, double y, float* distance, float* bearing);
  virtual void TankerDistances(float* minimum, float* maximum);
  virtual bool TankerStation(float* x, float* y);
  virtual bool LocalTanker() const;
  virtual bool InGame() const;

  void SetTankee(AircraftClass* aircraft);
  void ReleaseTankeeTarget();
  // The rest of each tanker message: the log line of the Part's texts with the aircraft's number,
  // the flags and the local flag.
  void LogRefuel(const char* format, VuEntity* about) const;
  bool HoseType() const { return boomType == kBuiltInHoses || boomType == kDataHoses || boomType == kNoBoom; }
  // The tankee's ready-for-gas flag.
  bool TankeeReady() const;
  // The boom's entry 0, the hoses' centre entry 1; a single hose is entry 0 (the only one filled).
  size_t ActiveIndex() const { return HoseType() && boomCount != 1 ? 1 : 0; }
  const Boom& ActiveBoom() const { return booms[ActiveIndex()]; }
  Boom& ActiveBoom() { return booms[ActiveIndex()]; }
  // One sim step of the entity's velocity when it already moved this frame (local) or not yet
  // (remote, sign -1), else zero.
  void FrameCorrection(const VuEntity& entity, bool receiver, double* dx, double* dy) const;
  // The end of a refuelling once the tankee is clear by the distance: the log texts given.
  void ClearTankee(float clearing, const char* clearingText, const char* doneText);
  void Labels();

 private:
  void TrackTurns();
  void FrontLineTurns();
  void CreateTankeeTarget();
  void UpdateTankeeGeometry();
  void PositionAdvice(const float v[3]);
  void StabilityCall();
  void PrecontactCall();
  void DropCheck();
  bool FarAndBehind(AircraftClass* aircraft, float range);
  VuSessionEntity* SessionFlying(AircraftClass* aircraft) const;

  std::unique_ptr<ReferencedTailInsertList> thirstyList_;
  std::unique_ptr<HeadInsertList> holdList_;
  AircraftClass* tankee_ = nullptr;
  SimTargetEntry* tankeeTarget_ = nullptr;
  // When the flight was last asked back for the game's owner (0 never).
  static constexpr VU_TIME kHandBackRetryMs = 5000;
  VU_TIME handBackTime_ = 0;
};

// The tanker brain of an aircraft, null for any other.
TankerBrain* TankerBrainOf(VuEntity* entity);
