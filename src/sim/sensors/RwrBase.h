#pragma once
// RwrBaseClass: the base of the radar warning receivers, the anti-radiation seeker and the HARM
// targeting sensor (sensor type 2, family 1). It binds one record of the receivers' data (rwd:
// field of view and range factor) and holds the tests by which a receiver hears an emitter: in
// its field of view, within the emitter's radar range times the range factor with line of sight,
// inside the emitter's beam, and, for campaign emitters, clear of the terrain around them.
//
// A receiver whose data table is empty binds no record and hears nothing. SimLoop thread only.
#include <cstdint>

#include "sim/sensors/Sensor.h"

struct RwrData;
struct RadarDataRecord;

class RwrBaseClass : public SensorClass {
 public:
  // The larger unit a data file may give the range factor in.
  static constexpr float kRangeFactorUnit = 243048.4375f;

  RwrBaseClass(int dataIndex, SimMoverClass* platform);

  SimTargetEntry* Exec(SimTargetEntry* targetList) override = 0;
  // A track event of an emitter about the platform (1 painted, 2 dropped, 3 lock, 4 lock
  // broken, 5 launch) with its value; 1 when it made a new contact.
  virtual int ObjectDetected(VuEntity* object, int event, int value) = 0;
  virtual void GetCursorPosition(float* x, float* y) const;

  int InFieldOfView(const SimTargetEntry* entry) const;
  int InDetectionRange(SimTargetEntry* entry) const;
  int InEmitterBeam(const SimTargetEntry* entry) const;
  int CanSeeEmitter(VuEntity* object) const;

  const RwrData* Data() const { return rwrData; }

  uint32_t nextSearchTime = 0;
  RwrData* rwrData = nullptr;
};

// The radar class data of an emitter (its GetRadarType), null outside the table.
const RadarDataRecord* EmitterRadar(const VuEntity* object);
