#pragma once
// HtsClass: the HARM targeting sensor (sensor type 4). It hears the ground radars around the
// aircraft through the warning receiver's events and tests, keeps what it heard of each in the
// fire control computer's emitter list (detected, locked, launch, ageing out after 6, 3.5 and 5
// s), and lets the pilot designate one with a cursor over a heading-up map or by stepping through
// them; the designated emitter becomes the sensor's lock for anti-radiation missiles.
//
// The map: R nautical miles (the display range, at least 1) are 0.65 display units, the aircraft
// at (0, -0.3). HtsColourClass and HtsRouteClass differ only in how they draw the map.
// SimLoop thread only.
#include <cstdint>
#include <list>

#include "sim/sensors/RwrBase.h"

class SimFireControl;
class SimStores;
struct HtsEmitter;

class HtsClass : public RwrBaseClass {
 public:
  static constexpr float kUnitsPerRange = 0.65f;
  static constexpr float kNmPerFoot = 0.0001646f;
  static constexpr float kOwnShipY = -0.3f;
  static constexpr float kUnderCursor = 0.05f;

  HtsClass(int dataIndex, SimMoverClass* platform);

  SimTargetEntry* Exec(SimTargetEntry* targetList) override;
  // The map's frame both variants draw first: the own-ship mark and its horizon line, the cursor,
  // the display range with its arrows and, when the sensor is of interest, the SOI frame.
  void Display(Display2D* renderer) override;
  int ObjectDetected(VuEntity* object, int event, int value) override;
  void SetDesiredTarget(SimTargetEntry* entry) override;
  void GetCursorPosition(float* x, float* y) const override;
  VU_ID GetCursorTargetId() const override;

  // The emitter's screen point (X, Y; the aircraft at (0, -0.3)); false when it lies off the
  // display or the display range is below 1 nm.
  bool ScreenPoint(const VuEntity* object, float* x, float* y) const;
  HtsEmitter* FindUnderCursor() const;
  void Designate(HtsEmitter* emitter);
  void DesignateUnderCursor() { Designate(FindUnderCursor()); }
  virtual void NextTarget();
  virtual void PrevTarget();
  virtual void BoresightTarget();

  float cursorX = 0.0f;
  float cursorY = 0.0f;
  int32_t unusedWord = 0;
  float unusedFloat = 0.15f;
  int32_t displayRange = 20;

 protected:
  std::list<HtsEmitter>* Emitters() const;
  HtsEmitter* RecordOf(const VuEntity* object) const;

 private:
  void AgeRecords(uint32_t now);
  void OwnSearch(SimTargetEntry* targetList, uint32_t now);
  void RecheckStale(uint32_t now);
  float HorizontalDistance(const VuEntity* object) const;

 protected:
  // The symbol at the screen point, its flag given; the renderer's transform is reset after.
  void DrawEmitter(const HtsEmitter& e, float x, float y, int flag) const;
  bool IsLockedObject(const HtsEmitter& e) const;
  // The current anti-radiation missile's reach ahead, behind and abeam as an ellipse about the
  // aircraft (dashed and held to the display when it reaches past it); none without range data.
  void DrawFootprint(const SimStores& stores) const;
  // The flash bit of the real-time clock as the frame sampled it.
  uint32_t flashBit = 0;
};

// The colour (relation-coloured) and route (green, with the flight route) variants.
class HtsColourClass : public HtsClass {
 public:
  using HtsClass::HtsClass;
  void Display(Display2D* renderer) override;
};

class HtsRouteClass : public HtsClass {
 public:
  using HtsClass::HtsClass;
  void Display(Display2D* renderer) override;

 private:
  // The aircraft's waypoints joined, on the map turned to the heading.
  void DrawRoute() const;
};
