#pragma once
// What the tower reads and writes of a pilot under its control. The AI pilot's brain implements
// this; the tower never knows more of it. A brain that does not implement it (the stand-in brain
// of a vehicle, a player's aircraft) is answered from the vehicle's own brain fields where there
// are any (its ATC status), else as a pilot without ATC.
#include <cstdint>

#include "vu/base/VU_ID.h"
#include "vu/base/VuTime.h"

class VuEntity;

class AtcPilot {
 public:
  virtual ~AtcPilot() = default;

  // The pilot's copy of its ATC status (ATCStatus values).
  virtual int GetATCStatus() const = 0;
  virtual void SetATCStatus(int status) = 0;
  // The runway end (point-header index, 0 none) and the time slot it was given on it.
  virtual int GetRunwayEnd() const = 0;
  virtual VU_TIME GetRunwayTime() const = 0;
  virtual void SetRunway(int runwayEnd, VU_TIME runwayTime) = 0;
  // The point of the airbase it is at or taxiing to (0 none).
  virtual int GetCurrentTaxiPoint() const = 0;
  virtual void SetCurrentTaxiPoint(int point) = 0;
  // The parking spot its airbase keeps for it (a point of the airbase, 0 none), as the airbase
  // answered.
  virtual int GetParkingPoint() const = 0;
  virtual void SetParkingPoint(int point) = 0;
  // The point it steers to (feet, z negative up) and how near counts as reaching it.
  virtual void GetTrackPoint(float* x, float* y, float* z) const = 0;
  virtual void SetTrackPoint(float x, float y, float z) = 0;
  virtual float GetCaptureDistance() const = 0;
  virtual void SetCaptureDistance(float feet) = 0;
  // When it last called the tower (sim ms).
  virtual VU_TIME GetLastTowerCall() const = 0;
  virtual void SetLastTowerCall(VU_TIME time) = 0;
  // Its ATC flag word and the flag bytes the sequences keep (index 0..kATCFlagBytes-1).
  static constexpr int kATCFlagBytes = 4;
  virtual uint32_t GetATCFlags() const = 0;
  virtual void SetATCFlags(uint32_t flags) = 0;
  virtual uint8_t GetATCFlagByte(int index) const = 0;
  virtual void SetATCFlagByte(int index, uint8_t value) = 0;
  // The number its debug text shows for the tower's last decision.
  virtual void SetDebugNumber(int number) = 0;
  // The other aircraft of its element (the pair it takes off with), or null.
  virtual VuEntity* GetElementPartner() const = 0;
};

// The pilot of an aircraft: its brain when that implements AtcPilot (or the entity itself when it
// does); null otherwise.
AtcPilot* AtcPilotOf(VuEntity* aircraft);
const AtcPilot* AtcPilotOf(const VuEntity* aircraft);
// The aircraft's ATC status as its pilot keeps it: the pilot's copy, else its brain's field, else 0.
int AtcStatusOf(const VuEntity* aircraft);
