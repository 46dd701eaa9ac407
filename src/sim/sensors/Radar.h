#pragma once
// RadarClass: the base of every radar sensor (sensor type 1, family 3). It holds the link to the
// platform's radar class data and its data set, the emitting state and the emission values the
// platform publishes (range, azimuth and elevation half-widths, cycle time, centre), the
// detection model that turns one target entry into a return strength, the track messages that
// tell a target it is painted, locked or dropped, and the interface the key commands, the fire
// control computer and the AI drive a radar through. Its frame (Exec) is each concrete radar's.
//
// Return strengths cost a line-of-sight test (cached by the mover) and, with the clutter model, two
// terrain height look-ups; everything else is arithmetic. SimLoop thread only.
#include <cstdint>

#include "sim/sensors/Sensor.h"

struct RadarDataRecord;
struct RadarDataType;
class SimBaseClass;

class RadarClass : public SensorClass {
 public:
  // The emission state carried by lock messages: emitting, silent.
  static constexpr int32_t kEmitting = 3;
  static constexpr int32_t kSilent = 4;
  // Track message events.
  enum TrackEvent : int { kPainted = 1, kDropped = 2, kLock = 3, kUnlock = 4, kLaunch = 5 };
  // The fault words of the fire-control radar that keep the player's radar from emitting.
  static constexpr uint32_t kXmtrFault = 0x400;
  static constexpr uint32_t kBusFault = 0x1;
  // flags bit 0: the first frame has not run yet.
  static constexpr uint32_t kFirstFrame = 0x1;

  RadarClass(int radarType, SimMoverClass* platform);
  ~RadarClass() override;

  void DisplayInit(ImageBuffer* image) override;
  void SetPower(int on) override;
  void SetDesiredTarget(SimTargetEntry* entry) override;
  void ClearSensorTarget() override;
  void SetSensorTarget(SimTargetEntry* entry) override;
  SimTargetEntry* Exec(SimTargetEntry* targetList) override = 0;

  virtual float ReturnStrength(SimTargetEntry* entry);
  virtual void SendTrackMsg(SimTargetEntry* entry, int event, int value);
  virtual void SetEmitting(int on);
  virtual void RangeStep(int) {}
  virtual void NextTarget(int) {}
  virtual void PrevTarget(int) {}
  virtual void ClosestTarget(int) {}
  virtual void FarthestTarget(int) {}
  virtual void BoresightTarget(int) {}
  virtual void SelectAirMode() {}
  virtual void StepAAMode() {}
  void SetDogfightMode() override {}
  void SetMissileOverrideMode() override {}
  void ClearOverrideMode() override {}
  virtual void ACMVertical() {}
  virtual void ACMBoresight() {}
  virtual void ACMSlew() {}
  virtual void ACM30x20() {}
  virtual void BarScanChange() {}
  virtual void AzimuthScanChange() {}
  virtual void ElevationStep(int) {}
  virtual void SelectGroundMode() {}
  virtual void StepAGMode() {}
  virtual void FOVStep() {}
  virtual void GainStep(int) {}
  void SetMode(int) override {}
  virtual void ToggleFreeze() {}
  virtual void ToggleSnowplow() {}
  virtual void SetSnowplow(int) {}
  virtual void CursorZero() {}
  virtual void SetDesignatedPoint(float, float, float) {}
  virtual int GetAGMode() const { return 0; }
  virtual void GetGMCursorPosition(float* x, float* y) const;
  virtual float GetRange() const { return 10.0f; }
  virtual float GetScanHalfAngle() const { return 1.0471975f; }
  virtual void GetCursorPosition(float*, float*) const {}
  virtual int GetTargetPosition(float*, float*, float*, float*) const { return 0; }
  virtual void ClearModeRequest() {}
  virtual void LockClosest(int) {}
  virtual void LockNext(int) {}
  virtual int GetRadarMode() const { return mode; }
  virtual void SelectRWS() {}
  // The close-combat form of the air-to-air mode step, and the target management switch's steps
  // of the modes: back out of the close-combat modes, of track-while-scan and of single-target
  // track; right in the close-combat modes, in the search modes and in track-while-scan (left is the
  // sensor's own toggle, SensorClass). Whether the radar's state lets the cursor designate.
  virtual void StepAAModeACM();
  virtual void ACMStepBack();
  virtual void TWSStepBack();
  virtual void STTStepBack();
  virtual void ACMRight();
  virtual void ScanRight();
  virtual void TWSRight();
  virtual bool Designatable() const { return false; }

  // What the vehicles ask of any radar.
  float RangeNm() const override { return GetRange(); }
  bool IsEmitting() const override { return isEmitting != 0; }
  bool IsPowered() const override { return isOn != 0; }

  // What the AI pilot's BVR fight asks: a track with its data, and the data record's scan limit.
  bool IsTrackingWithData() const override;
  float DataAzimuthLimit() const override;

  RadarDataRecord* ClassData() const { return radarData; }
  const RadarDataType* DataSet() const { return radarDatFile; }
  float NominalRange() const;
  int32_t EmissionState() const { return emissionState; }

  uint32_t lastTargetLockSend = 0;
  int32_t isEmitting = 1;
  RadarDataRecord* radarData = nullptr;
  int32_t mode = 0;
  int32_t modeMemory[4] = {};
  uint32_t radarFlags = kFirstFrame;
  int32_t modeMemory2[4] = {};
  const RadarDataType* radarDatFile = nullptr;
  int32_t emissionState = kEmitting;

 protected:
  // The player's radar with an XMTR or BUS failure of the fire-control radar cannot emit.
  bool TransmitterFailed() const;
  // Not emitting: the dropped-track message for a lock, the lock cleared, emission range 0.
  void StopEmitting();
  SimBaseClass* PlatformBase() const;
  // The plan-view radars' air lock: a new choice is locked and announced at once; the lock held is
  // announced again once `repeatMs` have passed since the last announcement.
  void ChangeAirLock(SimTargetEntry* choice, uint32_t repeatMs);

 private:
  float JammedStrength(SimTargetEntry* entry, float s) const;
  float ClutteredStrength(SimTargetEntry* entry, float s, float radialSpeed) const;
  float OldClutterStrength(SimTargetEntry* entry, float s, float radialSpeed) const;
  uint32_t trackCalls_ = 0;
  uint32_t tracksSent_ = 0;
};
