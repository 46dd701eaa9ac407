#pragma once
// RadarSimpleClass: the radar of AI aircraft and ground vehicles. In air search (mode 18) it walks
// the platform's whole target list each frame, marks in every entry whether it sees (1) or holds
// (3) the target, and keeps the lock its owner gives it (the brain, or a ground vehicle's target
// choice); in its ground modes (14, 16, 17, 20) it only keeps that lock. It publishes the emission
// values (range, half-widths, cycle time, centre) the warning receivers of other platforms read,
// tells a locked target so every 2 s, and lets a new chaff bundle of the target steal the lock.
//
// RadarGroundTrackClass (RadarGroundTrack.h) builds on it. Cost: one return strength per entry in
// the beam (the mover caches line of sight). SimLoop thread only.
#include "sim/sensors/Radar.h"
#include "sim/sensors/RadarChaff.h"

class TeamClass;

class RadarSimpleClass : public RadarClass {
 public:
  enum Mode : int32_t { kGroundMap = 14, kGroundMovingTarget = 16, kSea = 17, kAirSearch = 18, kAirToGround = 20 };
  static constexpr float kFeetPerNm = 6076.2109375f;
  static constexpr uint32_t kLockRefreshMs = 2000;

  RadarSimpleClass(int radarType, SimMoverClass* platform);

  SimTargetEntry* Exec(SimTargetEntry* targetList) override;
  void RangeStep(int dir) override;
  void StepAAMode() override { SetMode(kAirSearch); }
  void StepAGMode() override { SetMode(kGroundMap); }
  void SetMode(int newMode) override;
  int GetAGMode() const override;
  void GetGMCursorPosition(float* x, float* y) const override;
  float GetRange() const override { return rangeNm; }
  float GetScanHalfAngle() const override;

  // What the AI pilot asks: the emission state (0 tracking .. 4 silent) and the lock it holds.
  void SetAIMode(int state) override { emissionState = state; }
  SimTargetEntry* LockedTarget() const override { return lockedTarget; }
  void DesireTarget(SimTargetEntry* entry, int sensorState, int state) override;

  VU_ID LastChaffId() const { return chaff_.LastId(); }

  float rangeNm = 20.0f;
  float rangeFeet = 20.0f * kFeetPerNm;
  float invRangeFeet = 1.0f / (20.0f * kFeetPerNm);

 protected:
  // The six values the platform publishes at the end of a frame.
  struct Emission {
    float range, azHalf, elHalf, cycleTime, azCenter, elCenter;
  };
  Emission CurrentEmission() const;
  Emission SearchEmission() const;
  void Publish(const Emission& e) const;
  // The cycle time of the emission state: 0.5 s tracking, 3 s for 1 and 2, 6 s searching.
  float CycleTimeOfState() const;
  void PointAt(SimTargetEntry* entry);

 private:
  // Marks one entry; t (0 none, 1 solid, 3 jammed, 5 coasting).
  // The platform's team object (null: every target counts as hostile).
  int MarkEntry(SimTargetEntry* entry, uint32_t now, const TeamClass* team);
  bool Hostile(const SimTargetEntry* entry, const TeamClass* team) const;
  SimTargetEntry* CheckChaff(SimTargetEntry* lock);
  void SetRange(float nm);

  ChaffWatch chaff_;
};
